#pragma once

#include "core/objects/PictureObject.h"
#include "render/TextObjectPainter.h"

class QPainter;

// Draws picture objects onto one painter at one scale. Every output but the
// canvas draws from the original data at full size (an SVG as vectors); the
// canvas draws a copy scaled to the size it shows, kept while the picture
// and that size stay the same.
class PicturePainter
{
public:
    PicturePainter(QPainter &painter, double scale);

    // Draws object with its opacity; with highlight, marks it as the
    // editor's current object. Returns its box in the painter's pixels.
    TextBox draw(const PictureObject &object, bool highlight, bool onCanvas);

private:
    void drawScaledCopy(const PictureData &picture, const QRectF &rect);

    QPainter &m_painter;
    double m_scale;
};
