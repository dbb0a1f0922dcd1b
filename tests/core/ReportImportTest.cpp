/*
 * Tests the two steps of importing a report. reportLines splits text into lines at every carriage
 * return and line feed, dropping empty lines and lines of one character. CardDesign::importReport
 * turns the remaining $$ lines into the macro table. Table cases drive both through parameterised
 * tests, with PrintTo giving each case its label in the output. Two more tests import twice, to
 * show that the second import replaces the table and leaves $$NUM resolvable.
 */
#include "core/CardDesign.h"
#include "core/ReportImport.h"

#include <gtest/gtest.h>

namespace {

// One split case: label names it in test output, text is the input and lines is the expected
// result.
struct SplitCase
{
    const char *label;
    QString text;
    QStringList lines;
};

void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.label;
}

class ReportLines : public ::testing::TestWithParam<SplitCase>
{ };

} // namespace

TEST_P(ReportLines, SplitsAtEveryCarriageReturnAndLineFeed)
{
    EXPECT_EQ(reportLines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReportLines,
    ::testing::Values(
        SplitCase{"CrLf", "$$NAME: Ann\r\n$$QTH: Oslo\r\n", {"$$NAME: Ann", "$$QTH: Oslo"}},
        SplitCase{"LfWithoutEndAtTheEnd", "$$NAME: Ann\n$$QTH: Oslo", {"$$NAME: Ann", "$$QTH: Oslo"}},
        SplitCase{"CrOnly", "ab\rcd\r", {"ab", "cd"}}, SplitCase{"LfCr", "ab\n\rcd", {"ab", "cd"}},
        SplitCase{"Mixture", "ab\r\ncd\nef\rgh\n\n\r\r\nij", {"ab", "cd", "ef", "gh", "ij"}},
        SplitCase{"HeadingAndBlankLine", "Report for today\r\n\r\n$$NAME: Ann", {"Report for today", "$$NAME: Ann"}},
        // Tabs and other control characters stay in the line.
        SplitCase{"Tabs", "$$NAME:\tAnn\t", {"$$NAME:\tAnn\t"}},
        SplitCase{"ControlCharacters",
                  QStringLiteral("a\x01") + QChar(0) + "b\x0c",
                  {QStringLiteral("a\x01") + QChar(0) + "b\x0c"}},
        // Lines of fewer than two characters never reach AddMacro.
        SplitCase{"ShortLines", "a\nbc\n\nd\r\n", {"bc"}}, SplitCase{"OneCharacterAtTheEnd", "ab\nc", {"ab"}},
        SplitCase{"Empty", "", {}}, SplitCase{"OnlyLineEnds", "\r\n\r\n\n\r", {}},
        SplitCase{"BlanksCount", "  \n x", {"  ", " x"}}));

namespace {

// One import case: the expected macroName and macroString lists, element by element, after
// importing report.
struct ImportCase
{
    const char *label;
    QString report;
    QStringList names;
    QStringList values;
};

void PrintTo(const ImportCase &c, std::ostream *os)
{
    *os << c.label;
}

class ImportReport : public ::testing::TestWithParam<ImportCase>
{ };

} // namespace

// The $$OLD macro added first must be gone afterwards, so a passing case shows that the table is
// replaced, not extended.
TEST_P(ImportReport, ReplacesTheWholeMacroTable)
{
    CardDesign design;
    design.AddMacro(QStringLiteral("$$OLD: earlier import"));
    design.importReport(GetParam().report);
    EXPECT_EQ(design.macroName, GetParam().names);
    EXPECT_EQ(design.macroString, GetParam().values);
}

// Names are upper-cased and duplicates are kept in report order: $$b and $$B both become $$B, in
// two separate entries.
INSTANTIATE_TEST_SUITE_P(
    Table, ImportReport,
    ::testing::Values(ImportCase{"CrLf", "$$NAME: Ann\r\n$$QTH: Oslo\r\n", {"$$NAME", "$$QTH"}, {"Ann", "Oslo"}},
                      ImportCase{"Lf", "$$NAME: Ann\n$$QTH: Oslo", {"$$NAME", "$$QTH"}, {"Ann", "Oslo"}},
                      ImportCase{"HeadingIgnored", "Report for today\r\n\r\n$$NAME: Ann", {"$$NAME"}, {"Ann"}},
                      ImportCase{"TabsTrimmed", "$$NAME:\tAnn\t", {"$$NAME"}, {"Ann"}},
                      ImportCase{
                          "ReportOrderKept", "$$b: 22\r$$a: 11\n$$B: 33", {"$$B", "$$A", "$$B"}, {"22", "11", "33"}},
                      // A report without macro lines, or an empty one, empties the table.
                      ImportCase{"NoMacroLines", "Hello\r\nWorld", {}, {}}, ImportCase{"Empty", "", {}, {}}));

TEST(ImportReportTwice, KeepsOnlyTheSecondReport)
{
    CardDesign design;
    design.importReport(QStringLiteral("$$NAME: Ann\n$$QTH: Oslo"));
    design.importReport(QStringLiteral("$$RST: 59"));
    EXPECT_EQ(design.macroName, QStringList({"$$RST"}));
    EXPECT_EQ(design.macroString, QStringList({"59"}));
}

// With an empty table, a macro of the old report stays as its own text, while $$NUM still takes
// the number passed to HandleMacro, so #$$NUM gives #5.
TEST(ImportReportTwice, AnEmptyTableStillResolvesNum)
{
    CardDesign design;
    design.importReport(QStringLiteral("$$NAME: Ann"));
    design.importReport(QStringLiteral("nothing here"));
    EXPECT_EQ(design.HandleMacro(QStringLiteral("$$NAME"), QStringLiteral("5")), QStringLiteral("$$NAME"));
    EXPECT_EQ(design.HandleMacro(QStringLiteral("#$$NUM"), QStringLiteral("5")), QStringLiteral("#5"));
}
