#include "QsoFixture.h"

#include "core/MacroResolver.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Two QSOs with the same station, the second without a NAME.
const QList<QsoRecord> kRows = {
    qso({{"CALL", "EA8/DL1ABC"},
         {"QSO_DATE", "20261212"},
         {"TIME_ON", "1820"},
         {"BAND", "20m"},
         {"MODE", "SSB"},
         {"RST_SENT", "59"},
         {"NAME", "Ann"},
         {"APP_N1MM_ID", "x1"}}),
    qso({{"CALL", "EA8/DL1ABC"},
         {"QSO_DATE", "20270103"},
         {"TIME_ON", "070512"},
         {"BAND", "40m"},
         {"MODE", "CW"},
         {"RST_SENT", "599"}}),
};

struct MergedCase
{
    const char *text;
    std::optional<const char *> expected; // none: the text is not drawn
};

void PrintTo(const MergedCase &c, std::ostream *os)
{
    *os << '\'' << c.text << '\'';
}

class MergedCard : public ::testing::TestWithParam<MergedCase>
{ };

} // namespace

// The card's QSL number is 17; the report table holds $$MYNAME, $$NAME and
// $$OP ("Op $$OP : Bob" keeps its blank).
TEST_P(MergedCard, ResolvesRowsDerivedValuesAndTheTable)
{
    const QStringList names{"$$MYNAME", "$$NAME", "$$OP ", "$$NAME"};
    const QStringList values{"Bob", "from the report", "op", "second entry"};
    const MacroResolver resolver(names, values, QStringLiteral("17"), kRows);
    const std::optional<QString> resolved = resolver.resolve(QString::fromUtf8(GetParam().text));
    ASSERT_EQ(resolved.has_value(), GetParam().expected.has_value()) << resolved.value_or("(not drawn)").toStdString();
    if (resolved) {
        EXPECT_EQ(*resolved, QString::fromUtf8(*GetParam().expected));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MergedCard,
    ::testing::Values(MergedCase{"To $$CALL", "To EA8/DL1ABC"},
                      MergedCase{"$$CALL.1 $$CALL.2", "EA8/DL1ABC EA8/DL1ABC"},
                      MergedCase{"$$RST_SENT.2 / $$RST_SENT", "599 / 59"},
                      MergedCase{"$$DATE $$UTC", "2026-12-12 18:20"}, MergedCase{"$$DAY $$MON $$YEAR", "12 DEC 2026"},
                      MergedCase{"$$DATE.2 $$UTC.2 $$DAY.2 $$MON.2 $$YEAR.2", "2027-01-03 07:05 03 JAN 2027"},
                      MergedCase{"No. $$NUM, $$QSOS QSOs", "No. 17, 2 QSOs"}, MergedCase{"$$BAND.1$$BAND.2", "20m40m"},
                      MergedCase{"$$APP_N1MM_ID", "x1"},
                      // Every QSO of the card as an ADIF record, for a QR code.
                      MergedCase{"$$ADIF",
                                 "<CALL:10>EA8/DL1ABC<QSO_DATE:8>20261212<TIME_ON:4>1820<BAND:3>20m"
                                 "<MODE:3>SSB<RST_SENT:2>59<EOR><CALL:10>EA8/DL1ABC<QSO_DATE:8>20270103"
                                 "<TIME_ON:6>070512<BAND:3>40m<MODE:2>CW<RST_SENT:3>599<EOR>"},
                      // The log's value comes before the table, whose names are matched
                      // as they stand; a name that neither has is empty.
                      MergedCase{"$$NAME|$$NAME.2", "Ann|"}, MergedCase{"$$MYNAME says hi", "Bob says hi"},
                      MergedCase{"[$$QSL_VIA][$$QSL_VIA.2]", "[][]"}, MergedCase{"[$$MYNAM]", "[]"},
                      // A name is read as far as it goes: $$CALLSIGN is not $$CALL.
                      MergedCase{"[$$CALLSIGN]", "[]"},
                      // A table name longer than the field-like part still wins.
                      MergedCase{"by $$OP here", "by ophere"},
                      // Punctuation after a name is text; ".0" is no row.
                      MergedCase{"Tnx $$CALL.", "Tnx EA8/DL1ABC."}, MergedCase{"$$CALL.0", "EA8/DL1ABC.0"},
                      MergedCase{"$$NUM.2", "17.2"},
                      // Letter case counts; a name runs into no lower-case letter.
                      MergedCase{"$$call $$Call $$CALLé", "$$call $$Call $$CALLé"},
                      // Rows beyond the card's two QSOs: the whole text is not drawn.
                      MergedCase{"$$CALL.3", std::nullopt}, MergedCase{"Also $$RST_SENT.2 and $$DATE.3", std::nullopt},
                      MergedCase{"$$CALL.20", std::nullopt}, MergedCase{"$$MYNAME.3", std::nullopt},
                      MergedCase{"$$CALL.99999999999999999999", std::nullopt}));

TEST(MergedCard, WithoutRowsADesignResolvesOnlyTheNumberAndTheTable)
{
    const MacroResolver plain(QStringList{"$$NAME"}, QStringList{"Ann"}, QStringLiteral("5"));
    EXPECT_EQ(plain.resolve(QStringLiteral("$$NAME $$CALL.3 $$NUM $$QSOS")), QStringLiteral("Ann $$CALL.3 5 $$QSOS"));
}

TEST(MergedCard, AdifCountsBytesOfUtf8AndLeavesOutEmptyFields)
{
    const MacroResolver resolver(QStringList(), QStringList(), QString(),
                                 {qso({{"CALL", "ØZ1ÆØ"}, {"BAND", ""}, {"MODE", "MFSK"}, {"SUBMODE", "FT4"}})},
                                 FieldStyle{FieldStyle::DateFormat::DayMonthName, true});
    // Ø and Æ take two bytes each; the call is as logged, whatever the style.
    EXPECT_EQ(resolver.resolve(QStringLiteral("$$ADIF")),
              QString::fromUtf8("<CALL:8>ØZ1ÆØ<MODE:4>MFSK<SUBMODE:3>FT4<EOR>"));
}

TEST(MergedCard, TheTableFillsAFieldThatTheQsoLacks)
{
    const MacroResolver resolver(QStringList{"$$NAME"}, QStringList{"OM"}, QString(), {qso({{"CALL", "K1ABC"}})});
    EXPECT_EQ(resolver.resolve(QStringLiteral("Dear $$NAME")), QStringLiteral("Dear OM"));
}

TEST(MergedCard, AMalformedDateOrTimeGivesEmptyDerivedValuesButKeepsTheField)
{
    const MacroResolver resolver({}, {}, QString(),
                                 {qso({{"CALL", "K1ABC"}, {"QSO_DATE", "20261312"}, {"TIME_ON", "25"}})});
    EXPECT_EQ(resolver.resolve(QStringLiteral("[$$DATE][$$MON][$$UTC][$$QSO_DATE][$$TIME_ON]")),
              QStringLiteral("[][][][20261312][25]"));
}

namespace {

struct RowCase
{
    const char *text;
    qsizetype row;
};

void PrintTo(const RowCase &c, std::ostream *os)
{
    *os << '\'' << c.text << '\'';
}

class HighestRow : public ::testing::TestWithParam<RowCase>
{ };

} // namespace

TEST_P(HighestRow, IsTheLargestRowTheTextNames)
{
    EXPECT_EQ(MacroResolver::highestRow(QString::fromUtf8(GetParam().text), QStringList{"$$MY CALL.9"}),
              GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Table, HighestRow,
                         ::testing::Values(RowCase{"Thanks", 0}, RowCase{"No. $$NUM", 0}, RowCase{"$$QSOS QSOs", 0},
                                           RowCase{"$$CALL", 1}, RowCase{"$$MYNAME", 1}, RowCase{"$$CALL.1", 1},
                                           RowCase{"$$RST_SENT.3 $$UTC.2", 3}, RowCase{"$$DATE.12", 12},
                                           RowCase{"$$CALL.0", 1}, RowCase{"$$call.5", 0},
                                           // The table's longer name wins there, so it names no row.
                                           RowCase{"$$MY CALL.9", 0}));

// Texts made of the pieces that macros are made of, in every order: the
// resolver never fails, and it leaves a text off the card exactly when the
// text names a row the card does not have.
TEST(MergedCard, ARowBeyondTheCardIsFoundWhereverItStands)
{
    const QStringList pieces{"$$", "$", "CALL",        "NUM", "QSOS", "DATE", ".", "2",
                             "3",  "0", "99999999999", "_",   "a",    " ",    "é", "\U0001F600"};
    QRandomGenerator random(8);
    for (int i = 0; i < 5000; ++i) {
        QString text;
        for (int n = random.bounded(12); n >= 0; --n)
            text += pieces.at(random.bounded(pieces.size()));
        const std::optional<QString> resolved = MacroResolver({}, {}, QStringLiteral("1"), kRows).resolve(text);
        EXPECT_EQ(resolved.has_value(), MacroResolver::highestRow(text, {}) <= kRows.size()) << text.toStdString();
        EXPECT_EQ(MacroResolver({}, {}, QString()).resolve(text).has_value(), true);
    }
}
