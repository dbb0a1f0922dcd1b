#include "core/log/AdifReader.h"
#include "core/log/AdifSentMarker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const SentMark kMark{QDate(2026, 12, 12), QString()};
const SentMark kMarkBureau{QDate(2026, 12, 12), QStringLiteral("B")};

// Where two byte strings first differ, for a readable failure.
::testing::AssertionResult sameBytes(const QByteArray &actual, const QByteArray &expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure()
        << "first difference at byte " << at << ":\n  actual:   \""
        << actual.mid(at, 60).toStdString() << "\"\n  expected: \"" << expected.mid(at, 60).toStdString()
        << "\"";
}

struct MarkCase
{
    const char *name;
    QByteArray original;
    QList<qsizetype> records;
    SentMark mark;
    QByteArray expected;
};

void PrintTo(const MarkCase &c, std::ostream *os) { *os << c.name; }

class MarkSent : public ::testing::TestWithParam<MarkCase> {};

} // namespace

TEST_P(MarkSent, ChangesOnlyTheIntendedBytes)
{
    const MarkCase &c = GetParam();
    const AdifLog log = parseAdif(c.original);
    ASSERT_TRUE(log.isComplete());
    QByteArray marked;
    const Result result = markQslSentInBytes(c.original, log, c.records, c.mark, marked);
    ASSERT_TRUE(result.isOk()) << result.message().toStdString();
    EXPECT_TRUE(sameBytes(marked, c.expected));

    // Read again, the marked records say so and nothing else changed.
    const AdifLog again = parseAdif(marked);
    EXPECT_TRUE(again.isComplete());
    ASSERT_EQ(again.records.size(), log.records.size());
    for (qsizetype i = 0; i < log.records.size(); ++i) {
        const bool chosen = c.records.contains(i);
        const QsoRecord &before = log.records[i];
        const QsoRecord &after = again.records[i];
        EXPECT_EQ(after.value(QLatin1StringView("QSL_SENT")),
                  chosen ? QStringLiteral("Y") : before.value(QLatin1StringView("QSL_SENT")));
        for (const AdifField &field : before.fields) {
            const bool markField = field.name.startsWith(QLatin1StringView("QSLS"))
                || field.name.startsWith(QLatin1StringView("QSL_SENT"));
            if (!chosen || !markField) {
                EXPECT_EQ(after.value(QLatin1StringView(field.name.toLatin1())), field.value);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkSent,
    ::testing::Values(
        MarkCase{"AddsMissingFieldsBeforeEor",
                 "N1MM\r\n<ADIF_VER:5>3.1.4\r\n<EOH>\r\n<CALL:5>K1ABC <BAND:3>20M <EOR>\r\n",
                 {0}, kMark,
                 "N1MM\r\n<ADIF_VER:5>3.1.4\r\n<EOH>\r\n<CALL:5>K1ABC <BAND:3>20M "
                 "<QSL_SENT:1>Y <QSLSDATE:8>20261212 <EOR>\r\n"},
        MarkCase{"ReplacesFieldsInPlace",
                 "<CALL:5>K1ABC<QSL_SENT:1>N<QSLSDATE:8>20250101<QSL_SENT_VIA:1>D<EOR>\n",
                 {0}, kMarkBureau,
                 "<CALL:5>K1ABC<QSL_SENT:1>Y<QSLSDATE:8>20261212<QSL_SENT_VIA:1>B<EOR>\n"},
        // The name as written, the type indicator and a new length.
        MarkCase{"KeepsNameCaseAndType",
                 "<call:5>K1ABC <Qsl_Sent:0> <qslsdate:10:d>2025-01-01 <eor>\n", {0}, kMark,
                 "<call:5>K1ABC <Qsl_Sent:1>Y <qslsdate:8:d>20261212 <eor>\n"},
        MarkCase{"FollowsLowerCaseNames",
                 "ADIF Export\n<eoh>\n<call:5>K1ABC <mode:3>FT8 <qsl_sent:1>R <eor>\n", {0}, kMarkBureau,
                 "ADIF Export\n<eoh>\n<call:5>K1ABC <mode:3>FT8 <qsl_sent:1>Y "
                 "<qslsdate:8>20261212 <qsl_sent_via:1>B <eor>\n"},
        MarkCase{"OneFieldPerLine", "<CALL:5>K1ABC\r\n<BAND:3>20M\r\n<EOR>\r\n\r\n", {0}, kMark,
                 "<CALL:5>K1ABC\r\n<BAND:3>20M\r\n<QSL_SENT:1>Y\r\n<QSLSDATE:8>20261212\r\n<EOR>\r\n\r\n"},
        MarkCase{"NothingBetweenFields", "<CALL:5>K1ABC<BAND:3>20M<EOR>", {0}, kMark,
                 "<CALL:5>K1ABC<BAND:3>20M<QSL_SENT:1>Y<QSLSDATE:8>20261212<EOR>"},
        MarkCase{"CommentBeforeEor", "<CALL:5>K1ABC my note <EOR>", {0}, kMark,
                 "<CALL:5>K1ABC my note <QSL_SENT:1>Y <QSLSDATE:8>20261212 <EOR>"},
        // Only the chosen records; everything else, Latin-1 and UTF-8 bytes
        // included, stays as it was. A record chosen twice is marked once.
        MarkCase{"OnlyChosenRecords",
                 "hdr <EOH>\n"
                 "<CALL:5>K1ABC<QTH:8>Montr\xE9" "al<EOR>\n"
                 "<CALL:4>W1AW<QSL_SENT:1>N<EOR>\n"
                 "<CALL:5>F5ABC<QTH:9>Montr\xC3\xA9" "al<QSL_SENT:1>R<EOR>\n"
                 "<APP_LoTW_EOF>\n",
                 {2, 0, 2}, kMark,
                 "hdr <EOH>\n"
                 "<CALL:5>K1ABC<QTH:8>Montr\xE9" "al<QSL_SENT:1>Y<QSLSDATE:8>20261212<EOR>\n"
                 "<CALL:4>W1AW<QSL_SENT:1>N<EOR>\n"
                 "<CALL:5>F5ABC<QTH:9>Montr\xC3\xA9" "al<QSL_SENT:1>Y<QSLSDATE:8>20261212<EOR>\n"
                 "<APP_LoTW_EOF>\n"},
        MarkCase{"NoRecords", "<CALL:5>K1ABC<EOR>", {}, kMark, "<CALL:5>K1ABC<EOR>"}));

TEST(MarkSent, RefusesWhatItCannotDoRight)
{
    const QByteArray bytes = "<CALL:5>K1ABC<EOR><CALL:4>W1AW";
    const AdifLog log = parseAdif(bytes);
    ASSERT_EQ(log.records.size(), 2);
    struct Case
    {
        QList<qsizetype> records;
        SentMark mark;
        const char *message;
    };
    const Case cases[] = {
        {{2}, kMark, "the log has no record number 3"},
        {{-1}, kMark, "the log has no record number 0"},
        {{1}, kMark, "record 2 is not closed by <EOR>"},
        {{0}, SentMark{QDate(), QString()}, "not a valid date"},
        {{0}, SentMark{QDate(2026, 12, 12), QStringLiteral("X")}, "“X” is not a way of sending"},
    };
    for (const Case &c : cases) {
        QByteArray marked = "untouched";
        const Result result = markQslSentInBytes(bytes, log, c.records, c.mark, marked);
        ASSERT_FALSE(result.isOk()) << c.message;
        EXPECT_TRUE(result.message().contains(QString::fromUtf8(c.message))) << result.message().toStdString();
        EXPECT_EQ(marked, "untouched");
    }
}

// A log with a problem (here a last record cut off) still has its closed
// records marked, with the open one and its bytes left as they are.
TEST(MarkSent, MarksTheClosedRecordsOfALogWithProblems)
{
    const QByteArray bytes = "<CALL:5>K1ABC<EOR><CALL:4>W1AW<BAND:x>";
    const AdifLog log = parseAdif(bytes);
    ASSERT_FALSE(log.isComplete());
    QByteArray marked;
    ASSERT_TRUE(markQslSentInBytes(bytes, log, {0}, kMark, marked).isOk());
    EXPECT_TRUE(sameBytes(marked, "<CALL:5>K1ABC<QSL_SENT:1>Y<QSLSDATE:8>20261212<EOR><CALL:4>W1AW<BAND:x>"));
}

// Nothing is marked behind a problem: the QTH claims more bytes than the file
// has, and once the file grew, it would swallow the fields added after it,
// in its own record or in any later one.
TEST(MarkSent, RefusesRecordsBehindBytesThatCouldNotBeRead)
{
    const QByteArray bytes = "<CALL:5>K1ABC<EOR><CALL:4>W1AW<QTH:60>Oslo<EOR><CALL:4>K2AB<EOR>";
    const AdifLog log = parseAdif(bytes);
    ASSERT_EQ(log.records.size(), 3);
    ASSERT_GE(log.records.at(1).eorOffset, 0);
    for (const QList<qsizetype> &records : {QList<qsizetype>{1}, QList<qsizetype>{0, 2}}) {
        QByteArray marked = "untouched";
        const Result refused = markQslSentInBytes(bytes, log, records, kMark, marked);
        EXPECT_FALSE(refused.isOk());
        EXPECT_TRUE(refused.message().contains(QStringLiteral("could not be read in full before record")))
            << refused.message().toStdString();
        EXPECT_EQ(marked, "untouched");
    }
    QByteArray marked;
    EXPECT_TRUE(markQslSentInBytes(bytes, log, {0}, kMark, marked).isOk());
}

// A log whose offsets do not fit the bytes (made by hand, or of another file)
// is refused rather than written into the wrong places.
TEST(MarkSent, RefusesALogThatDoesNotMatchTheBytes)
{
    const AdifLog log = parseAdif("<CALL:5>K1ABC<QSL_SENT:1>N<EOR>");
    QByteArray marked;
    EXPECT_FALSE(markQslSentInBytes("<CALL:5>K1ABC<QSL_SENT:1>N", log, {0}, kMark, marked).isOk());
    EXPECT_FALSE(markQslSentInBytes("<CALL:5>K1ABCD<QSL_SENT:1>N<EOR>", log, {0}, kMark, marked).isOk());
}

namespace {

class MarkSentFile : public ::testing::Test
{
protected:
    const QByteArray original = "WSJT-X\n<eoh>\n<call:5>K1ABC <mode:3>FT8 <eor>\n<call:4>W1AW <mode:3>FT4 <eor>\n";
    const QByteArray markedFirst = "WSJT-X\n<eoh>\n<call:5>K1ABC <mode:3>FT8 <qsl_sent:1>Y "
                                   "<qslsdate:8>20261212 <eor>\n<call:4>W1AW <mode:3>FT4 <eor>\n";
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("wsjtx_log.adi"));
    AdifLog log;

    void SetUp() override
    {
        write(path, original);
        ASSERT_TRUE(readAdifFile(path, log).isOk());
    }

    static void write(const QString &file, const QByteArray &bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    static QByteArray read(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
    }
};

} // namespace

TEST_F(MarkSentFile, InPlaceAfterABackup)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const Result result = markQslSent(log, {0}, kMark);
    ASSERT_TRUE(result.isOk()) << result.message().toStdString();
    EXPECT_TRUE(sameBytes(read(path), markedFirst));
    EXPECT_TRUE(sameBytes(read(path + QStringLiteral(".bak")), original));
    EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                            | QFile::WriteUser | QFile::ReadGroup);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary left
}

TEST_F(MarkSentFile, ToAnotherFileLeavesTheLogAlone)
{
    const QString output = dir.filePath(QStringLiteral("marked.adi"));
    ASSERT_TRUE(markQslSent(log, {0}, kMark, output).isOk());
    EXPECT_TRUE(sameBytes(read(output), markedFirst));
    EXPECT_TRUE(sameBytes(read(path), original));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".bak")));
}

TEST_F(MarkSentFile, NamingTheLogItselfStillMakesTheBackup)
{
    ASSERT_TRUE(markQslSent(log, {0}, kMark, QDir(dir.path()).filePath(QStringLiteral("./wsjtx_log.adi"))).isOk());
    EXPECT_TRUE(sameBytes(read(path), markedFirst));
    EXPECT_TRUE(sameBytes(read(path + QStringLiteral(".bak")), original));
}

TEST_F(MarkSentFile, RefusesALogChangedOnDisk)
{
    // The logging program added a QSO, or changed one byte.
    QByteArray sameSize = original;
    sameSize.replace("FT4", "FT8");
    for (const QByteArray &changed : {original + "<call:4>N1MM <eor>\n", sameSize}) {
        write(path, changed);
        const Result result = markQslSent(log, {0}, kMark);
        ASSERT_FALSE(result.isOk());
        EXPECT_TRUE(result.message().contains(QStringLiteral("wsjtx_log.adi")));
        EXPECT_TRUE(result.message().contains(QStringLiteral("changed since it was read")));
        EXPECT_TRUE(sameBytes(read(path), changed));
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".bak")));
    }
}

TEST_F(MarkSentFile, AFailureLeavesTheLogUntouched)
{
    // The backup cannot be written (a folder is in its way), nor the output.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("wsjtx_log.adi.bak")));
    Result result = markQslSent(log, {0}, kMark);
    ASSERT_FALSE(result.isOk());
    EXPECT_TRUE(result.message().contains(QStringLiteral("wsjtx_log.adi.bak"))) << result.message().toStdString();
    EXPECT_TRUE(sameBytes(read(path), original));

    result = markQslSent(log, {0}, kMark, dir.filePath(QStringLiteral("no/such/folder/out.adi")));
    ASSERT_FALSE(result.isOk());
    EXPECT_TRUE(result.message().contains(QStringLiteral("out.adi"))) << result.message().toStdString();
    EXPECT_TRUE(sameBytes(read(path), original));

    // A record that cannot be marked: nothing is written at all.
    result = markQslSent(log, {5}, kMark);
    ASSERT_FALSE(result.isOk());
    EXPECT_TRUE(sameBytes(read(path), original));
}

TEST(MarkSentFileless, RefusesALogReadFromMemory)
{
    const AdifLog log = parseAdif("<CALL:5>K1ABC<EOR>");
    const Result result = markQslSent(log, {0}, kMark);
    ASSERT_FALSE(result.isOk());
    EXPECT_TRUE(result.message().contains(QStringLiteral("not read from a file")));
}
