/*
 * Reads ADIF QSO_DATE and TIME_ON values into QDate and QTime, and builds a fixed-width text key
 * from the same two fields for sorting. Each reader checks the length and that every character is
 * a digit before converting, so any other text gives an invalid result.
 */
#include "core/log/QsoDateTime.h"

namespace {

bool allDigits(QStringView text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QDate adifDate(QStringView text)
{
    // The digit check keeps toInt() from accepting signs or blanks. Digits that name no real day,
    // such as "20261340", still reach the QDate constructor, which returns an invalid date for
    // month 13.
    if (text.size() != 8 || !allDigits(text))
        return QDate();
    return QDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
}

QDate qsoDate(const QsoRecord &record)
{
    return adifDate(record.value(QLatin1StringView("QSO_DATE")).trimmed());
}

QTime qsoTimeOn(const QsoRecord &record)
{
    const QString text = record.value(QLatin1StringView("TIME_ON")).trimmed();
    // Only four- or six-digit times are read. Hours or minutes out of range, as in "2460", yield
    // an invalid QTime from its constructor.
    if ((text.size() != 4 && text.size() != 6) || !allDigits(text))
        return QTime();
    const int seconds = text.size() == 6 ? text.mid(4, 2).toInt() : 0;
    return QTime(text.left(2).toInt(), text.mid(2, 2).toInt(), seconds);
}

QString qsoSortKey(const QsoRecord &record)
{
    // Dates are compared as written (YYYYMMDD sorts as text); times are
    // padded so that HHMM and HHMMSS compare alike.
    const QString date = record.value(QLatin1StringView("QSO_DATE")).trimmed();
    const QString time = record.value(QLatin1StringView("TIME_ON")).trimmed();
    // Padding with truncation gives each part a fixed width. "1820" becomes "182000", a missing
    // date becomes "00000000" and sorts first, and a longer text is cut to 8 or 6 characters.
    return date.leftJustified(8, u'0', true) + time.leftJustified(6, u'0', true);
}
