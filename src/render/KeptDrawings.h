#pragma once

#include "core/objects/BoxObject.h"
#include "core/objects/LineObject.h"
#include "core/objects/QrCodeObject.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <variant>

class QPainter;

// A QR code with its content resolved for the card.
struct ResolvedQrCode
{
    QrCodeObject code;
    QString content;

    bool operator==(const ResolvedQrCode &) const = default;
};

// The objects whose drawings a canvas keeps: everything that decides how
// one is drawn.
using KeptObject = std::variant<BoxObject, LineObject, ResolvedQrCode>;

// Draws object onto a canvas's painter from a picture of it drawn by draw
// (which paints the object at scale onto the painter it is given) and kept
// since an earlier paint: the raster engine fills a large path in several
// threads, and waking them costs more than the fill of a small object. A
// kept picture serves the same object at the same scale, device pixel ratio
// and offset of the painter only, so a changed, moved or rescaled object is
// drawn afresh. reach holds every pixel the object touches. Returns false,
// having drawn nothing, where a picture cannot stand in for drawing the
// object: a painter that turns, scales, clips, sets an opacity or composes
// otherwise than source over, or a painter other than the raster engine.
bool drawKept(QPainter &painter, double scale, const KeptObject &object, const QRectF &reach,
              const std::function<void(QPainter &)> &draw);
