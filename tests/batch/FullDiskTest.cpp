// Every writer on a disk that is really full: a small tmpfs, mounted in a
// private mount namespace (unshare -rm) that this program enters by running
// itself again inside one. Where that is not allowed, each test skips and
// says so.

#include "core/CardDesign.h"
#include "core/CardSnapshot.h"
#include "core/DesignFile.h"
#include "core/log/AdifReader.h"
#include "core/log/AdifSentMarker.h"
#include "core/log/LogBackups.h"
#include "render/CardOutput.h"
#include "render/CardRenderer.h"
#include "render/PdfFileSink.h"
#include "render/PictureExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/statvfs.h>

namespace {

constexpr char kTmpfsVariable[] = "DORNVALE_FULL_DISK";
constexpr char kUnavailableVariable[] = "DORNVALE_FULL_DISK_UNAVAILABLE";
constexpr char kNoSpace[] = "No space left on device";

QString tmpfsFolder()
{
    return qEnvironmentVariable(kTmpfsVariable);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A picture that compresses badly, so that its files are large.
QImage noise(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<quint32 *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return picture;
}

// A log of real shape: contest QSOs as a logger exports them.
QByteArray contestLog(int qsos)
{
    QByteArray log = "Contest export\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:4>N1MM <EOH>\r\n";
    for (int i = 0; i < qsos; ++i)
        log += QStringLiteral("<CALL:6>DL%1 <QSO_DATE:8>20261212 <TIME_ON:4>%2 <BAND:3>20m <MODE:3>SSB "
                              "<RST_SENT:2>59 <RST_RCVD:2>59 <QSL_SENT:1>R <EOR>\r\n")
                   .arg(1000 + i)
                   .arg(1000 + i % 1400, 4, 10, QLatin1Char('0'))
                   .toLatin1();
    return log;
}

// A folder on the small disk, emptied afterwards; fill() then takes all but
// a little of the space left.
class FullDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (tmpfsFolder().isEmpty())
            GTEST_SKIP() << "no small disk to fill: " << qPrintable(qEnvironmentVariable(kUnavailableVariable));
        folder = QDir(tmpfsFolder())
                     .filePath(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    void TearDown() override
    {
        if (!folder.isEmpty())
            QDir(folder).removeRecursively();
    }

    QString path(const QString &name) const { return QDir(folder).filePath(name); }

    // Leaves about `left` bytes free on the disk.
    void fill(qint64 left)
    {
        struct statvfs disk
        { };
        ASSERT_EQ(::statvfs(QFile::encodeName(folder).constData(), &disk), 0);
        const qint64 free = static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize);
        ASSERT_GT(free, left);
        QFile filler(path(QStringLiteral(".filler-%1").arg(++m_fillers)));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        for (qint64 written = 0; written + block.size() <= free - left;)
            written += filler.write(block);
        filler.close();
    }

    // The folder holds exactly these files (besides the filler): no
    // temporary file was left behind.
    QStringList files() const
    {
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        names.removeIf([](const QString &name) { return name.startsWith(QLatin1String(".filler-")); });
        return names;
    }

    QString folder;

private:
    int m_fillers = 0;
};

::testing::AssertionResult namesFullDisk(const Result &result)
{
    if (result.isOk())
        return ::testing::AssertionFailure() << "the save reported success";
    if (!result.message().contains(QLatin1String(kNoSpace)))
        return ::testing::AssertionFailure() << "the message does not say why: " << result.message().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(FullDisk, ADesignSaveKeepsTheOldFile)
{
    const QString file = path(QStringLiteral("card.dsgn"));
    CardDesign design;
    design.setBackground(noise(160, 120));
    design.addTextObject();
    ASSERT_TRUE(SaveDataFile(file, design, QStringLiteral("1")).isOk());
    const QByteArray before = readAll(file);

    design.setBackground(noise(320, 240));
    fill(8 * 1024);
    EXPECT_TRUE(namesFullDisk(SaveDataFile(file, design, QStringLiteral("2"))));
    EXPECT_EQ(readAll(file), before);
    EXPECT_EQ(files(), QStringList{QStringLiteral("card.dsgn")});
}

TEST_F(FullDisk, MarkingKeepsTheLogWhetherTheBackupOrTheLogDoesNotFit)
{
    const QString file = path(QStringLiteral("log.adi"));
    const QByteArray original = contestLog(400); // some 50 KB
    for (const qint64 left : {qint64(16 * 1024), qint64(original.size() + 16 * 1024)}) {
        SCOPED_TRACE(left);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        writeAll(file, original);
        AdifLog log;
        ASSERT_TRUE(readAdifFile(file, log).isOk());
        QList<qsizetype> every;
        for (qsizetype i = 0; i < log.records.size(); ++i)
            every.append(i);
        fill(left);
        const Result result = markQslSent(log, every, {QDate(2026, 12, 13), QStringLiteral("B")});
        EXPECT_TRUE(namesFullDisk(result));
        EXPECT_TRUE(result.message().contains(QStringLiteral("no QSO was marked"))) << result.message().toStdString();
        EXPECT_EQ(readAll(file), original);
        // Only the log, and a backup where there was room for one; whole.
        QStringList others = files();
        others.removeAll(QStringLiteral("log.adi"));
        for (const QString &backup : std::as_const(others)) {
            EXPECT_TRUE(LogBackups::isBackupName(path(backup), file)) << backup.toStdString();
            EXPECT_EQ(readAll(path(backup)), original);
        }
    }
}

TEST_F(FullDisk, PictureExportsKeepTheOldFile)
{
    const QImage card = noise(400, 300);
    for (const auto &[format, name] :
         {std::pair{ExportFormat::Jpeg, "card.jpg"}, std::pair{ExportFormat::Png, "card.png"},
          std::pair{ExportFormat::Gif, "card.gif"}}) {
        SCOPED_TRACE(name);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = path(QString::fromLatin1(name));
        writeAll(file, "the card as it was");
        fill(16 * 1024);
        EXPECT_TRUE(namesFullDisk(exportPicture(format, card, file)));
        EXPECT_EQ(readAll(file), "the card as it was");
        EXPECT_EQ(files(), QStringList{QString::fromLatin1(name)});
    }
}

TEST_F(FullDisk, APdfKeepsTheOldFile)
{
    const QString file = path(QStringLiteral("cards.pdf"));
    writeAll(file, "the PDF as it was");
    CardSnapshot card;
    card.backgroundImage = noise(600, 400);
    CardOutput pdf({CardList::copies(card, 3), CardSize::fromInches(5.5, 3.5),
                    PageOutput{PageSetup(), std::make_shared<PdfFileSink>(file, QString())}});
    fill(64 * 1024);
    const CardsOutcome outcome = pdf.run();
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_TRUE(namesFullDisk(outcome.result));
    EXPECT_EQ(readAll(file), "the PDF as it was");
    EXPECT_EQ(files(), QStringList{QStringLiteral("cards.pdf")});
}

// The disk fills up after some cards: the batch stops at the first card that
// did not fit, says why, and marks exactly the QSOs of the cards written in
// full. The marked copy goes to a disk with room.
TEST_F(FullDisk, ABatchMarksOnlyTheCardsWrittenInFull)
{
    QTemporaryDir roomy;
    const QString design = roomy.filePath(QStringLiteral("card.dsgn"));
    const QString log = roomy.filePath(QStringLiteral("log.adi"));
    const QString marked = roomy.filePath(QStringLiteral("marked.adi"));
    CardDesign card;
    card.setBackground(noise(300, 200));
    card.addTextObject();
    card.textObjects.last().text = QStringLiteral("To $$CALL");
    ASSERT_TRUE(SaveDataFile(design, card, QStringLiteral("1")).isOk());
    writeAll(log, contestLog(40));
    fill(400 * 1024);

    QProcess batch;
    batch.start(QStringLiteral(DORNVALE_BATCH_PROGRAM),
                {QStringLiteral("-q"), QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("-o"),
                 path(QStringLiteral("cards")), QStringLiteral("--mark-sent-to"), marked, design, log});
    ASSERT_TRUE(batch.waitForFinished(120'000));
    const QString errors = QString::fromUtf8(batch.readAllStandardError());
    EXPECT_EQ(batch.exitCode(), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QLatin1String(kNoSpace))) << errors.toStdString();

    const QStringList cards = QDir(path(QStringLiteral("cards"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_GT(cards.size(), 0);
    ASSERT_LT(cards.size(), 40);
    QSet<QString> calls;
    for (const QString &name : cards) {
        EXPECT_FALSE(QImage(QDir(path(QStringLiteral("cards"))).filePath(name)).isNull()) << name.toStdString();
        calls.insert(name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0));
    }
    AdifLog after;
    ASSERT_TRUE(readAdifFile(marked, after).isOk());
    qsizetype sent = 0;
    for (const QsoRecord &record : after.records) {
        const bool isSent = record.value(QLatin1StringView("QSL_SENT")) == QLatin1String("Y");
        EXPECT_EQ(isSent, calls.contains(record.value(QLatin1StringView("CALL"))))
            << record.value(QLatin1StringView("CALL")).toStdString();
        sent += isSent;
    }
    EXPECT_EQ(sent, cards.size());
}

namespace {

// Runs command inside a new user and mount namespace with a 1 MiB tmpfs on
// mountPoint; its exit code, or -1 when it could not be started.
int runWithSmallDisk(const QString &mountPoint, const QStringList &command)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        return -1;
    QProcess inside;
    inside.setProcessChannelMode(QProcess::ForwardedChannels);
    inside.start(unshare,
                 QStringList{QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                             QStringLiteral("mount -t tmpfs -o size=1m tmpfs \"$0\" && "
                                            "DORNVALE_FULL_DISK=\"$0\" exec \"$@\""),
                             mountPoint}
                     + command);
    if (!inside.waitForFinished(-1) || inside.exitStatus() != QProcess::NormalExit)
        return -1;
    return inside.exitCode();
}

} // namespace

// The tests run inside a private mount namespace with a small tmpfs, unless
// this already is that run or none can be had.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty(kTmpfsVariable) && qEnvironmentVariableIsEmpty(kUnavailableVariable)) {
        QTemporaryDir mountPoint;
        if (mountPoint.isValid() && runWithSmallDisk(mountPoint.path(), {QStringLiteral("true")}) == 0) {
            QStringList self;
            for (int i = 0; i < argc; ++i)
                self.append(QString::fromLocal8Bit(argv[i]));
            self[0] = QFileInfo(self[0]).absoluteFilePath();
            return runWithSmallDisk(mountPoint.path(), self);
        }
        qputenv(kUnavailableVariable, "no private mount namespace (unshare -rm) with a tmpfs could be had here");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
