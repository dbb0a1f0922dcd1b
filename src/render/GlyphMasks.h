#pragma once

#include <QPointF>

class QColor;
class QFont;
class QPainter;
class QString;

// Large plain text on a raster picture, from glyphs drawn once. Qt fills the
// outline of every glyph above 64 pixels on each drawText(), which made the
// texts of a merged card cost more than encoding it; here each glyph is
// filled once per colour and position within a pixel (in steps of 1/64, as
// the raster engine places glyphs), then copied onto the picture. Each
// thread keeps its own glyphs, up to a bound.
namespace GlyphMasks {

// Draws t as painter.drawText(baseline, t) would, with the painter's font and
// colour, and returns true; returns false without drawing where that cannot
// be done the same way (a device that is not a picture, a turning or scaling
// painter, small, underlined or unantialiased fonts, text running right to
// left, line breaks, colour glyphs), for the caller to draw the text itself.
bool draw(QPainter &painter, QPointF baseline, const QString &t);

} // namespace GlyphMasks
