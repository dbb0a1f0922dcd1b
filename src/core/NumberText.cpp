/*
 * Reads the number at the start of a text and formats integers. leadingNumber skips blanks, reads
 * a sign, integer digits and a fraction. With an exponent it computes the value in long double and
 * clamps it through saturate. Without one it uses the exactly accumulated magnitude, clamped to
 * the qint64 range.
 */
#include "core/NumberText.h"

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// NaN reads as 0. The limits are compared as long double, so a value equal to the converted
// maximum clamps instead of overflowing the cast.
qint64 saturate(long double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<long double>(kMax))
        return kMax;
    if (value <= static_cast<long double>(kMin))
        return kMin;
    return static_cast<qint64>(value); // truncates toward zero
}

} // namespace

qint64 leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    // Integer digits, accumulated exactly with saturation.
    quint64 magnitude = 0;
    bool overflow = false;
    const qsizetype intStart = i;
    while (i < n && isDigit(text[i])) {
        const quint64 digit = text[i].unicode() - u'0';
        // Tests that magnitude * 10 + digit fits before computing it. After overflow the magnitude
        // stays frozen, but the digits are still consumed.
        if (magnitude > (std::numeric_limits<quint64>::max() - digit) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + digit;
        ++i;
    }
    const qsizetype intDigits = i - intStart;

    // Fraction digits matter only when an exponent follows.
    qsizetype fracStart = i, fracDigits = 0;
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        while (j < n && isDigit(text[j]))
            ++j;
        fracStart = i + 1;
        fracDigits = j - fracStart;
        // A '.' with no digits on either side is not consumed, and the check below returns 0.
        if (intDigits > 0 || fracDigits > 0)
            i = j;
    }
    if (intDigits == 0 && fracDigits == 0)
        return 0;

    // An exponent needs at least one digit after 'e' and its optional sign.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            expNegative = text[j] == u'-';
            ++j;
        }
        if (j < n && isDigit(text[j])) {
            long exponent = 0;
            while (j < n && isDigit(text[j])) {
                // Exponent digits beyond this bound are consumed but ignored. Such an exponent
                // already makes pow give 0 or infinity, which saturate turns into 0 or a limit.
                if (exponent < 100000)
                    exponent = exponent * 10 + (text[j].unicode() - u'0');
                ++j;
            }
            if (expNegative)
                exponent = -exponent;
            long double mantissa = 0;
            for (qsizetype k = intStart; k < intStart + intDigits; ++k)
                mantissa = mantissa * 10 + (text[k].unicode() - u'0');
            long double scale = 1;
            for (qsizetype k = fracStart; k < fracStart + fracDigits; ++k) {
                scale /= 10;
                mantissa += scale * (text[k].unicode() - u'0');
            }
            // "1.5e2": mantissa 1, plus 0.5 from the fraction, gives 1.5; times 10^2 gives 150.
            long double value = mantissa * std::pow(10.0L, static_cast<long double>(exponent));
            return saturate(negative ? -value : value);
        }
    }

    // Without an exponent the fraction is simply dropped: "-12.9" has magnitude 12 and returns
    // -12.
    if (overflow || magnitude > static_cast<quint64>(kMax))
        return negative ? kMin : kMax;
    const qint64 value = static_cast<qint64>(magnitude);
    return negative ? -value : value;
}

QString numberText(qint64 value)
{
    return QString::number(value);
}
