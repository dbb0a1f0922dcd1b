// Texts that stand out: aligned and turned about their anchor, outlined,
// shadowed and on a box of their own. A text with the plain look is drawn
// by TextObjectPainter.cpp alone, as texts always were.

#include "render/TextObjectPainter.h"

#include "core/ObjectProperty.h"
#include "render/GlyphOutline.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

// Paddings, outlines, shadows and corners beyond this many pixels cannot
// show on any card.
constexpr double kMaxLookPixels = 1 << 16;

double lookPixels(qint64 cardPixels, double scale)
{
    const double value = static_cast<double>(std::max<qint64>(cardPixels, 0)) * scale;
    return std::isfinite(value) ? std::min(value, kMaxLookPixels) : 0.0;
}

TextBox boundingBox(const QRectF &rect)
{
    const auto x = static_cast<qint64>(std::floor(rect.left()));
    const auto y = static_cast<qint64>(std::floor(rect.top()));
    return TextBox{x, y, static_cast<qint64>(std::ceil(rect.right())) - x,
                   static_cast<qint64>(std::ceil(rect.bottom())) - y};
}

// The letters' reach with their baseline's left end at (0, 0): the ink that
// the metrics promise to cover, the font's height and the underline, with
// room for antialiasing and hinting.
QRectF lettersReach(const QFontMetricsF &metrics, const QString &t)
{
    const double width = metrics.horizontalAdvance(t);
    const double below = std::max(metrics.descent(), metrics.underlinePos() + metrics.lineWidth());
    const QRectF font(0, -metrics.ascent(), width, metrics.ascent() + below);
    const double room = 2 + metrics.height() / 16;
    return metrics.boundingRect(t).united(font).adjusted(-room, -room, room, room);
}

} // namespace

TextObjectPainter::LookGeometry TextObjectPainter::lookGeometry(const TextObjectClass &object, const QString &t) const
{
    const TextLook &look = object.look;
    const QFontMetricsF metrics(fontFor(object), m_device);
    const double width = metrics.horizontalAdvance(t);
    const double shift = look.alignment == AlignCentre ? -width / 2 : look.alignment == AlignRight ? -width : 0.0;
    LookGeometry geometry;
    geometry.textRect = QRectF(shift, -metrics.ascent(), width, metrics.ascent() + metrics.descent());
    const double padding = lookPixels(look.padding, m_scale);
    geometry.backgroundRect = geometry.textRect.adjusted(-padding, -padding, padding, padding);
    geometry.transform.translate(static_cast<double>(scaled(object.xPos, m_scale)),
                                 static_cast<double>(scaled(object.yPos, m_scale)));
    geometry.transform.rotate(static_cast<double>(look.rotation % 360));
    return geometry;
}

// The corner's radius of the box behind the text.
double TextObjectPainter::cornerRadius(const LookGeometry &geometry, const TextLook &look) const
{
    return std::min(lookPixels(look.cornerRadius, m_scale),
                    std::min(geometry.backgroundRect.width(), geometry.backgroundRect.height()) / 2);
}

void TextObjectPainter::fillBox(const LookGeometry &geometry, const TextLook &look)
{
    const double radius = cornerRadius(geometry, look);
    QPainterPath box;
    box.addRoundedRect(geometry.backgroundRect, radius, radius);
    if (m_boxFilled.isEmpty()) {
        m_painter.fillPath(box, look.backgroundColor);
        return;
    }
    // The caller has filled those pixels; the text's frame is theirs shifted
    // by whole pixels (filledBox()).
    const QPoint shift(qRound(geometry.transform.dx()), qRound(geometry.transform.dy()));
    const QRegion rest = QRegion(0, 0, m_device->width(), m_device->height()).subtracted(m_boxFilled);
    m_painter.setClipRegion(rest.translated(-shift));
    m_painter.fillPath(box, look.backgroundColor);
    m_painter.setClipping(false);
}

TextObjectPainter::FilledBox TextObjectPainter::filledBox(const TextObjectClass &object, const QString &t) const
{
    const TextLook &look = object.look;
    // Unturned, the text's frame is its anchor's whole pixels away.
    if (!drawsWithLook(object) || look.backgroundColor.alpha() == 0 || look.rotation % 360 != 0 || !m_device
        || !m_painter.transform().isIdentity() || m_painter.hasClipping() || m_painter.opacity() != 1.0
        || m_painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return {};
    const LookGeometry geometry = lookGeometry(object, t);
    // Within the corners' radius of the box's sides, and a pixel more, the
    // antialiased edge may leave a pixel partly covered: the painter draws
    // those.
    const double inset = cornerRadius(geometry, look) + 1;
    const QRectF inner = geometry.transform.mapRect(geometry.backgroundRect)
                             .adjusted(inset, inset, -inset, -inset)
                             .intersected(QRectF(0, 0, m_device->width(), m_device->height()));
    if (inner.isEmpty())
        return {};
    const QPoint topLeft(static_cast<int>(std::ceil(inner.left())), static_cast<int>(std::ceil(inner.top())));
    const QPoint end(static_cast<int>(std::floor(inner.right())), static_cast<int>(std::floor(inner.bottom())));
    if (end.x() <= topLeft.x() || end.y() <= topLeft.y())
        return {};
    return {QRect(topLeft, end - QPoint(1, 1)), look.backgroundColor.rgba64().premultiplied().toArgb32()};
}

TextBox TextObjectPainter::measureWithLook(const TextObjectClass &object, const QString &t) const
{
    const LookGeometry geometry = lookGeometry(object, t);
    const bool boxed = object.look.backgroundColor.alpha() > 0;
    return boundingBox(geometry.transform.mapRect(boxed ? geometry.backgroundRect : geometry.textRect));
}

void TextObjectPainter::drawWithLook(const TextObjectClass &object, const QString &t)
{
    const TextLook &look = object.look;
    const LookGeometry geometry = lookGeometry(object, t);
    const QFont font = fontFor(object);
    const double outline = lookPixels(look.outlineWidth, m_scale);
    const double shadow = lookPixels(look.shadowOffset, m_scale);

    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setTransform(geometry.transform, true);
    if (look.backgroundColor.alpha() > 0)
        fillBox(geometry, look);
    // An outlined text is drawn as a path, so that the outline and the
    // letters meet exactly and a PDF keeps both as vectors.
    QPainterPath letters;
    if (outline > 0) {
        settleOutlinesOf(font);
        letters.addText(QPointF(geometry.textRect.left(), 0), font, t);
    }
    if (shadow > 0) {
        if (outline > 0) {
            m_painter.fillPath(letters.translated(shadow, shadow), look.shadowColor);
        } else {
            m_painter.setFont(font);
            m_painter.setPen(look.shadowColor);
            drawLetters(QPointF(geometry.textRect.left() + shadow, shadow), t);
        }
    }
    if (outline > 0) {
        // The outline is stroked twice as wide and the letters filled over
        // it, so it shows its width outside the letters only.
        QPen pen(look.outlineColor, 2 * outline);
        pen.setJoinStyle(Qt::RoundJoin);
        m_painter.strokePath(letters, pen);
        m_painter.fillPath(letters, textColor(object));
    } else {
        m_painter.setFont(font);
        m_painter.setPen(textColor(object));
        drawLetters(QPointF(geometry.textRect.left(), 0), t);
    }
    m_painter.restore();
}

QRectF TextObjectPainter::reach(const TextObjectClass &object, const QString &t) const
{
    const float pixels = static_cast<float>(static_cast<double>(object.textSize) * m_scale);
    if (!(pixels > 0 && std::isfinite(pixels)))
        return {};
    const QFontMetricsF metrics(fontFor(object), m_device);
    if (object.look.isPlain())
        return lettersReach(metrics, t)
            .translated(static_cast<double>(scaled(object.xPos, m_scale)),
                        static_cast<double>(scaled(object.yPos, m_scale)));
    const LookGeometry geometry = lookGeometry(object, t);
    const double outline = lookPixels(object.look.outlineWidth, m_scale);
    const double shadow = lookPixels(object.look.shadowOffset, m_scale);
    QRectF letters = lettersReach(metrics, t).translated(geometry.textRect.left(), 0);
    letters.adjust(-outline, -outline, outline, outline);
    QRectF own = letters.united(letters.translated(shadow, shadow));
    if (object.look.backgroundColor.alpha() > 0)
        own = own.united(geometry.backgroundRect.adjusted(-2, -2, 2, 2));
    return geometry.transform.mapRect(own).adjusted(-2, -2, 2, 2);
}
