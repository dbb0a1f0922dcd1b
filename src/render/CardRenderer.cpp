#include "render/CardRenderer.h"

#include "core/MacroResolver.h"
#include "render/ObjectPainter.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <cmath>

double fitScale(const QSizeF &canvasSize, const QSize &pictureSize)
{
    const double heightRatio = canvasSize.height() / static_cast<double>(pictureSize.height());
    const double widthRatio = canvasSize.width() / static_cast<double>(pictureSize.width());
    return heightRatio < widthRatio ? heightRatio : widthRatio;
}

namespace {

// Whether a layer drawn in the device's pixels can stand in for drawing onto
// painter: a raster painter that neither moves, clips nor blends otherwise.
bool takesLayer(const QPainter &painter)
{
    return painter.device() && painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster
        && painter.worldTransform().type() == QTransform::TxNone && !painter.hasClipping() && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// A size in device pixels, rounded; empty when it is not a usable size.
QSize devicePixels(double width, double height, double limit)
{
    if (!(width > 0 && height > 0 && width <= limit && height <= limit && width * height <= limit * limit))
        return QSize();
    return QSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

} // namespace

std::optional<QString> CardRenderer::paintCanvas(QPainter &g, const QSizeF &canvasSize, const CardSnapshot &card,
                                                 CanvasView &view)
{
    if (!card.hasCard()) {
        g.fillRect(QRectF(QPointF(0, 0), canvasSize), Qt::white);
        return std::nullopt;
    }
    const double s = fitScale(canvasSize, card.pixelSize());
    const QPaintDevice *device = g.device();
    const double ratio = device ? device->devicePixelRatioF() : 1.0;
    keepScaledBackground(card.backgroundImage, s, ratio);
    const auto drawGround = [&](QPainter &painter) {
        if (card.backgroundImage.isNull())
            paintBlankOnCanvas(painter, card, s);
        else if (!m_scaledBackground.isNull())
            painter.drawImage(QPointF(0, 0), m_scaledBackground);
    };

    // Everything under the current object comes from the kept layer when
    // the painter can take it; the objects from the current one up are
    // drawn over it.
    const QList<ObjectRef> order = card.drawingOrder();
    view.objectRefs = order;
    view.objectBoxes.clear();
    qsizetype below = 0;
    const QSize pixels =
        devicePixels(std::ceil(canvasSize.width() * ratio), std::ceil(canvasSize.height() * ratio), kMaxLayerSide);
    const QImage *layer = nullptr;
    if (takesLayer(g) && !pixels.isEmpty()) {
        const qint64 current = view.currentObjectNum;
        below = current >= 0 && current < order.size() ? current : order.size();
        layer = &m_layer.layerOf({card, order, below, s, pixels, ratio, g.font(), g.renderHints()}, drawGround);
    }
    if (layer && !layer->isNull()) {
        g.drawImage(QPointF(0, 0), *layer);
        view.objectBoxes = m_layer.boxes();
    } else {
        below = 0;
        g.fillRect(QRectF(QPointF(0, 0), canvasSize), Qt::white);
        drawGround(g);
    }
    view.objectBoxes.reserve(order.size());
    drawCanvasObjects(g, card, s, view, below, order.size());

    // The status shows where the current object stands on the card.
    const ObjectRef current = view.objectRefs.value(view.currentObjectNum);
    if (view.currentObjectNum < 0 || view.currentObjectNum >= view.objectRefs.size())
        return QStringLiteral("");
    const CardPoint at = objectPropertyOf(card, current, ObjectProperty::Position).value<CardPoint>();
    return QStringLiteral("X: %1   Y: %2").arg(at.x).arg(at.y);
}

void CardRenderer::keepScaledBackground(const QImage &background, double scale, double ratio)
{
    // The background scaled to the canvas once, smoothly, and kept until the
    // picture or the canvas size changes: a paint then costs the same for a
    // small card and for a 35-megapixel photo.
    if (background.isNull())
        return;
    const QSize target = devicePixels(background.width() * scale * ratio, background.height() * scale * ratio, 1e9);
    if (background.cacheKey() == m_scaledFromKey && target == m_scaledSize)
        return;
    m_scaledFromKey = background.cacheKey();
    m_scaledSize = target;
    m_scaledBackground =
        target.isEmpty() ? QImage() : background.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_scaledBackground.setDevicePixelRatio(ratio);
}

void CardRenderer::paintBlankOnCanvas(QPainter &g, const CardSnapshot &card, double scale)
{
    const QRectF blank(QPointF(0, 0), QSizeF(card.pixelSize()) * scale);
    g.fillRect(blank, card.blankFill);
    // The edge of the blank, which white on white would hide; never printed.
    g.save();
    g.setPen(QPen(QColor(160, 160, 160), 0));
    g.drawRect(blank.adjusted(0, 0, -1, -1));
    g.restore();
}

QImage composeFinalImage(const CardSnapshot &card)
{
    if (!card.hasCard())
        return QImage();
    QImage picture(card.pixelSize(), QImage::Format_RGB32);
    if (picture.isNull()) // not enough memory for a picture this large
        return QImage();
    // White shows where the background is transparent.
    picture.fill(Qt::white);

    QPainter painter(&picture);
    drawFullSizeCard(painter, card);
    painter.end();
    return picture;
}

void drawFullSizeCard(QPainter &painter, const CardSnapshot &card)
{
    drawCardGround(painter, card);
    drawFullSizeObjects(painter, card);
}

void drawFullSizeObjects(QPainter &painter, const CardSnapshot &card)
{
    drawCardObjects(painter, card, 1.0);
}

void drawCardGround(QPainter &painter, const CardSnapshot &card)
{
    // Drawn into its size in pixels, so that a device pixel ratio cannot shrink it.
    const QRectF area(QPointF(0, 0), QSizeF(card.pixelSize()));
    if (card.backgroundImage.isNull())
        painter.fillRect(area, card.blankFill);
    else
        painter.drawImage(area, card.backgroundImage);
}

QImage finalImageOf(const CardDesign &design, const QString &qslText)
{
    return design.hasCard() ? composeFinalImage(design.snapshot(qslText)) : QImage();
}
