#pragma once

#include <QPainterPath>

class QFont;
class QRawFont;

// Glyph outlines that are the same whatever the thread drew before.
//
// Qt reads outlines through the FreeType face that every size of a font file
// shares on a thread, and leaves that face set to move each glyph by the
// position within a pixel of the last glyph it rendered from it. An outline
// read after a small text was drawn is then off by a fraction of a font unit,
// and a letter's pixels depend on the card made before. Qt sets the face
// straight whenever it makes a font engine, so one is made just before the
// outlines are read.

// The outline of a glyph at the font's pixel size, as
// QRawFont::pathForGlyph() gives it from a face set straight.
QPainterPath glyphOutline(const QRawFont &font, quint32 glyph);

// Sets the face of font straight, for outlines that Qt reads itself right
// after: QPainterPath::addText(), and QPainter::drawText() of letters that it
// draws as outlines (large, turned or underlined ones).
void settleOutlinesOf(const QFont &font);
