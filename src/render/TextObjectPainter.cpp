#include "render/TextObjectPainter.h"

#include "render/GlyphMasks.h"
#include "render/GlyphOutline.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

// Text sizes and positions come from design files too, so they can hold any
// 64-bit value. A text larger than this many pixels can show no more than a
// part of one letter on any card; larger sizes are drawn at this size.
constexpr double kMaxTextPixels = 1 << 20;
// The raster engine keeps glyph positions in 26.6 fixed point; a text whose
// baseline starts farther out than this cannot reach the picture and is not
// handed to it.
constexpr double kMaxTextPosition = 1 << 24;

} // namespace

TextObjectPainter::TextObjectPainter(QPainter &painter, double scale)
    : m_painter(painter)
    , m_scale(scale)
    , m_device(painter.device())
{
    const int dpi = m_device ? m_device->logicalDpiY() : 0;
    m_dpiY = dpi > 0 ? dpi : 96.0;
}

qint64 TextObjectPainter::scaled(qint64 value, double scale)
{
    const double product = static_cast<double>(value) * scale;
    if (std::isnan(product))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it would overflow.
    constexpr double limit = 9223372036854775808.0;
    if (product >= limit)
        return std::numeric_limits<qint64>::max();
    if (product <= -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(product);
}

QFont TextObjectPainter::fontFor(const TextObjectClass &object) const
{
    QFont font(object.font);
    // The size is handed over in single precision, as the card's text size is.
    const float pixels = static_cast<float>(static_cast<double>(object.textSize) * m_scale);
    if (pixels > 0 && std::isfinite(pixels))
        font.setPointSizeF(std::min<double>(pixels, kMaxTextPixels) * 72.0 / m_dpiY);
    font.setUnderline(object.textUnderline == 1);
    font.setBold(object.textBold == 1);
    font.setItalic(object.textItalic == 1);
    return font;
}

TextBox TextObjectPainter::measure(const TextObjectClass &object, const QString &t) const
{
    if (!object.look.isPlain())
        return measureWithLook(object, t);
    const float pixels = static_cast<float>(static_cast<double>(object.textSize) * m_scale);
    // A size of zero or less has no glyphs to measure.
    const bool visible = pixels > 0 && std::isfinite(pixels);
    const qint64 x = scaled(object.xPos, m_scale);
    const qint64 y = scaled(object.yPos, m_scale);
    qint64 w = 0;
    qint64 h = 0;
    if (visible) {
        const QFontMetricsF metrics(fontFor(object), m_device);
        w = static_cast<qint64>(metrics.horizontalAdvance(t));
        h = static_cast<qint64>(metrics.boundingRect(QRectF(0, 0, 9999, 1e9), Qt::TextWordWrap, t).height());
    }
    const qint64 top = y >= std::numeric_limits<qint64>::min() + h ? y - h : std::numeric_limits<qint64>::min();
    return TextBox{x, top, w, h};
}

bool TextObjectPainter::isDrawn(const TextObjectClass &object) const
{
    // A size of zero or less has no glyphs to draw.
    const float pixels = static_cast<float>(static_cast<double>(object.textSize) * m_scale);
    return pixels > 0 && std::isfinite(pixels)
        && std::abs(static_cast<double>(scaled(object.xPos, m_scale))) < kMaxTextPosition
        && std::abs(static_cast<double>(scaled(object.yPos, m_scale))) < kMaxTextPosition;
}

bool TextObjectPainter::drawsWithLook(const TextObjectClass &object) const
{
    return isDrawn(object) && !object.look.isPlain();
}

TextBox TextObjectPainter::draw(const TextObjectClass &object, const QString &t, bool highlight)
{
    TextBox box;
    if (highlight) {
        box = measure(object, t);
        if (box.w > 0 && box.h > 0)
            m_painter.fillRect(QRectF(static_cast<double>(box.x), static_cast<double>(box.y),
                                      static_cast<double>(box.w), static_cast<double>(box.h)),
                               QColor::fromRgb(kHighlightColor));
    }

    if (drawsWithLook(object)) {
        drawWithLook(object, t);
    } else if (isDrawn(object)) {
        m_painter.setFont(fontFor(object));
        m_painter.setPen(textColor(object));
        const QPointF baseline(static_cast<double>(scaled(object.xPos, m_scale)),
                               static_cast<double>(scaled(object.yPos, m_scale)));
        drawLetters(baseline, t);
    }
    m_boxFilled = QRect();
    return box;
}

void TextObjectPainter::drawLetters(QPointF baseline, const QString &t)
{
    if (GlyphMasks::draw(m_painter, baseline, t))
        return;
    settleOutlinesOf(m_painter.font());
    m_painter.drawText(baseline, t);
}
