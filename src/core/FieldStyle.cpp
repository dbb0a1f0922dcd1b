/*
 * Formats a QSO's fields for printing. Dates take one of five forms, and calls have each zero
 * written Ø when the style asks for it. It also recognises the ADIF fields that hold a call.
 * formatDate and formatCall read only the style's two fields, and example builds a throwaway style
 * to show one date format.
 */
#include "core/FieldStyle.h"

#include <QLatin1StringView>

#include <array>

namespace {

const std::array<QLatin1StringView, 12> kMonths = {
    QLatin1StringView("JAN"), QLatin1StringView("FEB"), QLatin1StringView("MAR"), QLatin1StringView("APR"),
    QLatin1StringView("MAY"), QLatin1StringView("JUN"), QLatin1StringView("JUL"), QLatin1StringView("AUG"),
    QLatin1StringView("SEP"), QLatin1StringView("OCT"), QLatin1StringView("NOV"), QLatin1StringView("DEC")};

// The ADIF fields that hold a call sign.
const std::array<QLatin1StringView, 7> kCallFields = {
    QLatin1StringView("CALL"),           QLatin1StringView("STATION_CALLSIGN"), QLatin1StringView("OPERATOR"),
    QLatin1StringView("OWNER_CALLSIGN"), QLatin1StringView("CONTACTED_OP"),     QLatin1StringView("EQ_CALL"),
    QLatin1StringView("QSL_VIA")};

} // namespace

QString monthAbbreviation(int month)
{
    if (month < 1 || month > 12)
        return {};
    // Month 1 maps to index 0, so 12 gives kMonths[11], "DEC".
    return QString(kMonths[static_cast<size_t>(month - 1)]);
}

QString FieldStyle::formatDate(const QDate &date) const
{
    switch (dateFormat) {
    // Iso falls through to the shared return below, which also serves any value outside the enum.
    case DateFormat::Iso: break;
    case DateFormat::DayMonthYearDots: return date.toString(QStringLiteral("dd.MM.yyyy"));
    case DateFormat::DayMonthYearSlashes: return date.toString(QStringLiteral("dd/MM/yyyy"));
    case DateFormat::MonthDayYearSlashes: return date.toString(QStringLiteral("MM/dd/yyyy"));
    case DateFormat::DayMonthName:
        // For 2026-12-31 this gives "31 " + "DEC" + " 2026", that is "31 DEC 2026".
        return date.toString(QStringLiteral("dd ")) + monthAbbreviation(date.month())
            + date.toString(QStringLiteral(" yyyy"));
    }
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString FieldStyle::formatCall(const QString &call) const
{
    if (!slashedZero)
        return call;
    QString printed = call;
    printed.replace(u'0', QChar(0x00D8)); // Ø
    return printed;
}

bool FieldStyle::isCallField(QStringView name)
{
    // The comparison is case-sensitive, so "call" is not taken as a call field.
    for (const QLatin1StringView field : kCallFields) {
        if (name == field)
            return true;
    }
    return false;
}

QString FieldStyle::example(DateFormat format)
{
    // slashedZero is off because only the date form matters here.
    return FieldStyle{format, false}.formatDate(QDate(2026, 12, 31));
}
