/*
 * Copies a valid font and gives the copy another pixel size, so that Qt makes a font engine just
 * before outlines are read.
 */
#include "render/GlyphOutline.h"

#include <QFont>
#include <QRawFont>

namespace {

void settle(const QRawFont &font)
{
    if (!font.isValid())
        return;
    QRawFont madeAfresh = font;
    madeAfresh.setPixelSize(font.pixelSize() + 1);
}

} // namespace

QPainterPath glyphOutline(const QRawFont &font, quint32 glyph)
{
    settle(font);
    return font.pathForGlyph(glyph);
}

void settleOutlinesOf(const QFont &font)
{
    settle(QRawFont::fromFont(font));
}
