/*
 * Turns a paper size in micrometres into pixels at the stock's dots per inch: 88,900 micrometres
 * is 3.5 inches, so 1050 pixels at 300.
 */
#include "core/BlankStock.h"

#include <cmath>

QSize BlankStock::pixelsFor(const CardSize &size) const
{
    if (!isValid() || !size.isValid())
        return {};
    const auto pixels = [this](qint32 micrometres) {
        return static_cast<int>(std::lround(micrometres / 25'400.0 * dotsPerInch));
    };
    return {pixels(size.widthMicrometres), pixels(size.heightMicrometres)};
}
