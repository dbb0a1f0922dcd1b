/*
 * Tests the macro table behind card texts. Macros::AddMacro turns one report line into a name and
 * a value appended to two parallel lists. Macros::HandleMacro replaces the macros in a text from
 * those lists, and fills $$NUM from the QSL number text. CardDesign wraps the same calls around
 * its macroName and macroString lists, which importReport also fills. incrementedQslText steps the
 * QSL number. Each parameterised suite pairs an input with its expected result, and its PrintTo
 * overload makes gtest name a failing case by its quoted text.
 */
#include "core/CardDesign.h"
#include "core/Macros.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One report line and the entry AddMacro should append: the expected name is the text from the
// first "$$" up to the first colon after it, in upper case, and the expected value is the rest
// after that colon, trimmed.
struct MacroLineCase
{
    const char *line;
    // The entry the line adds; none when the line is ignored.
    std::optional<std::pair<const char *, const char *>> entry;
};

// gtest finds this overload through argument-dependent lookup in the same namespace, so a failing
// case prints its line instead of the struct's bytes.
void PrintTo(const MacroLineCase &c, std::ostream *os)
{
    *os << '\'' << c.line << '\'';
}

class MacroLine : public ::testing::TestWithParam<MacroLineCase>
{ };

using Entry = std::pair<const char *, const char *>;

} // namespace

// Checks that AddMacro returns true exactly when it appends, that it appends at most one pair, and
// that the two lists keep the same length.
TEST_P(MacroLine, AddsAtMostOneEntry)
{
    QStringList names, values;
    const bool added = Macros::AddMacro(names, values, QString::fromUtf8(GetParam().line));
    const auto &entry = GetParam().entry;
    EXPECT_EQ(added, entry.has_value());
    // ASSERT rather than EXPECT, so names[0] and values[0] are read only when an entry was really
    // added.
    ASSERT_EQ(names.size(), entry ? 1 : 0);
    ASSERT_EQ(values.size(), names.size());
    if (entry) {
        EXPECT_EQ(names[0], QString::fromUtf8(entry->first));
        EXPECT_EQ(values[0], QString::fromUtf8(entry->second));
    }
}

// The ignored cases fix the value rule: after trimming, a value needs more than one character.
// Characters are counted, not UTF-16 units: "😀😀" is taken, while a single "😀", which is two units,
// is refused.
INSTANTIATE_TEST_SUITE_P(Table, MacroLine,
                         ::testing::Values(MacroLineCase{"$$name: Ann Lee", Entry{"$$NAME", "Ann Lee"}},
                                           // Blanks before the colon stay in the name; text before "$$" is dropped.
                                           MacroLineCase{"Op $$OP : Bob", Entry{"$$OP ", "Bob"}},
                                           // Further colons belong to the value.
                                           MacroLineCase{"$$TIME: 12:30", Entry{"$$TIME", "12:30"}},
                                           MacroLineCase{"$$QSL: TNX", Entry{"$$QSL", "TNX"}},
                                           MacroLineCase{"$$: OK", Entry{"$$", "OK"}},
                                           // The value is trimmed at both ends, tabs included.
                                           MacroLineCase{"$$NAME:\tAnn\t", Entry{"$$NAME", "Ann"}},
                                           MacroLineCase{"$$NAME:   Ann Lee   ", Entry{"$$NAME", "Ann Lee"}},
                                           MacroLineCase{"$$rst:59", Entry{"$$RST", "59"}},
                                           // Only the first "$$" and the first colon after it count.
                                           MacroLineCase{"a: b $$X: $$Y: z", Entry{"$$X", "$$Y: z"}},
                                           MacroLineCase{"$$QTH: Tromsø", Entry{"$$QTH", "Tromsø"}},
                                           MacroLineCase{"$$qth: x y", Entry{"$$QTH", "x y"}},
                                           MacroLineCase{"$$QSL: 😀😀", Entry{"$$QSL", "😀😀"}},
                                           // Ignored lines.
                                           MacroLineCase{"$$QSL: Y", std::nullopt}, // one-character value
                                           MacroLineCase{"$$QSL:  Y  ", std::nullopt}, // one character after trimming
                                           MacroLineCase{"$$QSL: 😀", std::nullopt}, // one character in two UTF-16 units
                                           MacroLineCase{"$$RST 59", std::nullopt}, // no colon after "$$"
                                           MacroLineCase{"RST: 59", std::nullopt}, // no "$$"
                                           MacroLineCase{"RST: $$59", std::nullopt}, // the colon stands before "$$"
                                           MacroLineCase{"$$X:", std::nullopt}, // empty value
                                           MacroLineCase{"$$X:    ", std::nullopt}, // blank value
                                           MacroLineCase{"$ $NAME: Ann", std::nullopt},
                                           MacroLineCase{"", std::nullopt}));

// A repeated name is appended, not replaced. HandleMacro uses the first matching entry, so "Bob"
// is stored but never drawn.
TEST(AddMacro, DuplicateNamesAreAppendedAndTheFirstTakesEffect)
{
    CardDesign design;
    EXPECT_TRUE(design.AddMacro(QStringLiteral("$$NAME: Ann")));
    EXPECT_TRUE(design.AddMacro(QStringLiteral("$$NAME: Bob")));
    EXPECT_EQ(design.macroName, QStringList({"$$NAME", "$$NAME"}));
    EXPECT_EQ(design.macroString, QStringList({"Ann", "Bob"}));
    // The second argument is the QSL number text for $$NUM; it is empty because no $$NUM appears
    // here.
    EXPECT_EQ(design.HandleMacro(QStringLiteral("$$NAME"), QString()), QStringLiteral("Ann"));
    EXPECT_EQ(design.HandleMacro(QStringLiteral("$$NAME, $$NAME"), QString()), QStringLiteral("Ann, Ann"));
}

namespace {

// One text to resolve, the QSL number text that $$NUM takes, and the text HandleMacro should
// return.
struct ResolveCase
{
    const char *text;
    const char *qsl;
    const char *expected;
};

void PrintTo(const ResolveCase &c, std::ostream *os)
{
    *os << '\'' << c.text << "' with QSL '" << c.qsl << '\'';
}

class HandleMacro : public ::testing::TestWithParam<ResolveCase>
{ };

} // namespace

// The table ('$$NAME', 'Ann'), ('$$QTH', 'Oslo').
TEST_P(HandleMacro, ReplacesEveryMacroLeftToRight)
{
    // Names are matched case-sensitively and as stored, so "$$name" in a text finds nothing in
    // this table.
    const QStringList names{"$$NAME", "$$QTH"};
    const QStringList values{"Ann", "Oslo"};
    EXPECT_EQ(Macros::HandleMacro(QString::fromUtf8(GetParam().text), names, values, QString::fromUtf8(GetParam().qsl)),
              QString::fromUtf8(GetParam().expected));
}

// Matching scans left to right. "$$$NAME" gives "$Ann" because the first "$$" starts no known name
// and is kept as text, then "$$NAME" matches one character later. An empty QSL text turns $$NUM
// into nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, HandleMacro,
    ::testing::Values(ResolveCase{"Hello $$NAME", "", "Hello Ann"}, ResolveCase{"$$NAME in $$QTH", "", "Ann in Oslo"},
                      ResolveCase{"$$QTH, $$NAME", "", "Oslo, Ann"},
                      ResolveCase{"$$name", "", "$$name"}, // letter case counts
                      ResolveCase{"$$NAME and $$NAME", "", "Ann and Ann"},
                      ResolveCase{"No. $$NUM for $$NAME", "42", "No. 42 for Ann"}, ResolveCase{"No. $$NUM", "", "No. "},
                      ResolveCase{"$$NUM/$$NUM", "7", "7/7"},
                      ResolveCase{"$$NUM", "007", "007"}, // the field's text exactly as typed
                      ResolveCase{"$$num", "7", "$$num"}, ResolveCase{"No macro here", "7", "No macro here"},
                      ResolveCase{"", "7", ""},
                      // Macros run into each other and into plain text.
                      ResolveCase{"$$NAME$$QTH$$NUM", "3", "AnnOslo3"}, ResolveCase{"$$NAMEs", "", "Anns"},
                      // A "$" before a macro stays; an unknown name stays as typed.
                      ResolveCase{"$$$NAME", "", "$Ann"}, ResolveCase{"$$CALL $$NAME", "", "$$CALL Ann"},
                      ResolveCase{"$$", "", "$$"}, ResolveCase{"$$QTH", "", "Oslo"}));

// After a replacement the scan continues past the inserted value. The "$$B" and "$$NUM" inside
// $$A's value therefore stay literal; they are not expanded a second time.
TEST(HandleMacroTable, InsertedValuesAreNotResolvedAgain)
{
    const QStringList names{"$$A", "$$B"};
    const QStringList values{"$$B $$NUM", "bee"};
    EXPECT_EQ(Macros::HandleMacro(QStringLiteral("$$A|$$B"), names, values, QStringLiteral("5")),
              QStringLiteral("$$B $$NUM|bee"));
}

// At each place the longest matching name wins, in either table order. "$$NAMES" matches "$$NAME"
// and leaves "S" as text, giving "AnnS".
TEST(HandleMacroTable, TheLongestNameAtEachPlaceWinsWhateverTheTableOrder)
{
    for (const auto &[names, values] : {std::pair{QStringList{"$$NAM", "$$NAME"}, QStringList{"X", "Ann"}},
                                        std::pair{QStringList{"$$NAME", "$$NAM"}, QStringList{"Ann", "X"}}}) {
        EXPECT_EQ(Macros::HandleMacro(QStringLiteral("$$NAME / $$NAM / $$NAMES"), names, values, QString()),
                  QStringLiteral("Ann / X / AnnS"));
    }
}

// A table entry named "$$" matches the "$$" prefix of any macro, so "$$NAME" becomes "OK" followed
// by "NAME". $$NUM still takes the QSL number, so it is resolved before the table is consulted.
TEST(HandleMacroTable, AnEntryNamedDollarDollarMatchesEveryMacroButNum)
{
    CardDesign design;
    ASSERT_TRUE(design.AddMacro(QStringLiteral("$$: OK")));
    EXPECT_EQ(design.HandleMacro(QStringLiteral("Hi $$NAME"), QString()), QStringLiteral("Hi OKNAME"));
    EXPECT_EQ(design.HandleMacro(QStringLiteral("No. $$NUM"), QStringLiteral("3")), QStringLiteral("No. 3"));
    EXPECT_EQ(design.HandleMacro(QStringLiteral("no dollars"), QString()), QStringLiteral("no dollars"));
}

// $$NUM always takes the QSL text, even when that text is empty; a table entry with the same name
// is never used.
TEST(HandleMacroTable, AnEntryNamedNumNeverTakesEffect)
{
    CardDesign design;
    ASSERT_TRUE(design.AddMacro(QStringLiteral("$$NUM: 99")));
    EXPECT_EQ(design.HandleMacro(QStringLiteral("$$NUM"), QStringLiteral("5")), QStringLiteral("5"));
    EXPECT_EQ(design.HandleMacro(QStringLiteral("$$NUM"), QString()), QString());
}

// The stored name "$$OP " includes the trailing blank. Only text with that blank matches, and the
// blank is consumed: "by $$OP here" becomes "by Bobhere", while "by $$OP" at the end of the text
// stays as typed.
TEST(HandleMacroTable, ABlankBeforeTheColonStaysPartOfTheName)
{
    CardDesign design;
    ASSERT_TRUE(design.AddMacro(QStringLiteral("Op $$OP : Bob")));
    EXPECT_EQ(design.HandleMacro(QStringLiteral("by $$OP"), QString()), QStringLiteral("by $$OP"));
    EXPECT_EQ(design.HandleMacro(QStringLiteral("by $$OP here"), QString()), QStringLiteral("by Bobhere"));
}

// Names are paired with values only up to the shorter list's length, so "$$B" has no value and
// stays as typed, while "$$A" still resolves.
TEST(HandleMacroTable, ListsOfUnequalLengthAreReadOnlyAsFarAsBothGo)
{
    const QStringList names{"$$A", "$$B"};
    const QStringList values{"aa"};
    EXPECT_EQ(Macros::HandleMacro(QStringLiteral("$$B"), names, values, QString()), QStringLiteral("$$B"));
    EXPECT_EQ(Macros::HandleMacro(QStringLiteral("$$A"), names, values, QString()), QStringLiteral("aa"));
}

// HandleMacro returns a new string and leaves the text object's stored text unchanged;
// importReport puts the report line's entry into the table.
TEST(HandleMacroTable, TheStoredTextIsNotChanged)
{
    CardDesign design;
    design.addTextObject();
    design.textObjects[0].text = QStringLiteral("$$NAME $$NUM");
    design.importReport(QStringLiteral("$$NAME: Ann"));
    EXPECT_EQ(design.HandleMacro(design.textObjects[0].text, QStringLiteral("1")), QStringLiteral("Ann 1"));
    EXPECT_EQ(design.textObjects[0].text, QStringLiteral("$$NAME $$NUM"));
}

namespace {

struct IncrementCase
{
    const char *before;
    const char *after;
};

void PrintTo(const IncrementCase &c, std::ostream *os)
{
    *os << '\'' << c.before << '\'';
}

class Increment : public ::testing::TestWithParam<IncrementCase>
{ };

} // namespace

// The expected values follow one rule: read the leading number the way leadingNumber does, add
// one, and write plain digits. "007" becomes 8, "abc" reads as 0 and becomes 1, "12abc" becomes
// 13.
TEST_P(Increment, StepsTheQslNumberByOne)
{
    EXPECT_EQ(Macros::incrementedQslText(QString::fromUtf8(GetParam().before)), QString::fromUtf8(GetParam().after));
}

// The last two cases pin saturation: the qint64 maximum plus one stays at the maximum, and a
// longer number first saturates to the maximum, then stays there.
INSTANTIATE_TEST_SUITE_P(Table, Increment,
                         ::testing::Values(IncrementCase{"", "1"}, IncrementCase{"41", "42"}, IncrementCase{"007", "8"},
                                           IncrementCase{"99999999", "100000000"}, IncrementCase{"0", "1"},
                                           IncrementCase{"abc", "1"}, IncrementCase{"12abc", "13"},
                                           IncrementCase{"-1", "0"}, IncrementCase{"-5", "-4"},
                                           // The top of the range stays there instead of wrapping round.
                                           IncrementCase{"9223372036854775807", "9223372036854775807"},
                                           IncrementCase{"99999999999999999999999", "9223372036854775807"}));
