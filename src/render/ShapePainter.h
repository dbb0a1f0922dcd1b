#pragma once

#include "core/objects/BoxObject.h"
#include "core/objects/LineObject.h"
#include "render/TextObjectPainter.h"

#include <QRectF>
#include <QRgb>

class QPainter;

// Draws the vector kinds of object (boxes, and lines) onto one painter at
// one scale. Everything is drawn as paths, so a PDF keeps them as vectors.
class ShapePainter
{
public:
    // The colour of the editor's marks on the current object.
    static constexpr QRgb kSelectionColor = 0xFF2A6FDB;

    ShapePainter(QPainter &painter, double scale);

    // Draws box; with highlight, marks it as the editor's current object.
    // Returns its box in the painter's pixels.
    TextBox drawBox(const BoxObject &box, bool highlight);
    // Draws line in the same way; its box holds the whole stroke.
    TextBox drawLine(const LineObject &line, bool highlight);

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
    QPainter &m_painter;
    double m_scale;
};
