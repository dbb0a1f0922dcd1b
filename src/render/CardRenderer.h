#pragma once

#include "core/CardDesign.h"
#include "core/CardSnapshot.h"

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
    // when the design has a background, the fitted card with every text resolved
    // through the design's macros (a text naming a QSO row beyond the card's
    // QSOs is not drawn). Records the current object's box and the scale in the
    // design, and takes the snapshot that finalImage is composed from. Returns
    // the status label's new text, or nothing when the label keeps its text (no
    // background).
    std::optional<QString> paintCanvas(QPainter &g, const QSizeF &canvasSize, CardDesign &design,
                                       const QString &qslText);

private:
    // The background scaled to the canvas, kept until the picture or the size changes.
    QImage m_scaledBackground;
    qint64 m_scaledFromKey = 0;
    QSize m_scaledSize;
};

// The scale that fits a picture into a canvas: the smaller of the height and
// width ratios.
double fitScale(const QSizeF &canvasSize, const QSize &pictureSize);

// The full-size pass onto painter: the background at its natural size at
// (0, 0), then every text, resolved against the snapshot, at its card position;
// a text naming a QSO row beyond the card's QSOs is not drawn.
void drawFullSizeCard(QPainter &painter, const CardSnapshot &card);

// The full-size pass: the card at the background's pixel size, 32 bits per
// pixel, on white where the background is transparent.
QImage composeFinalImage(const CardSnapshot &card);

// The design's finalImage composed now, or a null picture when there is none.
QImage finalImageOf(const CardDesign &design);
