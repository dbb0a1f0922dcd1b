#include "render/KeptDrawings.h"

#include "render/KeptImages.h"

#include <QFont>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace {

// An object as drawn on a canvas: the object (without its name, which is
// not drawn), the scale, where the painter's pixels lie on the device, and
// the painter's font (a QR code's placeholder writes in it).
struct DrawingKey
{
    KeptObject object;
    QFont font;
    double scale = 0;
    double pixelRatio = 1;
    double shiftX = 0;
    double shiftY = 0;

    bool operator==(const DrawingKey &) const = default;
};

// The canvases paint on the GUI thread; the objects of a few cards are kept.
thread_local KeptImages<DrawingKey> keptDrawings(8LL * 1000 * 1000, 256);

// The largest picture made; a larger object is drawn directly.
constexpr qint64 kMaxDrawingPixels = 4LL * 1024 * 1024;

void clearName(BoxObject &box)
{
    box.name.clear();
}
void clearName(LineObject &line)
{
    line.name.clear();
}
void clearName(ResolvedQrCode &code)
{
    code.code.name.clear();
}

KeptObject unnamed(KeptObject object)
{
    std::visit([](auto &kept) { clearName(kept); }, object);
    return object;
}

bool servedByPictures(const QPainter &painter)
{
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster
        && painter.worldTransform().type() <= QTransform::TxTranslate && !painter.hasClipping()
        && painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

} // namespace

bool drawKept(QPainter &painter, double scale, const KeptObject &object, const QRectF &reach,
              const std::function<void(QPainter &)> &draw)
{
    if (!servedByPictures(painter) || reach.isEmpty())
        return false;
    const QPaintDevice *device = painter.device();
    const double ratio = device ? device->devicePixelRatioF() : 1.0;
    const QPointF shift(painter.worldTransform().dx(), painter.worldTransform().dy());
    // The picture covers whole device pixels, from the one that holds the
    // reach's corner, and is drawn there unscaled: a plain blend.
    const QPointF first = (reach.topLeft() + shift) * ratio;
    const QPointF last = (reach.bottomRight() + shift) * ratio;
    const QPointF origin(std::floor(first.x()), std::floor(first.y()));
    const double width = std::ceil(last.x()) - origin.x();
    const double height = std::ceil(last.y()) - origin.y();
    if (!(width * height <= static_cast<double>(kMaxDrawingPixels)))
        return false;

    const DrawingKey key{unnamed(object), painter.font(), scale, ratio, shift.x(), shift.y()};
    std::optional<QImage> picture = keptDrawings.find(key);
    if (!picture) {
        QImage drawn(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
        if (drawn.isNull())
            return false;
        drawn.fill(Qt::transparent);
        drawn.setDevicePixelRatio(ratio);
        {
            QPainter onPicture(&drawn);
            onPicture.setRenderHints(painter.renderHints());
            onPicture.setFont(painter.font());
            onPicture.translate(shift - origin / ratio);
            draw(onPicture);
        }
        keptDrawings.keep(key, drawn);
        picture = drawn;
    }
    painter.drawImage(origin / ratio - shift, *picture);
    return true;
}
