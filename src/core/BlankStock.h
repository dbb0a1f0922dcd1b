#pragma once

#include "core/CardSize.h"

#include <QColor>
#include <QSize>
#include <QtGlobal>

// A card printed on blank stock: no picture, the card's paper size drawn at
// a print resolution stored in the design, over a fill colour.
struct BlankStock
{
    static constexpr qint32 kDefaultDotsPerInch = 300;
    static constexpr qint32 kMinDotsPerInch = 72;
    static constexpr qint32 kMaxDotsPerInch = 1200;

    qint32 dotsPerInch = kDefaultDotsPerInch;
    QRgb fill = 0xFFFFFFFF; // white

    bool isValid() const { return dotsPerInch >= kMinDotsPerInch && dotsPerInch <= kMaxDotsPerInch; }
    // The card's size in pixels for a card of size on paper.
    QSize pixelsFor(const CardSize &size) const;
    QColor fillColor() const { return QColor::fromRgb(fill); }

    friend bool operator==(const BlankStock &, const BlankStock &) = default;
};
