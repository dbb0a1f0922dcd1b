#pragma once

#include "core/CardDesign.h"
#include "core/CardSnapshot.h"
#include "render/CanvasLayer.h"
#include "render/CanvasView.h"

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

// Draws card designs. One drawing routine serves the canvas (scaled, with the
// current object's highlight) and the full-size card.
class CardRenderer
{
public:
    // The canvas pass onto g, whose drawing area is canvasSize: white fill and,
    // when there is a card (a background or blank stock), the fitted card with every text resolved
    // through the card's macros and QSO rows (a text naming a QSO row beyond
    // the card's QSOs is not drawn), the object view.currentObjectNum
    // highlighted. Records the current object's box, every object's box and
    // the scale in view. Returns the status label's new text, or nothing when
    // the label keeps its text (no card; view is then left as it was).
    std::optional<QString> paintCanvas(QPainter &g, const QSizeF &canvasSize, const CardSnapshot &card,
                                       CanvasView &view);

private:
    // The blank stock's fill and edge at scale.
    static void paintBlankOnCanvas(QPainter &g, const CardSnapshot &card, double scale);
    // Scales background to the canvas unless the kept copy is of it at this scale.
    void keepScaledBackground(const QImage &background, double scale, double ratio);

    // The longest side of a canvas that gets a layer, in device pixels.
    static constexpr double kMaxLayerSide = 16384;

    // The background scaled to the canvas, kept until the picture or the size changes.
    QImage m_scaledBackground;
    qint64 m_scaledFromKey = 0;
    QSize m_scaledSize;
    // The white canvas, the card's ground and the objects under the current one.
    CanvasLayer m_layer;
};

// The scale that fits a picture into a canvas: the smaller of the height and
// width ratios.
double fitScale(const QSizeF &canvasSize, const QSize &pictureSize);

// The full-size pass onto painter: the card's ground at its size in pixels at
// (0, 0), then every object in stacking order, texts resolved against the
// snapshot; a text naming a QSO row beyond the card's QSOs is not drawn.
void drawFullSizeCard(QPainter &painter, const CardSnapshot &card);
// The objects of the full-size pass alone, for a painter whose picture
// already holds the background.
void drawFullSizeObjects(QPainter &painter, const CardSnapshot &card);

// The card's ground at its size in pixels at (0, 0): the background picture,
// or the blank stock's fill.
void drawCardGround(QPainter &painter, const CardSnapshot &card);

// The full-size pass: the card at its pixel size, 32 bits per pixel, on
// white where the background is transparent; null when there is no card.
QImage composeFinalImage(const CardSnapshot &card);

// The full-size card of the design as it stands, or a null picture when it
// has no card.
QImage finalImageOf(const CardDesign &design, const QString &qslText);
