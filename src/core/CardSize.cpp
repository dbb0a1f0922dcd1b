/*
 * Converts card sizes given in millimetres or inches into whole micrometres held inside the card
 * range, and turns a stored size back into millimetres, points, print resolution and display text.
 * Both fromMillimetres and fromInches pass through micrometres(), so any size they build passes
 * isValid(). standardFor derives a default size from a picture's pixel shape. The preset list is
 * built on the first call and then returned by reference.
 */
#include "core/CardSize.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kStandardWidthMm = 140.0;
constexpr double kStandardHeightMm = 90.0;

// A length in micrometres, kept inside the range a card may have so that no
// later arithmetic overflows (NaN gives the smallest size).
qint32 micrometres(double millimetres)
{
    const double value = std::round(millimetres * 1000.0);
    // The negated test also catches NaN, because every comparison with NaN is false.
    if (!(value >= CardSize::kMinMicrometres))
        return CardSize::kMinMicrometres;
    if (value > CardSize::kMaxMicrometres)
        return CardSize::kMaxMicrometres;
    return static_cast<qint32>(value);
}

QString number(double value)
{
    // At most two decimals, and none that are zero: "140", "5.5", "88.9".
    return QString::number(std::round(value * 100.0) / 100.0, 'g', 10);
}

} // namespace

CardSize CardSize::fromMillimetres(double width, double height)
{
    return {micrometres(width), micrometres(height), Unit::Millimetre};
}

CardSize CardSize::fromInches(double width, double height)
{
    // The unit changes only how text() shows the size; the stored micrometres are the same either
    // way.
    return {micrometres(width * kMillimetresPerInch), micrometres(height * kMillimetresPerInch), Unit::Inch};
}

CardSize CardSize::standardFor(const QSize &pixels)
{
    // A zero or negative pixel size would divide by zero in the height below.
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return fromMillimetres(kStandardWidthMm, kStandardHeightMm);
    // Example: 3000 × 2000 pixels gives 140 × 2000 / 3000 = 93.333 mm, which micrometres() rounds
    // to 93333.
    return fromMillimetres(kStandardWidthMm, kStandardWidthMm * pixels.height() / pixels.width());
}

bool CardSize::isValid() const
{
    const auto inRange = [](qint32 value) { return value >= kMinMicrometres && value <= kMaxMicrometres; };
    // The unit test matters for values that came from outside, such as a byte cast to Unit.
    return inRange(widthMicrometres) && inRange(heightMicrometres) && (unit == Unit::Millimetre || unit == Unit::Inch);
}

QSizeF CardSize::sizePoints() const
{
    // Example: 140 mm × 72 / 25.4 ≈ 396.85 points.
    return sizeMm() * (72.0 / kMillimetresPerInch);
}

QSizeF CardSize::dotsPerInch(const QSize &pixels) const
{
    // Example: 2800 pixels across 140 mm gives 2800 × 25.4 / 140 = 508 dpi. A valid size is at
    // least 10 mm, so the divisor is never zero.
    return {pixels.width() * kMillimetresPerInch / widthMm(), pixels.height() * kMillimetresPerInch / heightMm()};
}

double CardSize::lowestDotsPerInch(const QSize &pixels) const
{
    const QSizeF dpi = dotsPerInch(pixels);
    return std::min(dpi.width(), dpi.height());
}

QString CardSize::text() const
{
    // Converts millimetres back to inches, so 139.7 mm shows as 5.5.
    if (unit == Unit::Inch)
        return QStringLiteral("%1 × %2 in")
            .arg(number(widthMm() / kMillimetresPerInch), number(heightMm() / kMillimetresPerInch));
    return QStringLiteral("%1 × %2 mm").arg(number(widthMm()), number(heightMm()));
}

const QList<CardSizePreset> &cardSizePresets()
{
    // A function-local static is initialised once, on the first call, and safely even if several
    // threads make that call.
    static const QList<CardSizePreset> presets{
        {QStringLiteral("QSL card, 140 × 90 mm"), CardSize::fromMillimetres(140, 90)},
        {QStringLiteral("Postcard, 5.5 × 3.5 in"), CardSize::fromInches(5.5, 3.5)},
        {QStringLiteral("A6, 148 × 105 mm"), CardSize::fromMillimetres(148, 105)},
        {QStringLiteral("Photo, 6 × 4 in"), CardSize::fromInches(6, 4)},
        // Labels, at the label sizes of the makers' published templates.
        {QStringLiteral("Label L7160, 63.5 × 38.1 mm"), CardSize::fromMillimetres(63.5, 38.1)},
        {QStringLiteral("Label L7159, 63.5 × 33.9 mm"), CardSize::fromMillimetres(63.5, 33.9)},
        {QStringLiteral("Label L7163, 99.1 × 38.1 mm"), CardSize::fromMillimetres(99.1, 38.1)},
        {QStringLiteral("Label 3422, 70 × 35 mm"), CardSize::fromMillimetres(70, 35)},
        {QStringLiteral("Label 5160, 2.625 × 1 in"), CardSize::fromInches(2.625, 1)},
        {QStringLiteral("Label 5163, 4 × 2 in"), CardSize::fromInches(4, 2)},
    };
    return presets;
}
