#pragma once

#include "core/objects/BoxObject.h"
#include "core/objects/LineObject.h"
#include "render/TextObjectPainter.h"

#include <QRectF>
#include <QRgb>

class QPainter;

// Draws the vector kinds of object (boxes, and lines) onto one painter at
// one scale. Everything is drawn as paths, so a PDF keeps them as vectors;
// the canvas draws a picture of each shape, kept while the shape and the
// scale stay the same (see KeptDrawings.h).
class ShapePainter
{
public:
    // The colour of the editor's marks on the current object.
    static constexpr QRgb kSelectionColor = 0xFF2A6FDB;

    ShapePainter(QPainter &painter, double scale);

    // Draws box; with highlight, marks it as the editor's current object;
    // onCanvas draws from the kept picture where the painter allows it.
    // Returns its box in the painter's pixels.
    TextBox drawBox(const BoxObject &box, bool highlight, bool onCanvas);
    // Draws line in the same way; its box holds the whole stroke.
    TextBox drawLine(const LineObject &line, bool highlight, bool onCanvas);

    // rect (card pixels) times the scale, kept inside the range a painter
    // handles; values from a file can hold any 64-bit number.
    QRectF scaledRect(const CardRect &rect) const;
    // A length (card pixels) times the scale, limited in the same way.
    double scaledLength(qint64 length) const;
    // The box, in the painter's pixels, that the editor keeps for rect.
    static TextBox boxOf(const QRectF &rect);
    // The editor's mark around the current object that is not a text.
    void drawSelectionMark(const QRectF &rect);

private:
    // The fill and outline of box within rect, as paths.
    void paintBox(const BoxObject &box, const QRectF &rect);
    // The stroke of line between its ends, in the painter's pixels.
    void paintLine(const LineObject &line, const QPointF &start, const QPointF &end);

    QPainter &m_painter;
    double m_scale;
};
