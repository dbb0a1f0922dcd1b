/*
 * Scales card coordinates into the painter's pixels, forcing NaN to zero and clamping every
 * coordinate and length to ±2^24, then draws boxes and lines as antialiased paths. On the canvas,
 * drawBox and drawLine first offer drawKept a painting lambda and the area the shape can touch; if
 * drawKept returns false, the shape is painted straight onto m_painter. Each draw returns boxOf
 * its rectangle, and for a line that rectangle is widened into a hit area.
 */
#include "render/ShapePainter.h"

#include "render/KeptDrawings.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Coordinates beyond this many pixels cannot show on any card, and the
// raster engine's fixed-point arithmetic must never see them.
constexpr double kMaxCoordinate = 1 << 24;

// NaN would pass through std::clamp unchanged, so it is mapped to 0 first; infinities and values
// like 1e30 end at ±16777216.
double limited(double value)
{
    if (std::isnan(value))
        return 0;
    return std::clamp(value, -kMaxCoordinate, kMaxCoordinate);
}

} // namespace

ShapePainter::ShapePainter(QPainter &painter, double scale)
    : m_painter(painter)
    , m_scale(scale)
{
}

QRectF ShapePainter::scaledRect(const CardRect &rect) const
{
    const double left = limited(static_cast<double>(rect.x) * m_scale);
    const double top = limited(static_cast<double>(rect.y) * m_scale);
    // A negative width or height counts as zero, giving an empty rectangle at the box's corner.
    const double width = limited(static_cast<double>(std::max<qint64>(rect.width, 0)) * m_scale);
    const double height = limited(static_cast<double>(std::max<qint64>(rect.height, 0)) * m_scale);
    return QRectF(left, top, width, height);
}

double ShapePainter::scaledLength(qint64 length) const
{
    return limited(static_cast<double>(std::max<qint64>(length, 0)) * m_scale);
}

TextBox ShapePainter::boxOf(const QRectF &rect)
{
    // Left and top are floored and right and bottom ceiled, so every partly covered pixel is
    // inside. For example, left 2.3 and right 7.1 give x 2 and w 6.
    const auto x = static_cast<qint64>(std::floor(rect.left()));
    const auto y = static_cast<qint64>(std::floor(rect.top()));
    return TextBox{x, y, static_cast<qint64>(std::ceil(rect.right())) - x,
                   static_cast<qint64>(std::ceil(rect.bottom())) - y};
}

void ShapePainter::drawSelectionMark(const QRectF &rect)
{
    m_painter.save();
    QPen pen{QColor::fromRgb(kSelectionColor)};
    // A cosmetic pen stays one device pixel wide under any transform; the rectangle is grown by a
    // pixel so the dashes sit just outside the shape.
    pen.setCosmetic(true);
    pen.setWidth(1);
    pen.setStyle(Qt::DashLine);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(rect.adjusted(-1, -1, 1, 1));
    m_painter.restore();
}

TextBox ShapePainter::drawBox(const BoxObject &box, bool highlight, bool onCanvas)
{
    const QRectF rect = scaledRect(box.rect);
    // The antialiased edge may touch the pixels around the box.
    const QRectF reach = rect.adjusted(-1, -1, 1, 1);
    // The lambda paints through a fresh ShapePainter on whichever painter drawKept hands it, at
    // the same scale and with the rectangle already computed here.
    const auto paint = [&](QPainter &painter) { ShapePainter(painter, m_scale).paintBox(box, rect); };
    if (!onCanvas || !drawKept(m_painter, m_scale, box, reach, paint))
        paintBox(box, rect);
    if (highlight)
        drawSelectionMark(rect);
    return boxOf(rect);
}

void ShapePainter::paintBox(const BoxObject &box, const QRectF &rect)
{
    // Both caps depend on the smaller side. For a 40×10 box, a radius of 20 becomes 5 and an
    // outline of 30 becomes 10.
    const double radius = std::min(scaledLength(box.cornerRadius), std::min(rect.width(), rect.height()) / 2);
    const double outline = std::min(scaledLength(box.outlineWidth), std::min(rect.width(), rect.height()));
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);

    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    if (box.fillColor.alpha() > 0)
        m_painter.fillPath(path, box.fillColor);
    if (outline > 0 && box.outlineColor.alpha() > 0) {
        // The outline lies inside the box, so the box's size is its size.
        const double inset = outline / 2;
        QPainterPath inner;
        inner.addRoundedRect(rect.adjusted(inset, inset, -inset, -inset), std::max(radius - inset, 0.0),
                             std::max(radius - inset, 0.0));
        QPen pen(box.outlineColor, outline);
        pen.setJoinStyle(Qt::MiterJoin);
        m_painter.strokePath(inner, pen);
    }
    m_painter.restore();
}

TextBox ShapePainter::drawLine(const LineObject &line, bool highlight, bool onCanvas)
{
    const QPointF start(limited(static_cast<double>(line.start.x) * m_scale),
                        limited(static_cast<double>(line.start.y) * m_scale));
    const QPointF end(limited(static_cast<double>(line.end.x) * m_scale),
                      limited(static_cast<double>(line.end.y) * m_scale));
    const double width = scaledLength(line.width);
    // The round ends stand out by half the width, the antialiased edge by a
    // pixel more.
    const double stroke = width / 2 + 1;
    // Example: a width of 6 gives stroke 4, so the reach extends 4 pixels beyond both ends on
    // every side.
    const QRectF reach = QRectF(start, end).normalized().adjusted(-stroke, -stroke, stroke, stroke);
    const auto paint = [&](QPainter &painter) { ShapePainter(painter, m_scale).paintLine(line, start, end); };
    if (!onCanvas || !drawKept(m_painter, m_scale, line, reach, paint))
        paintLine(line, start, end);
    // A thin line keeps a box a pointer can hit.
    const double hit = std::max(width / 2, 3.0);
    const QRectF rect = QRectF(start, end).normalized().adjusted(-hit, -hit, hit, hit);
    if (highlight)
        drawSelectionMark(rect);
    return boxOf(rect);
}

void ShapePainter::paintLine(const LineObject &line, const QPointF &start, const QPointF &end)
{
    const double width = scaledLength(line.width);
    // A line that is zero-width or fully transparent paints nothing, yet drawLine still returns
    // its hit box and mark.
    if (width <= 0 || line.color.alpha() == 0)
        return;
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(line.color, width);
    pen.setCapStyle(Qt::RoundCap);
    m_painter.setPen(pen);
    QPainterPath path(start);
    path.lineTo(end);
    m_painter.strokePath(path, pen);
    m_painter.restore();
}
