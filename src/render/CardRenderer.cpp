#include "render/CardRenderer.h"

#include "core/MacroResolver.h"
#include "render/ObjectPainter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <cmath>

double fitScale(const QSizeF &canvasSize, const QSize &pictureSize)
{
    const double heightRatio = canvasSize.height() / static_cast<double>(pictureSize.height());
    const double widthRatio = canvasSize.width() / static_cast<double>(pictureSize.width());
    return heightRatio < widthRatio ? heightRatio : widthRatio;
}

std::optional<QString> CardRenderer::paintCanvas(QPainter &g, const QSizeF &canvasSize, const CardSnapshot &card,
                                                 CanvasView &view)
{
    g.fillRect(QRectF(QPointF(0, 0), canvasSize), Qt::white);
    if (!card.hasCard())
        return std::nullopt;

    const QImage &background = card.backgroundImage;
    const double s = fitScale(canvasSize, card.pixelSize());
    if (background.isNull())
        paintBlankOnCanvas(g, card, s);

    // The background scaled to the canvas once, smoothly, and kept until the
    // picture or the canvas size changes: a paint then costs the same for a
    // small card and for a 35-megapixel photo.
    const QPaintDevice *device = g.device();
    const double ratio = device ? device->devicePixelRatioF() : 1.0;
    const double scaledWidth = background.width() * s * ratio;
    const double scaledHeight = background.height() * s * ratio;
    const QSize target(std::isfinite(scaledWidth) ? static_cast<int>(std::lround(std::min(scaledWidth, 1e9))) : 0,
                       std::isfinite(scaledHeight) ? static_cast<int>(std::lround(std::min(scaledHeight, 1e9))) : 0);
    if (!background.isNull() && (background.cacheKey() != m_scaledFromKey || target != m_scaledSize)) {
        m_scaledFromKey = background.cacheKey();
        m_scaledSize = target;
        m_scaledBackground =
            target.isEmpty() ? QImage() : background.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaledBackground.setDevicePixelRatio(ratio);
    }
    if (!background.isNull() && !m_scaledBackground.isNull())
        g.drawImage(QPointF(0, 0), m_scaledBackground);

    drawCardObjects(g, card, s, &view);
    // The status shows where the current object stands on the card.
    const ObjectRef current = view.objectRefs.value(view.currentObjectNum);
    if (view.currentObjectNum < 0 || view.currentObjectNum >= view.objectRefs.size())
        return QStringLiteral("");
    const CardPoint at = objectPropertyOf(card, current, ObjectProperty::Position).value<CardPoint>();
    return QStringLiteral("X: %1   Y: %2").arg(at.x).arg(at.y);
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
