#include "QsoFixture.h"

#include "core/FieldStyle.h"
#include "core/MacroResolver.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Format = FieldStyle::DateFormat;

// Two QSOs as loggers write them: an FT4 QSO logged as MFSK/FT4 with a
// frequency and a manager, whose card has come; an SSB QSO with only a band.
const QList<QsoRecord> kRows = {
    qso({{"CALL", "DL0ABC"},
         {"QSO_DATE", "20261212"},
         {"TIME_ON", "1820"},
         {"BAND", "20m"},
         {"FREQ", "14.0805"},
         {"MODE", "MFSK"},
         {"SUBMODE", "FT4"},
         {"QSL_RCVD", "Y"},
         {"QSL_VIA", "W0XYZ"},
         {"OPERATOR", "DL10OP"}}),
    qso({{"CALL", "K1ABC"},
         {"QSO_DATE", "20270103"},
         {"TIME_ON", "0705"},
         {"BAND", "40m"},
         {"MODE", "SSB"},
         {"SUBMODE", ""},
         {"QSL_RCVD", "N"}}),
};

struct FieldCase
{
    const char *text;
    FieldStyle style;
    std::optional<const char *> expected; // none: the text is not drawn
};

void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << '\'' << c.text << "' date format " << static_cast<int>(c.style.dateFormat) << " slashed "
        << c.style.slashedZero;
}

class HamFields : public ::testing::TestWithParam<FieldCase>
{ };

constexpr FieldStyle kDefault;
constexpr FieldStyle kSlashed{Format::Iso, true};

} // namespace

TEST_P(HamFields, PrintAsHamsWriteThem)
{
    const MacroResolver resolver(QStringList{"$$MYQTH"}, QStringList{"Berlin"}, QStringLiteral("7"), kRows,
                                 GetParam().style);
    const std::optional<QString> resolved = resolver.resolve(QString::fromUtf8(GetParam().text));
    ASSERT_EQ(resolved.has_value(), GetParam().expected.has_value()) << resolved.value_or("(not drawn)").toStdString();
    if (resolved) {
        EXPECT_EQ(*resolved, QString::fromUtf8(*GetParam().expected));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HamFields,
    ::testing::Values(
        // The mode as written: SUBMODE when it has a value, else MODE.
        FieldCase{"$$QSLMODE / $$QSLMODE.2", kDefault, "FT4 / SSB"},
        FieldCase{"$$MODE $$SUBMODE", kDefault, "MFSK FT4"},
        // The frequency as logged, the band when there is none.
        FieldCase{"$$MHZ / $$MHZ.2", kDefault, "14.0805 / 40m"},
        // PSE or TNX from QSL_RCVD.
        FieldCase{"$$PSE_TNX $$PSE_TNX.2", kDefault, "TNX PSE"},
        // $$DATE in each format; $$DAY, $$MON and $$YEAR stay as they are.
        FieldCase{"$$DATE $$DATE.2", kDefault, "2026-12-12 2027-01-03"},
        FieldCase{"$$DATE $$DATE.2", FieldStyle{Format::DayMonthYearDots, false}, "12.12.2026 03.01.2027"},
        FieldCase{"$$DATE $$DATE.2", FieldStyle{Format::DayMonthYearSlashes, false}, "12/12/2026 03/01/2027"},
        FieldCase{"$$DATE $$DATE.2", FieldStyle{Format::MonthDayYearSlashes, false}, "12/12/2026 01/03/2027"},
        FieldCase{"$$DATE $$DATE.2", FieldStyle{Format::DayMonthName, false}, "12 DEC 2026 03 JAN 2027"},
        FieldCase{"$$DAY.2 $$MON.2 $$YEAR.2", FieldStyle{Format::DayMonthYearDots, false}, "03 JAN 2027"},
        // Slashed zeros in the fields that hold calls, never in other values.
        FieldCase{"$$CALL $$OPERATOR $$QSL_VIA $$FREQ $$DATE", kSlashed, "DLØABC DL1ØOP WØXYZ 14.0805 2026-12-12"},
        FieldCase{"$$CALL $$OPERATOR", kDefault, "DL0ABC DL10OP"},
        FieldCase{"Tnx 0 QRM $$MYQTH", kSlashed, "Tnx 0 QRM Berlin"},
        // Optional parts: left out when every macro in them is empty.
        FieldCase{"To $$CALL$${ via $$QSL_VIA}", kDefault, "To DL0ABC via W0XYZ"},
        FieldCase{"To $$CALL.2$${ via $$QSL_VIA.2}!", kDefault, "To K1ABC!"},
        FieldCase{"$${[$$SUBMODE.2 $$QSL_VIA.2]}|$${[$$SUBMODE $$QSL_VIA.2]}", kDefault, "|[FT4 ]"},
        // A row the card does not have counts as empty there, and only there.
        FieldCase{"$$CALL$${, $$CALL.3}", kDefault, "DL0ABC"},
        FieldCase{"$$CALL.3$${, $$CALL}", kDefault, std::nullopt},
        // Parts without macros, and a part never closed, stay as they stand.
        FieldCase{"Price $${5} $${", kDefault, "Price $${5} $${"},
        FieldCase{"$${via $$QSL_VIA", kDefault, "$${via W0XYZ"}, FieldCase{"$${$$CALL}}", kDefault, "DL0ABC}"},
        FieldCase{"$${$$NUM} $${$$MYQTH}", kDefault, "7 Berlin"}));

// A table name that begins with "$${" keeps the meaning it had.
TEST(HamFields, ATableNameBeginningWithABraceWins)
{
    const MacroResolver resolver(QStringList{"$${X}"}, QStringList{"table"}, QString(), kRows);
    EXPECT_EQ(resolver.resolve(QStringLiteral("$${X} $${Y $$QSL_VIA.2}")), QStringLiteral("table "));
}

TEST(HamFields, RowsInsideOptionalPartsCountTowardTheCard)
{
    EXPECT_EQ(MacroResolver::highestRow(QStringLiteral("$$CALL$${ and $$CALL.4}"), {}), 4);
}

TEST(FieldStyle, TheDefaultIsIsoWithoutSlashedZeros)
{
    EXPECT_TRUE(FieldStyle().isDefault());
    EXPECT_FALSE(kSlashed.isDefault());
    EXPECT_FALSE((FieldStyle{Format::DayMonthName, false}.isDefault()));
    EXPECT_EQ(FieldStyle::example(Format::MonthDayYearSlashes), QStringLiteral("12/31/2026"));
}
