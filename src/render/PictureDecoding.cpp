#include "render/PictureDecoding.h"

#include "render/KeptImages.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace {

// The size of an SVG's own canvas that is drawn without a size asked for.
constexpr int kMaxSvgSide = 8000;

bool isInlineReference(const QByteArray &value)
{
    return value.startsWith('#') || value.startsWith("data:");
}

// Reads the value of the attribute whose name ends at position; false when
// it is not an attribute (a word in the text) or is not self-contained.
bool attributeIsInline(const QByteArray &svg, qsizetype position)
{
    auto skipSpace = [&] {
        while (position < svg.size() && QChar::isSpace(static_cast<uchar>(svg.at(position))))
            ++position;
    };
    skipSpace();
    if (position >= svg.size() || svg.at(position) != '=')
        return true;
    ++position;
    skipSpace();
    if (position >= svg.size())
        return false;
    const char quote = svg.at(position);
    if (quote != '"' && quote != '\'')
        return false;
    const qsizetype end = svg.indexOf(quote, position + 1);
    return end > position && isInlineReference(svg.mid(position + 1, end - position - 1));
}

std::unique_ptr<QSvgRenderer> svgRenderer(const PictureData &picture)
{
    if (!isSelfContainedSvg(picture.bytes()))
        return nullptr;
    auto renderer = std::make_unique<QSvgRenderer>(picture.bytes());
    if (!renderer->isValid())
        return nullptr;
    return renderer;
}

bool withinBounds(const QSize &size)
{
    return size.isValid() && !size.isEmpty() && static_cast<qint64>(size.width()) * size.height() <= kMaxPicturePixels;
}

// The pictures last decoded on this thread, by their hash: a batch draws
// the same logo on every card.
thread_local KeptImages<QByteArray> decodedPictures(64LL * 1000 * 1000);

QImage readRaster(const PictureData &picture)
{
    QByteArray bytes = picture.bytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.format() == PictureFormat::Png ? "png" : "jpeg");
    reader.setAutoTransform(true);
    if (!withinBounds(reader.size()))
        return {};
    QImage image = reader.read();
    image.setDevicePixelRatio(1);
    return image;
}

QImage decodeRaster(const PictureData &picture)
{
    if (const std::optional<QImage> kept = decodedPictures.find(picture.hash()))
        return *kept;
    const QImage image = readRaster(picture);
    decodedPictures.keep(picture.hash(), image);
    return image;
}

} // namespace

bool isSelfContainedSvg(const QByteArray &svg)
{
    if (svg.contains("<!ENTITY") || svg.contains("@import"))
        return false;
    for (qsizetype at = svg.indexOf("href"); at >= 0; at = svg.indexOf("href", at + 4)) {
        if (!attributeIsInline(svg, at + 4))
            return false;
    }
    return true;
}

QSize naturalPictureSize(const PictureData &picture)
{
    if (picture.isNull())
        return {};
    if (picture.format() == PictureFormat::Svg) {
        const std::unique_ptr<QSvgRenderer> renderer = svgRenderer(picture);
        if (!renderer)
            return {};
        const QSize size = renderer->defaultSize();
        return size.isEmpty() ? QSize(100, 100) : size.boundedTo(QSize(kMaxSvgSide, kMaxSvgSide));
    }
    return decodeRaster(picture).size();
}

QImage decodePicture(const PictureData &picture, QSize size)
{
    if (picture.isNull())
        return {};
    if (picture.format() != PictureFormat::Svg)
        return decodeRaster(picture);
    const std::unique_ptr<QSvgRenderer> renderer = svgRenderer(picture);
    if (!renderer)
        return {};
    if (size.isEmpty())
        size = renderer->defaultSize().boundedTo(QSize(kMaxSvgSide, kMaxSvgSide));
    if (!withinBounds(size))
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

void drawPicture(QPainter &painter, const PictureData &picture, const QRectF &target)
{
    if (picture.format() == PictureFormat::Svg) {
        if (const std::unique_ptr<QSvgRenderer> renderer = svgRenderer(picture)) {
            // An SVG may draw beyond its view box; on the card it stays
            // within its rectangle.
            painter.save();
            painter.setClipRect(target, Qt::IntersectClip);
            renderer->render(&painter, target);
            painter.restore();
        }
        return;
    }
    const QImage image = decodeRaster(picture);
    if (image.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}
