#include "core/sending/BureauTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString keyOf(const BureauTable &table, const char *call)
{
    return table.find(QString::fromLatin1(call)).key;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QByteArray kSmallTable = "# a comment\n"
                               "\n"
                               "D[A-R],Y[2-9]     DL    230      yes   Germany\n"
                               "  E[A-H],A[M-O]   EA    281      yes   Spain  \r\n"
                               "E[A-H]8           EA8   29       yes   Canary Islands\n"
                               "[KNW],A[A-K]      W#    291      yes   United States\n"
                               "[KNW][A-Z]4       WA4   291      yes   United States\n"
                               "[KNW]H[67]        KH6   110      yes   Hawaii\n"
                               "=KG4[A-Z][A-Z]    KG4   105      no    Guantanamo Bay\n"
                               "7O                7O    492      no    Yemen\n"
                               "X[A-I]            XE    -        yes   Mexico";

} // namespace

TEST(BureauTable, ReadsRowsAndFindsTheMostParticularBlock)
{
    const BureauTable table = BureauTable::parse(kSmallTable);
    EXPECT_TRUE(table.problems().isEmpty()) << table.problems().join(u'\n').toStdString();
    ASSERT_EQ(table.rows().size(), 9);
    const BureauRow &spain = table.rows()[1];
    EXPECT_EQ(spain.key, "EA");
    EXPECT_EQ(spain.dxcc, QList<int>({281}));
    EXPECT_EQ(spain.country, "Spain");
    EXPECT_EQ(spain.line, 4);
    EXPECT_FALSE(table.rows()[7].hasBureau);
    EXPECT_TRUE(table.rows()[8].dxcc.isEmpty()); // "-"

    const struct
    {
        const char *call;
        const char *key;
    } cases[] = {
        {"DL1ABC", "DL"},
        {"DA0X", "DL"},
        {"Y21A", "DL"},
        {"AM1X", "EA"},
        {"EA8AB", "EA8"},
        {"EA1AB", "EA"},
        {"W1AW", "W1"},
        {"AA7X", "W7"},
        {"N0AX", "W0"},
        {"K4ABC", "W4"},
        {"KC4ABC", "WA4"},
        {"KH6ABC", "KH6"},
        {"KH4ABC", "WA4"},
        {"KG4AB", "KG4"},
        {"KG4ABC", "WA4"},
        {"KG4A", "WA4"},
        {"XE1ABC", "XE"},
        {"7O2A", "7O"},
        // no block: an unallocated series, and what is not a call at all
        {"Q1ABC", ""},
        {"", ""},
        {"/DL1ABC", ""},
        {"ÄDL1", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keyOf(table, c.call), QString::fromUtf8(c.key)) << c.call;
    EXPECT_FALSE(table.find(u"Q1ABC"));
}

TEST(BureauTable, LongerThenNarrowerThenLaterBlocksWin)
{
    const BureauTable table = BureauTable::parse("A        A1    -   yes  One letter\n"
                                                 "A[A-Z]   A2    -   yes  Two letters\n"
                                                 "AB       A3    -   yes  Narrower\n"
                                                 "A[B-C]   A4    -   yes  Wider\n"
                                                 "AC       A5    -   yes  First of two\n"
                                                 "AC       A6    -   yes  Second of two\n"
                                                 "=AB1C    A7    -   yes  Whole call\n"
                                                 "AB1C     A8    -   yes  Longer prefix\n"
                                                 "A#       A#    -   no   Area\n");
    ASSERT_EQ(table.problems().size(), 1); // "A#" is no block
    EXPECT_EQ(keyOf(table, "A1B"), "A1");
    EXPECT_EQ(keyOf(table, "AZ1B"), "A2");
    EXPECT_EQ(keyOf(table, "AB2C"), "A3");
    EXPECT_EQ(keyOf(table, "AC2C"), "A6");
    EXPECT_EQ(keyOf(table, "AB1C"), "A7");
    EXPECT_EQ(keyOf(table, "AB1CD"), "A8");
}

TEST(BureauTable, TheAreaDigitFillsTheKey)
{
    const BureauTable table = BureauTable::parse("[KNW],A[A-K]  W#   291  yes  United States\n"
                                                 "V[H-N]        VK#  150  yes  Australia\n");
    EXPECT_EQ(keyOf(table, "KA9XYZ"), "W9");
    EXPECT_EQ(keyOf(table, "AB1CD"), "W1");
    EXPECT_EQ(keyOf(table, "W100AW"), "W1");
    EXPECT_EQ(keyOf(table, "VH2ABC"), "VK2");
    EXPECT_EQ(keyOf(table, "WSWL"), "W"); // no digit: the key without it
}

TEST(BureauTable, BadLinesAreReportedWithTheirNumbersAndSkipped)
{
    QByteArray text = "D[A-R]   DL   230   yes   Germany\n"
                      "D[A-R]   DL   230   yes\n" // 2: no country
                      "D[A-R   DL   230   yes   Germany\n" // 3
                      "D[R-A]  DL   230   yes   Germany\n" // 4
                      "D[]     DL   230   yes   Germany\n" // 5
                      "D,      DL   230   yes   Germany\n" // 6: an empty block
                      "D-1     DL   230   yes   Germany\n" // 7
                      "ABCDEFGHIJKLM  X  1  yes  Too long\n" // 8
                      "D       D##  230   yes   Germany\n" // 9
                      "D       D;   230   yes   Germany\n" // 10
                      "D       DL   0     yes   Germany\n" // 11
                      "D       DL   12a   yes   Germany\n" // 12
                      "D       DL   230   maybe Germany\n" // 13
                      "D       DL   230,  yes   Germany\n"; // 14
    text += "D DL 230 yes " + QByteArray(BureauTable::kMaxLineLength, 'x') + "\n"; // 15
    text += "D DL 230 yes Germ\xff\xfeny\n"; // 16
    text += "D DL 230 yes " + QByteArray(101, 'y') + "\n"; // 17
    text += "EA  EA  281  yes  Spain";
    const BureauTable table = BureauTable::parse(text);
    ASSERT_EQ(table.rows().size(), 2);
    EXPECT_EQ(table.rows()[1].line, 18);
    const QStringList problems = table.problems();
    ASSERT_EQ(problems.size(), 16) << problems.join(u'\n').toStdString();
    for (int i = 0; i < problems.size(); ++i)
        EXPECT_TRUE(problems[i].startsWith(QStringLiteral("Line %1: ").arg(i + 2))) << problems[i].toStdString();
    EXPECT_TRUE(problems[0].contains(u"five columns"));
    EXPECT_TRUE(problems[1].contains(u"unclosed"));
    EXPECT_TRUE(problems[13].contains(u"longer than 1000"));
    EXPECT_TRUE(problems[14].contains(u"UTF-8"));
}

TEST(BureauTable, ManyBadLinesAreCountedAfterTheFirstHundred)
{
    QByteArray text = "D DL 230 yes Germany\n";
    for (int i = 0; i < 250; ++i)
        text += "nonsense\n";
    const BureauTable table = BureauTable::parse(text);
    EXPECT_EQ(table.rows().size(), 1);
    ASSERT_EQ(table.problems().size(), BureauTable::kMaxProblems + 1);
    EXPECT_EQ(table.problems().last(), "150 more lines could not be read.");
}

TEST(BureauTable, TheFileIsReadWithinItsLimits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath("good.txt");
    ASSERT_TRUE(writeFile(good, "\xEF\xBB\xBF" + kSmallTable));
    BureauTable table;
    EXPECT_TRUE(BureauTable::readFile(good, table));
    EXPECT_EQ(table.rows().size(), 9);

    const QString large = dir.filePath("large.txt");
    QByteArray bytes = kSmallTable + '\n';
    bytes += QByteArray(BureauTable::kMaxFileBytes - bytes.size() + 1, '#');
    ASSERT_TRUE(writeFile(large, bytes));
    const struct
    {
        QString path;
        const char *says;
    } failures[] = {
        {large, "larger than 1024 KB"},
        {dir.filePath("missing.txt"), "no such file"},
        {dir.path(), "not a file"},
    };
    for (const auto &failure : failures) {
        BureauTable untouched = table;
        const Result result = BureauTable::readFile(failure.path, untouched);
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.message().contains(QString::fromLatin1(failure.says))) << result.message().toStdString();
        EXPECT_EQ(untouched.rows().size(), 9);
    }
    const QString comments = dir.filePath("comments.txt");
    ASSERT_TRUE(writeFile(comments, "# nothing but\n# comments\nand a bad line\n"));
    EXPECT_FALSE(BureauTable::readFile(comments, table));
}

TEST(BureauTable, AUsersFileReplacesTheShippedTable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("bureau-prefixes.txt");
    QString message;

    // none there: the shipped table
    BureauTable table = BureauTable::load(path, message);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(keyOf(table, "XE1ABC"), "XE");
    EXPECT_GT(table.rows().size(), 300);

    ASSERT_TRUE(writeFile(path, "X[A-I]  MEX  50  yes  Mexico\nbad line\n"));
    table = BureauTable::load(path, message);
    EXPECT_EQ(keyOf(table, "XE1ABC"), "MEX");
    EXPECT_EQ(keyOf(table, "DL1ABC"), "");
    EXPECT_TRUE(message.contains(u"without 1 of its lines")) << message.toStdString();

    ASSERT_TRUE(writeFile(path, "bad line\n"));
    table = BureauTable::load(path, message);
    EXPECT_EQ(keyOf(table, "XE1ABC"), "XE");
    EXPECT_TRUE(message.contains(u"holds no row")) << message.toStdString();
    EXPECT_TRUE(message.endsWith(u"The prefix table that comes with Dornvale is used.")) << message.toStdString();

    EXPECT_TRUE(BureauTable::userFilePath().endsWith(u"/bureau-prefixes.txt"));
}

TEST(BureauTable, CountriesAreFoundByNameWithoutRegardToCaseAndPunctuation)
{
    const BureauTable table = BureauTable::parse(kSmallTable);
    const BureauRow *canary = table.rowForCountry("canary  islands.");
    ASSERT_NE(canary, nullptr);
    EXPECT_EQ(canary->key, "EA8");
    EXPECT_EQ(table.rowForCountry("Fed. Rep. of Germany"), nullptr);
}
