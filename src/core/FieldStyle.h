#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// How a design prints the fields of its QSOs: the form of $$DATE and
// whether calls are written with a slashed zero (Ø). Stored in the design
// file only when it differs from the default.
struct FieldStyle
{
    enum class DateFormat : quint8 {
        Iso = 0, // 2026-12-12
        DayMonthYearDots = 1, // 12.12.2026
        DayMonthYearSlashes = 2, // 12/12/2026, day first
        MonthDayYearSlashes = 3, // 12/12/2026, month first
        DayMonthName = 4, // 12 DEC 2026
    };
    static constexpr quint8 kLastDateFormat = 4;

    DateFormat dateFormat = DateFormat::Iso;
    bool slashedZero = false;

    bool isDefault() const { return *this == FieldStyle(); }

    // date written in this style's form.
    QString formatDate(const QDate &date) const;
    // A call as printed: with every 0 written Ø when slashedZero is on.
    QString formatCall(const QString &call) const;

    // Whether an ADIF field holds a call, so slashedZero applies to it.
    static bool isCallField(QStringView name);
    // The last day of 2026 in that form ("31.12.2026"), for menus: a day
    // above 12 tells day-first from month-first.
    static QString example(DateFormat format);

    friend bool operator==(const FieldStyle &, const FieldStyle &) = default;
};

// The month as hams write it: "JAN" ... "DEC"; empty outside 1 to 12.
QString monthAbbreviation(int month);
