#include "render/CardRenderer.h"

#include "core/MacroResolver.h"
#include "render/ObjectPainter.h"

#include <QPaintDevice>
#include <QPainter>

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
    if (card.backgroundImage.isNull())
        return std::nullopt;

    const QImage &background = card.backgroundImage;
    const double s = fitScale(canvasSize, background.size());

    // The background scaled to the canvas once, smoothly, and kept until the
    // picture or the canvas size changes: a paint then costs the same for a
    // small card and for a 35-megapixel photo.
    const QPaintDevice *device = g.device();
    const double ratio = device ? device->devicePixelRatioF() : 1.0;
    const double scaledWidth = background.width() * s * ratio;
    const double scaledHeight = background.height() * s * ratio;
    const QSize target(std::isfinite(scaledWidth) ? static_cast<int>(std::lround(std::min(scaledWidth, 1e9))) : 0,
                       std::isfinite(scaledHeight) ? static_cast<int>(std::lround(std::min(scaledHeight, 1e9))) : 0);
    if (background.cacheKey() != m_scaledFromKey || target != m_scaledSize) {
        m_scaledFromKey = background.cacheKey();
        m_scaledSize = target;
        m_scaledBackground =
            target.isEmpty() ? QImage() : background.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaledBackground.setDevicePixelRatio(ratio);
    }
    if (!m_scaledBackground.isNull())
        g.drawImage(QPointF(0, 0), m_scaledBackground);

    drawCardObjects(g, card, s, &view);
    // The status shows where the current object stands on the card.
    const ObjectRef current = view.objectRefs.value(view.currentObjectNum);
    if (view.currentObjectNum < 0 || view.currentObjectNum >= view.objectRefs.size())
        return QStringLiteral("");
    const CardPoint at = objectPropertyOf(card, current, ObjectProperty::Position).value<CardPoint>();
    return QStringLiteral("X: %1   Y: %2").arg(at.x).arg(at.y);
}

QImage composeFinalImage(const CardSnapshot &card)
{
    if (card.backgroundImage.isNull())
        return QImage();
    QImage picture(card.backgroundImage.size(), QImage::Format_RGB32);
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
    // Drawn into its size in pixels, so that a device pixel ratio cannot shrink it.
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(card.backgroundImage.size())), card.backgroundImage);
    drawFullSizeObjects(painter, card);
}

void drawFullSizeObjects(QPainter &painter, const CardSnapshot &card)
{
    drawCardObjects(painter, card, 1.0);
}

QImage finalImageOf(const CardDesign &design, const QString &qslText)
{
    return design.hasBackground() ? composeFinalImage(design.snapshot(qslText)) : QImage();
}
