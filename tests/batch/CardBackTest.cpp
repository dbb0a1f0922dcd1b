// A card back on blank stock made by dornvale-batch: the QSO rows of a log
// as hams print them, in a PDF whose text holds every row in column order.

#include "core/CardDesign.h"
#include "core/DesignFile.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString fixture(const char *name)
{
    return QDir(QStringLiteral(DORNVALE_TEST_FIXTURES)).filePath(QString::fromLatin1(name));
}

// The output of a program, or nothing when it could not run.
std::optional<QString> runProgram(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A 140 × 90 mm card back on blank stock: a heading and three QSO rows,
// as texts or as a QSO table.
CardDesign cardBack(bool table)
{
    CardDesign design;
    design.cardSize = CardSize::fromMillimetres(140, 90);
    design.blankStock = BlankStock();
    design.fieldStyle.dateFormat = FieldStyle::DateFormat::DayMonthName;
    const auto addText = [&design](const char *text, qint64 y) {
        design.addTextObject();
        design.textObjects.last().text = QString::fromUtf8(text);
        design.textObjects.last().textSize = 9;
        design.textObjects.last().xPos = 60;
        design.textObjects.last().yPos = y;
    };
    addText("To $$CALL$${ via $$QSL_VIA}$${ via $$QSL_VIA.2}$${ via $$QSL_VIA.3}", 120);
    if (table) {
        QsoTableObject rows = QsoTableObject::standard();
        rows.rect = CardRect{60, 300, 1500, 400};
        design.objects.qsoTables.append(rows);
        return design;
    }
    for (int row = 1; row <= 3; ++row) {
        const QByteArray text =
            QStringLiteral("$$DATE.%1 $$UTC.%1 $$MHZ.%1 $$QSLMODE.%1 $$RST_SENT.%1 $$PSE_TNX.%1").arg(row).toUtf8();
        addText(text.constData(), 200 + 80 * row);
    }
    return design;
}

} // namespace

class CardBack : public ::testing::TestWithParam<bool>
{ };

TEST_P(CardBack, BlankStockPdfHoldsEachQsoRowInColumnOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString design = dir.filePath(QStringLiteral("back.dsgn"));
    ASSERT_TRUE(SaveDataFile(design, cardBack(GetParam()), QStringLiteral("1")));
    const QString pdf = dir.filePath(QStringLiteral("backs.pdf"));
    ASSERT_TRUE(runProgram(QStringLiteral(DORNVALE_BATCH_PROGRAM),
                           {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("pdf"), QStringLiteral("-o"),
                            pdf, design, fixture("card-back.adi")},
                           dir.path()));
    const std::optional<QString> text =
        runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, dir.path());
    if (!text)
        GTEST_SKIP() << "pdftotext is not there";
    const QStringList pages = text->split(QChar(u'\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2) << text->toStdString();
    const QString &dl1abc = pages.at(0).contains(QStringLiteral("DL1ABC")) ? pages.at(0) : pages.at(1);
    EXPECT_TRUE(dl1abc.contains(QStringLiteral("To DL1ABC via DL0QS"))) << dl1abc.toStdString();
    for (const char *row : {"12 DEC 2026 +18:20 +14.081500 +FT4 +-08 +PSE", "13 DEC 2026 +07:05 +7.025 +CW +599 +TNX",
                            "14 DEC 2026 +09:30 +15m +SSB +59 +PSE"}) {
        EXPECT_TRUE(dl1abc.contains(QRegularExpression(QString::fromLatin1(row)))) << row << '\n'
                                                                                   << dl1abc.toStdString();
    }
    const QString &k1abc = pages.at(0).contains(QStringLiteral("K1ABC")) ? pages.at(0) : pages.at(1);
    EXPECT_TRUE(k1abc.contains(QRegularExpression(QStringLiteral("14 DEC 2026 +22:10 +18.100 +FT8 +-15 +PSE"))))
        << k1abc.toStdString();
}

INSTANTIATE_TEST_SUITE_P(TextsAndTable, CardBack, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "QsoTable" : "Texts"; });
