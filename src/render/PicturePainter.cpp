#include "render/PicturePainter.h"

#include "render/KeptImages.h"
#include "render/PictureDecoding.h"
#include "render/ShapePainter.h"

#include <QPainter>

#include <cmath>

namespace {

// A picture as drawn on a canvas: the picture and its size in device pixels.
struct CopyKey
{
    QByteArray hash;
    QSize pixels;
    double pixelRatio = 1;

    bool operator==(const CopyKey &) const = default;
};

// The canvases paint on the GUI thread; the copies of the pictures a card
// shows are kept, within the pixels of a few screens.
thread_local KeptImages<CopyKey> scaledCopies(24LL * 1000 * 1000);

// The largest copy made; a picture shown larger is drawn from its original.
constexpr qint64 kMaxCopyPixels = 16LL * 1024 * 1024;

QImage scaledCopy(const PictureData &picture, const QSize &pixels, double pixelRatio)
{
    const CopyKey key{picture.hash(), pixels, pixelRatio};
    if (const std::optional<QImage> kept = scaledCopies.find(key))
        return *kept;
    QImage image = decodePicture(picture, pixels);
    if (!image.isNull() && image.size() != pixels)
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(pixelRatio);
    scaledCopies.keep(key, image);
    return image;
}

} // namespace

PicturePainter::PicturePainter(QPainter &painter, double scale)
    : m_painter(painter)
    , m_scale(scale)
{
}

TextBox PicturePainter::draw(const PictureObject &object, bool highlight, bool onCanvas)
{
    ShapePainter shapes(m_painter, m_scale);
    const QRectF rect = shapes.scaledRect(object.rect);
    if (!rect.isEmpty() && !object.picture.isNull() && object.opacity > 0) {
        m_painter.save();
        m_painter.setOpacity(m_painter.opacity() * static_cast<double>(object.opacity) / 100.0);
        if (onCanvas)
            drawScaledCopy(object.picture, rect);
        else
            drawPicture(m_painter, object.picture, rect);
        m_painter.restore();
    }
    if (highlight)
        shapes.drawSelectionMark(rect);
    return ShapePainter::boxOf(rect);
}

void PicturePainter::drawScaledCopy(const PictureData &picture, const QRectF &rect)
{
    const QPaintDevice *device = m_painter.device();
    const double ratio = device ? device->devicePixelRatioF() : 1.0;
    const QSize pixels = (rect.size() * ratio).toSize();
    if (pixels.isEmpty() || static_cast<qint64>(pixels.width()) * pixels.height() > kMaxCopyPixels) {
        drawPicture(m_painter, picture, rect);
        return;
    }
    // The copy has the pixels it covers: drawn unscaled from a whole pixel,
    // it is a plain blend.
    const QImage image = scaledCopy(picture, pixels, ratio);
    m_painter.drawImage(QPointF(std::round(rect.left()), std::round(rect.top())), image);
}
