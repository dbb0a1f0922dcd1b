/*
 * Runs the batch program as a separate process and checks what it prints, writes and marks, using
 * fixture logs and a card design that SetUp saves into a fresh temporary folder. The Sending
 * fixture passes that folder to runBatchProgram and also uses it to hold log copies, settings
 * files and rendered pages. Free helpers convert millimetres to 300 dpi pixels, find the box of
 * dark pixels on a rendered page, run command-line tools, and split ADIF bytes into records. The
 * PDF tests skip when the poppler tools are absent. ListAsWritten runs each option set on every
 * log twice, once listing and once writing, and compares the two runs.
 */
#include "BatchProgramRun.h"
#include "core/CardDesign.h"
#include "core/DesignFile.h"
#include "core/log/AdifReader.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// dornvale-batch sending cards: a bureau run, its list and summary, the
// marked log, the user's own prefix table, and addresses for direct mail
// read back from the PDF's pixels and text.

namespace {

// Ends in a slash so a fixture file name can simply be appended.
const QString kLogs = QStringLiteral(DORNVALE_TEST_FIXTURES "/logs/");
constexpr double kDpi = 300.0;
constexpr double kMmPerInch = 25.4;
// Grey level below which a pixel counts as ink; inkBox reads one byte per pixel, so it assumes an
// 8-bit image.
constexpr int kInk = 160;
constexpr int kEdge = 4; // pixels at 300 dpi: 0.34 mm

// Rounds to the nearest pixel at kDpi, e.g. 63.5 mm gives 63.5 * 300 / 25.4 = 750 px and 38.1 mm
// gives 450 px.
int pixels(double mm)
{
    return qRound(mm * kDpi / kMmPerInch);
}

// The box of dark pixels of image inside area; null when there are none.
QRect inkBox(const QImage &image, const QRect &area)
{
    // Starts null; uniting a null QRect with a 1×1 rect yields that rect, so the first dark pixel
    // seeds the box and later ones widen it.
    QRect box;
    // Clipping keeps scanline reads inside the image; an area wholly outside gives an empty loop
    // and a null result.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (line[x] < kInk)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Returns the tool's standard output as UTF-8, or an empty string if it cannot start, runs longer
// than 60 s or exits non-zero, so a caller's contains() check fails instead of the test hanging.
QString tool(const QString &name, const QStringList &arguments)
{
    QProcess process;
    process.start(name, arguments);
    if (!process.waitForFinished(60'000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class Sending : public ::testing::Test
{
protected:
    // Builds a one-object card on a plain light background and saves it as card.dsgn, which every
    // test passes to the program.
    void SetUp() override
    {
        // A failed ASSERT here stops the test before any run uses a missing folder.
        ASSERT_TRUE(dir.isValid());
        design = dir.filePath(QStringLiteral("card.dsgn"));
        CardDesign card;
        QImage background(240, 160, QImage::Format_RGB32);
        background.fill(QColor(230, 240, 255));
        card.setBackground(background);
        card.addTextObject();
        card.textObjects.last().text = QStringLiteral("To $$CALL");
        ASSERT_TRUE(SaveDataFile(design, card, QStringLiteral("1")));
    }

    // Tests that let the program write into a log use this copy, so the shared fixture file stays
    // as it was; the copy's path is returned.
    QString copyOfLog(const char *name) const
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile::copy(kLogs + QString::fromLatin1(name), path);
        return path;
    }

    ProgramRun run(const QStringList &arguments) const { return runBatchProgram(arguments, dir.path()); }

    QImage render(const QString &pdf) const { return renderPdfPage(pdf, 1, dir.filePath(QStringLiteral("page"))); }

    // Both tools must be on PATH: pdftotext reads the text and pdftoppm renders the pages.
    static bool hasPoppler()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()
            && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    }

    // Removed with its contents when the fixture is destroyed, since QTemporaryDir removes itself
    // by default.
    QTemporaryDir dir;
    QString design;
};

// The records of a log file as their bytes, split after each <EOR>.
QList<QByteArray> recordBytes(const QByteArray &log)
{
    // Each piece keeps its own "<EOR>" (5 bytes), piece 0 also holds the header, and the last
    // piece is whatever follows the last "<EOR>", so N records give N + 1 pieces; e.g. "h<EOR>x"
    // gives "h<EOR>" and "x".
    QList<QByteArray> records;
    qsizetype from = 0;
    for (;;) {
        // The search matches upper case only, so a log written with "<eor>" comes back as one
        // piece.
        const qsizetype eor = log.indexOf("<EOR>", from);
        if (eor < 0)
            break;
        records << log.mid(from, eor + 5 - from);
        from = eor + 5;
    }
    // Appended even when empty, so the tail after the last record can be compared too.
    records << log.mid(from);
    return records;
}

} // namespace

// Columns are tab-separated; column 5 (index 4) is the file name, and the last two are the route
// and the bureau key.
TEST_F(Sending, ListEndsEachLineWithTheRouteAndTheBureauKey)
{
    const ProgramRun result =
        run({QStringLiteral("--list"), QStringLiteral("--via"), QStringLiteral("B"), design, kLogs + "hrd.adi"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // With a route the cards are ordered by bureau key and numbered in that order; the key comes
    // from the prefix table, not always from the call itself (PY2ABC falls under W3).
    EXPECT_EQ(result.out.split(u'\n', Qt::SkipEmptyParts),
              QStringList({"1\t\tDL1ABC/P\t1\t1-DL1ABC_P.jpg\tB\tDL", "2\t\tEA8/DL1ABC\t1\t2-EA8_DL1ABC.jpg\tB\tDL",
                           "3\t\tKP4ABC\t1\t3-KP4ABC.jpg\tB\tKP4", "4\t\tLU1ABC\t1\t4-LU1ABC.jpg\tB\tLU",
                           "5\t\tVO1ABC\t1\t5-VO1ABC.jpg\tB\tVO1", "6\t\tW2ZZZ/9\t1\t6-W2ZZZ_9.jpg\tB\tW2",
                           "7\t\tPY2ABC\t1\t7-PY2ABC.jpg\tB\tW3", "8\t\tXE1ABC\t1\t8-XE1ABC.jpg\tB\tXE"}));
    // Without a route the log's order stays, and the direct card is listed as such.
    const ProgramRun all = run({QStringLiteral("--list"), design, kLogs + "log4om.adi"});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    const QStringList lines = all.out.split(u'\n', Qt::SkipEmptyParts);
    // Seven cards are listed; the country with no bureau is reported on standard error instead.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("1\tDL1XYZ\t3DA0RU\t1\t1-3DA0RU.jpg\tB\tEA"));
    // The fifth card is the only one here listed with route D.
    EXPECT_EQ(lines[4], QStringLiteral("5\tDL1XYZ\t5B4AHJ\t1\t5-5B4AHJ.jpg\tD\t5B"));
    EXPECT_TRUE(all.err.contains(u"9N7AA")) << "the card for a country without a bureau is named";
}

// The route is given in lower case ("b"), and the output is expected with route B.
TEST_F(Sending, ABureauRunIsSortedSummedAndMarkedAsSentViaTheBureau)
{
    const QString log = copyOfLog("log4om.adi");
    const QString marked = dir.filePath(QStringLiteral("marked.adi"));
    const QString csv = dir.filePath(QStringLiteral("bundles.csv"));
    const ProgramRun result =
        run({QStringLiteral("--via"), QStringLiteral("b"), QStringLiteral("-o"), QStringLiteral("cards"),
             QStringLiteral("--mark-sent-to"), marked, QStringLiteral("--summary-csv"), csv, design, log});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // File names carry the card number in bureau order, so sorting by name gives the card order.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("cards"))).entryList(QDir::Files, QDir::Name),
              QStringList({"1-A61XX.jpg", "2-3DA0RU.jpg", "3-EW1ABC.jpg", "4-ZS6ABC.jpg"}));
    // The card for the country without a bureau is skipped and named on standard error.
    EXPECT_TRUE(result.err.contains(u"left out: 9N7AA")) << result.err.toStdString();
    for (const char *line : {"DL (Germany): 1 card", "EA (Spain): 1 card", "EU (Belarus): 1 card"})
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(line))) << line;

    // The summary adds up to the cards written.
    const QStringList rows = QString::fromUtf8(readFile(csv)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.first(), QStringLiteral("bureau,country,cards"));
    int summed = 0;
    for (const QString &row : rows.mid(1))
        summed += row.section(u',', -1).toInt();
    EXPECT_EQ(summed, 4);

    // QSL_SENT_VIA B on exactly the QSOs of those cards; the other records,
    // and the header, byte for byte as they were.
    const AdifLog after = parseAdif(readFile(marked));
    ASSERT_EQ(after.records.size(), 7);
    // One flag per record; the four true flags match the four cards, and the others keep QSL_SENT
    // R.
    const QList<bool> sent = {true, true, false, true, false, true, false};
    for (qsizetype i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const QsoRecord &record = after.records.at(i);
        EXPECT_EQ(record.value(QLatin1StringView("QSL_SENT")), sent[i] ? QStringLiteral("Y") : QStringLiteral("R"));
        if (sent[i]) {
            EXPECT_EQ(record.value(QLatin1StringView("QSL_SENT_VIA")), QStringLiteral("B"));
        }
    }
    // Compared as raw bytes, because a parsed log cannot show whether untouched bytes were
    // rewritten.
    const QList<QByteArray> before = recordBytes(readFile(log));
    const QList<QByteArray> now = recordBytes(readFile(marked));
    // An equal piece count shows that no record was added or lost.
    ASSERT_EQ(before.size(), now.size());
    // Piece 0 holds the header and record 0, which was marked, so only the part before its first
    // "<CALL" is compared.
    EXPECT_EQ(now[0].left(now[0].indexOf("<CALL")), before[0].left(before[0].indexOf("<CALL")));
    // Pieces 2, 4 and 6 are the unsent records, and piece 7 is the tail after the last "<EOR>".
    for (qsizetype i : {2, 4, 6, 7}) // the records of no card, and what follows the last
        EXPECT_EQ(now[i], before[i]) << "record " << i;
}

TEST_F(Sending, TheUsersOwnPrefixTableFromTheWindowsSettingsFolderIsUsed)
{
    // The run reads the user's prefix table from this folder under the temporary folder.
    const QString folder = dir.filePath(QStringLiteral("config/Dornvale/Dornvale"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // One row that the expectation below needs to match every call in the log, all under bureau
    // key ZZ.
    writeFile(folder + QStringLiteral("/bureau-prefixes.txt"), "[A-Z],[0-9]  ZZ  -  yes  Everywhere\n");
    const ProgramRun result = run({QStringLiteral("--list"), design, kLogs + "wsjtx.adi"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    for (const QString &line : result.out.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.endsWith(u"\tB\tZZ")) << line.toStdString();
}

TEST_F(Sending, AddressLabelsHoldEachMultiLineAddressInsideItsLabel)
{
    if (!hasPoppler())
        GTEST_SKIP() << "pdftoppm and pdftotext (poppler-utils) are needed";
    // The PDF sheet of addresses is expected beside this file, with "-addresses" added to its base
    // name.
    const QString pdf = dir.filePath(QStringLiteral("direct.pdf"));
    const ProgramRun result =
        run({QStringLiteral("--via"), QStringLiteral("D"), QStringLiteral("-f"), QStringLiteral("pdf"),
             QStringLiteral("--sheet"), QStringLiteral("L7160"), QStringLiteral("--first-label"), QStringLiteral("2"),
             QStringLiteral("--addresses"), QStringLiteral("labels"), QStringLiteral("-o"), pdf, design,
             kLogs + "dxkeeper.adi"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString addresses = dir.filePath(QStringLiteral("direct-addresses.pdf"));
    // -layout keeps the address lines in order on separate lines, and "-" sends the text to
    // standard output.
    const QString text = tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), addresses, QStringLiteral("-")});
    // Allows any blanks between the lines but needs the call and four address lines in this order.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(
        "W5XYZ\\s*\\n\\s*John Smith\\s*\\n\\s*1234 Elm Street\\s*\\n\\s*Austin, TX 78701\\s*\\n\\s*USA"))))
        << text.toStdString();
    // Label 2 of L7160: 66.04 mm further right than label 1 (7.25, 15.15),
    // 63.5 × 38.1 mm; nothing outside it.
    const QImage page = render(addresses);
    ASSERT_FALSE(page.isNull());
    // Label 2 spans pixels(73.29) = 866 to 866 + 750 across and pixels(15.15) = 179 to 179 + 450
    // down, then grows by kEdge on every side.
    const QRect label =
        QRect(pixels(7.25 + 66.04), pixels(15.15), pixels(63.5), pixels(38.1)).adjusted(-kEdge, -kEdge, kEdge, kEdge);
    // The ink of the whole page must fall inside that one label, so nothing may print at label 1
    // or anywhere else.
    const QRect ink = inkBox(page, page.rect());
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(label.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "×" << ink.height();
    // pixels(12.0) is 142 px; a single text line would be far shorter.
    EXPECT_GE(ink.height(), pixels(12.0)) << "five lines, not one";
}

TEST_F(Sending, EnvelopesPutTheAddressWhereThePostReadsItAndTheSenderTopLeft)
{
    if (!hasPoppler())
        GTEST_SKIP() << "pdftoppm and pdftotext (poppler-utils) are needed";
    // The run reads its settings from this folder under the temporary folder.
    const QString settings = dir.filePath(QStringLiteral("config/Dornvale"));
    ASSERT_TRUE(QDir().mkpath(settings));
    // One return-address value with escaped line breaks, expected to print as three lines.
    writeFile(settings + QStringLiteral("/Dornvale.conf"),
              "[Sending]\nreturnAddress=\"DL1XYZ\\nHans Sender\\nBerlin\"\n");
    const QString book = dir.filePath(QStringLiteral("book.csv"));
    // A book row that gives the manager call three address lines, the last one quoted because it
    // holds a comma.
    writeFile(book, "W3HNK,Joe Manager,5 Manager Way,\"Lansdale, PA\"\n");
    struct Case
    {
        const char *envelope;
        QRectF addressMm; // where the post reads it
        QRectF returnMm;
    };
    // Two envelope sizes, each with its own address window and sender corner, all given as x, y,
    // width and height in millimetres.
    for (const Case &c : {Case{"DL", {99.0, 46.2, 106.0, 48.8}, {10, 10, 88, 30}},
                          Case{"US10", {101.6, 47.625, 127.0, 41.275}, {6.35, 6.35, 88.9, 31.75}}}) {
        SCOPED_TRACE(c.envelope);
        const QString out = dir.filePath(QStringLiteral("env-%1").arg(QLatin1String(c.envelope)));
        // --call limits the run to the QSOs with PY2ABC.
        const ProgramRun result =
            run({QStringLiteral("--call"), QStringLiteral("PY2ABC"), QStringLiteral("--addresses"),
                 QStringLiteral("envelope"), QStringLiteral("--envelope"), QString::fromLatin1(c.envelope),
                 QStringLiteral("--address-book"), book, QStringLiteral("-o"), out, design, kLogs + "hrd.adi"});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // With -o naming a folder, the sheet is written inside it as addresses.pdf.
        const QString pdf = out + QStringLiteral("/addresses.pdf");
        const QString text = tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(u"W3HNK")) << "the manager's call, not the station's: " << text.toStdString();
        EXPECT_TRUE(text.contains(u"Hans Sender")) << text.toStdString();
        QImage page = render(pdf);
        ASSERT_FALSE(page.isNull());
        const QRect sender(pixels(c.returnMm.x()), pixels(c.returnMm.y()), pixels(c.returnMm.width()),
                           pixels(c.returnMm.height()));
        // The sender corner must hold some ink before it is cleared.
        const QRect senderInk = inkBox(page, sender);
        EXPECT_FALSE(senderInk.isNull());
        // Whites out the sender corner so that the page-wide ink box that follows measures only
        // the recipient's address; one byte per pixel, as inkBox assumes.
        for (int y = sender.top(); y <= sender.bottom(); ++y)
            std::fill_n(page.scanLine(y) + sender.left(), sender.width(), uchar(255));
        // The glyphs' smoothed edges may reach a fraction of a millimetre out.
        const QRect address = QRect(pixels(c.addressMm.x()), pixels(c.addressMm.y()), pixels(c.addressMm.width()),
                                    pixels(c.addressMm.height()))
                                  .adjusted(-kEdge, -kEdge, kEdge, kEdge);
        const QRect ink = inkBox(page, page.rect());
        ASSERT_FALSE(ink.isNull());
        EXPECT_TRUE(address.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "×" << ink.height();
    }
}

namespace {

// "<NAME:LENGTH>value", the length counted in bytes.
QByteArray field(const char *name, const QByteArray &value)
{
    // For example, field("NAME", "J\xC3\xBCrgen") writes <NAME:7>, since the UTF-8 "ü" takes two
    // bytes; a blank follows every value.
    return '<' + QByteArray(name) + ':' + QByteArray::number(value.size()) + '>' + value + ' ';
}

// Every field that choosing, grouping, planning and naming cards read, in
// awkward places among fields that none of them reads: tag-like text in
// values and between fields, a second CALL, a record without CALL, letter
// case and blanks, and a last record that the file cuts off.
QByteArray awkwardLog()
{
    // Free text stands before the header tags.
    QByteArray log = "Exported for a test <ADIF_VER:5>3.1.4 <PROGRAMID:4>Test <EOH>\r\n";
    // The lower-case "call" with a trailing blank comes first and a second CALL comes later; the
    // COMMENT value, 18 bytes counted by its length, holds a tag and an "<EOR>" that must be read
    // as text.
    log += field("NAME", "J\xC3\xBCrgen") + field("call", "ea8/dl1abc ") + field("QSO_DATE", "20261212")
        + field("TIME_ON", "1820") + field("COMMENT", "<CALL:4>FAKE <EOR>") + "<see below> " + field("BAND", "20m")
        + field("MODE", "SSB") + field("QSL_SENT", "n") + field("STATION_CALLSIGN", "dl0xyz ") + field("CALL", "W1AW")
        + "<EOR>\r\n";
    log += field("CALL", "3DA0RU") + field("RST_SENT", "59") + field("QSO_DATE", "20261110") + field("TIME_ON", "2015")
        + field("BAND", "15M") + field("MODE", "SSB") + field("SUBMODE", "USB") + field("QSL_SENT", "R")
        + field("QSL_VIA", "via EA5GL") + field("DXCC", "468") + field("COUNTRY", "Eswatini") + "<EOR>\r\n";
    log += field("CALL", "K1ABC") + field("SWL", "Y") + field("QSO_DATE", "20261111") + field("QSL_SENT_VIA", "e")
        + field("BAND", "20m") + field("MODE", "CW") + field("OPERATOR", "DL1XYZ") + "<EOR>\r\n";
    log += field("CALL", "9N7AA") + field("DXCC", "369") + field("QSO_DATE", "20261113") + field("BAND", "20m")
        + field("MODE", "SSB") + field("QSL_SENT", "Q") + "<EOR>\r\n";
    log += field("CALL", "JA1ABC") + field("DXCC", "291") + field("COUNTRY", "United States")
        + field("QSO_DATE", "20261114") + field("MODE", "FT8") + field("QSL_SENT", "Y") + "<EOR>\r\n";
    log += field("CALL", "JA2ABC") + field("COUNTRY", "Germany") + field("QSO_DATE", "20261114") + field("MODE", "SSB")
        + field("SUBMODE", "USB") + field("QSL_SENT", "R") + "<EOR>\r\n";
    // A record with no CALL at all.
    log += field("NAME", "no call") + field("QSO_DATE", "20261115") + "<EOR>\r\n";
    // A six-digit TIME_ON and a lower-case call.
    log += field("CALL", "w1aw") + field("QSO_DATE", "20261101") + field("TIME_ON", "070000") + field("BAND", "20M")
        + field("MODE", "SSB") + field("QSL_SENT_VIA", "M") + field("QSL_VIA", "W1XX") + field("QSL_SENT", "R")
        + "<EOR>\r\n";
    log += field("CALL", "W1AW") + field("QSO_DATE", "20261102") + field("TIME_ON", "2300") + field("BAND", "40m")
        + field("MODE", "SSB") + field("QSL_SENT", "N") + "<EOR>\r\n";
    // TIME_ON comes before QSO_DATE here, and this QSO is earlier on the same date than the one
    // before it.
    log += field("CALL", "W1AW") + field("TIME_ON", "0100") + field("QSO_DATE", "20261102") + field("BAND", "80m")
        + field("MODE", "SSB") + field("QSL_SENT", "N") + "<EOR>\r\n";
    // No "<EOR>" follows, so the file ends inside this record.
    log += field("CALL", "DL2ZZZ") + field("QSO_DATE", "20261116") + field("BAND", "20m");
    return log;
}

struct ListedRun
{
    const char *name;
    QStringList options;
};

// Lets gtest print a parameter by its name rather than as raw bytes.
void PrintTo(const ListedRun &c, std::ostream *os)
{
    *os << c.name;
}

class ListAsWritten : public Sending, public ::testing::WithParamInterface<ListedRun>
{ };

// Keeps only the lines holding "warning:", in their order, so that other output on standard error
// cannot make the two runs differ.
QStringList warningsIn(const QString &err)
{
    QStringList warnings;
    for (const QString &line : err.split(u'\n')) {
        if (line.contains(u"warning:"))
            warnings << line;
    }
    return warnings;
}

} // namespace

// A list reads only the fields it needs of a log; a run that writes cards
// reads the whole log. The file names, which here hold every property of a
// card, and the warnings must come out the same.
TEST_P(ListAsWritten, NamesTheFilesThatTheRunWritesWithTheSameWarnings)
{
    const QString awkward = dir.filePath(QStringLiteral("awkward.adi"));
    writeFile(awkward, awkwardLog());
    const QStringList logs{awkward,
                           copyOfLog("cloudlog.adi"),
                           copyOfLog("dxkeeper.adi"),
                           copyOfLog("hrd.adi"),
                           copyOfLog("log4om.adi"),
                           copyOfLog("n1mm-contest.adi"),
                           copyOfLog("wsjtx.adi")};
    // The name template holds every property of a card, so a difference in any of them between
    // listing and writing changes a file name.
    const QStringList options = GetParam().options
        + QStringList{QStringLiteral("--name"),
                      QStringLiteral("{num}-{call}-{station}-{date}-{band}-{mode}-{bureau}-{via}-{n}")};
    int folder = 0;
    for (const QString &log : logs) {
        SCOPED_TRACE(log.toStdString());
        const ProgramRun listed = run(options + QStringList{QStringLiteral("--list"), design, log});
        // Each log writes into its own folder, so the directory listing holds only that log's
        // cards.
        const QString out = dir.filePath(QStringLiteral("cards%1").arg(++folder));
        const ProgramRun written =
            run(options + QStringList{QStringLiteral("-q"), QStringLiteral("-o"), out, design, log});
        ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
        ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
        QStringList names;
        // Index 4 is the file-name column; sorting matches the directory listing, which is sorted
        // by name.
        for (const QString &line : listed.out.split(u'\n', Qt::SkipEmptyParts))
            names << line.section(u'\t', 4, 4);
        names.sort();
        EXPECT_EQ(names, QDir(out).entryList(QDir::Files, QDir::Name));
        EXPECT_EQ(warningsIn(listed.err), warningsIn(written.err));
    }
}

// Four option sets, from no filter at all to pending, requested, per-card count, default route,
// band, mode and date filters.
INSTANTIATE_TEST_SUITE_P(
    Table, ListAsWritten,
    ::testing::Values(ListedRun{"every QSO", {}},
                      ListedRun{"pending, for the bureau in its order",
                                {"--pending", "--via", "B", "--sort", "bureau", "--include-no-bureau"}},
                      ListedRun{"two per card, direct unless named, in a submode",
                                {"--per-card", "2", "--default-via", "D", "--mode", "USB"}},
                      ListedRun{"requested, by band, mode and date",
                                {"--requested", "--band", "20M", "--mode", "SSB", "--from", "2026-11-01"}}));
