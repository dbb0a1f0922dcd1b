#include "render/PicturePainter.h"

#include "render/PictureDecoding.h"
#include "render/ShapePainter.h"

#include <QPainter>

namespace {

// A picture as last drawn on a canvas, at one size in device pixels.
struct ScaledCopy
{
    QByteArray hash;
    QSize pixels;
    QImage image;
};

// The canvases paint on the GUI thread; a few copies are kept, as many as a
// card usually shows.
constexpr qsizetype kScaledCopiesKept = 24;
thread_local QList<ScaledCopy> scaledCopies;

// The largest copy kept; a picture shown larger is drawn from its original.
constexpr qint64 kMaxCopyPixels = 16LL * 1024 * 1024;

QImage scaledCopy(const PictureData &picture, const QSize &pixels)
{
    for (qsizetype i = 0; i < scaledCopies.size(); ++i) {
        const ScaledCopy &copy = scaledCopies.at(i);
        if (copy.pixels == pixels && copy.hash == picture.hash()) {
            scaledCopies.move(i, 0);
            return scaledCopies.first().image;
        }
    }
    QImage image = decodePicture(picture, pixels);
    if (!image.isNull() && image.size() != pixels)
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaledCopies.prepend({picture.hash(), pixels, image});
    if (scaledCopies.size() > kScaledCopiesKept)
        scaledCopies.removeLast();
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
    const QImage image = scaledCopy(picture, pixels);
    m_painter.drawImage(rect, image);
}
