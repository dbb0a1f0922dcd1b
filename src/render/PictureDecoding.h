#pragma once

#include "core/objects/PictureData.h"

#include <QImage>
#include <QSize>

class QPainter;
class QRectF;

// A PNG or JPEG picture is decoded only when it has at most this many pixels
// (read from its header before decoding).
constexpr qint64 kMaxPicturePixels = 64LL * 1000 * 1000;

// Whether the SVG text may be handed to Qt SVG: it refers to nothing outside
// itself (every href is a fragment "#..." or inline "data:") and declares
// no entities.
bool isSelfContainedSvg(const QByteArray &svg);

// The picture's natural size: its pixels, or an SVG's own size. Empty when
// the picture cannot be read or lies beyond the bounds.
QSize naturalPictureSize(const PictureData &picture);

// A PNG or JPEG picture decoded (its EXIF orientation applied), or an SVG
// drawn at size (its natural size when size is empty); null when it cannot
// be read or lies beyond the bounds.
QImage decodePicture(const PictureData &picture, QSize size = {});

// Draws picture into target on painter: an SVG as vectors, a PNG or JPEG
// from its original pixels. Draws nothing for a picture that cannot be read.
void drawPicture(QPainter &painter, const PictureData &picture, const QRectF &target);
