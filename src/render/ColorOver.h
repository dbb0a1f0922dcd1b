#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

// Makes the pixels of area in picture a translucent colour over the pixels
// of under, in one pass, byte for byte as QPainter blends a solid colour
// over a picture (source over, full coverage): copying under and filling
// over it would go through the pixels twice. Both pictures are of one size,
// 32 bits per pixel, picture unshared; area lies within them. color is
// premultiplied.
void colorOver(const QImage &under, QImage &picture, const QRect &area, QRgb color);
