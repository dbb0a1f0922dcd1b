/*
 * Finds an object's resize grips from its document properties: a Rect gives corner and edge grips,
 * and start and end points give line grips. The constructor takes a copy of these values once.
 * grips places each anchor on the canvas by scale, and gripAt and paint work from that list.
 * draggedTo turns a drag into a new property value, calling resizedRect for rect grips. Card and
 * canvas values pass through clamps, so large coordinates stay finite and exact as doubles.
 */
#include "ui/ResizeHandles.h"

#include "core/CardDocument.h"
#include "render/ShapePainter.h"

#include <QPainter>
#include <QPen>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

using Grip = ResizeHandles::Grip;

// Canvas positions beyond this cannot show and never reach the painter.
constexpr double kFarOnCanvas = 1.0e7;
// Card values stay where a double holds every integer exactly.
constexpr double kFarOnCard = 9.0e15;

// A non-finite product gives 0; any other is clamped to plus or minus 1e7. Example: card 2000 at
// scale 0.5 gives 1000.
double onCanvas(qint64 cardValue, double scale)
{
    const double value = static_cast<double>(cardValue) * scale;
    return std::isfinite(value) ? std::clamp(value, -kFarOnCanvas, kFarOnCanvas) : 0.0;
}

// The clamp keeps llround within qint64 range before rounding to the nearest integer.
qint64 toCard(double value)
{
    return static_cast<qint64>(std::llround(std::clamp(value, -kFarOnCard, kFarOnCard)));
}

// Each of these tests names the three grips that move that side. A middle-edge grip moves one side
// only; Top moves neither left nor right.
bool movesLeft(Grip grip)
{
    return grip == Grip::TopLeft || grip == Grip::Left || grip == Grip::BottomLeft;
}
bool movesRight(Grip grip)
{
    return grip == Grip::TopRight || grip == Grip::Right || grip == Grip::BottomRight;
}
bool movesTop(Grip grip)
{
    return grip == Grip::TopLeft || grip == Grip::Top || grip == Grip::TopRight;
}
bool movesBottom(Grip grip)
{
    return grip == Grip::BottomLeft || grip == Grip::Bottom || grip == Grip::BottomRight;
}

} // namespace

ResizeHandles::ResizeHandles(const CardDocument &document, ObjectRef ref)
{
    const QVariant rect = document.objectProperty(ref, ObjectProperty::Rect);
    const QVariant start = document.objectProperty(ref, ObjectProperty::StartPoint);
    const QVariant end = document.objectProperty(ref, ObjectProperty::EndPoint);
    // Rect is checked first. An object with neither a Rect nor both end points leaves both flags
    // false and so gets no grips.
    if (rect.isValid()) {
        m_hasRect = true;
        m_rect = rect.value<CardRect>();
        // An object without the property does not keep its aspect.
        m_keepAspect = document.objectProperty(ref, ObjectProperty::KeepAspect).toBool();
    } else if (start.isValid() && end.isValid()) {
        m_isLine = true;
        m_start = start.value<CardPoint>();
        m_end = end.value<CardPoint>();
    }
}

// Line grips come first; otherwise the corners alone when the aspect is kept, else all eight,
// clockwise from the top left.
QList<Grip> ResizeHandles::gripKinds() const
{
    if (m_isLine)
        return {Grip::LineStart, Grip::LineEnd};
    if (!m_hasRect)
        return {};
    if (m_keepAspect)
        return {Grip::TopLeft, Grip::TopRight, Grip::BottomRight, Grip::BottomLeft};
    return {Grip::TopLeft,     Grip::Top,    Grip::TopRight,   Grip::Right,
            Grip::BottomRight, Grip::Bottom, Grip::BottomLeft, Grip::Left};
}

// Example: for rect {10, 20, 100, 50}, TopRight stands at (110, 20), Left at (10, 45) and Bottom
// at (60, 70).
CardPoint ResizeHandles::anchor(Grip grip) const
{
    if (grip == Grip::LineStart)
        return m_start;
    if (grip == Grip::LineEnd)
        return m_end;
    // Halves of the sides, taken apart so that no sum overflows.
    const qint64 x = movesLeft(grip) ? m_rect.x
        : movesRight(grip)           ? toCard(static_cast<double>(m_rect.x) + static_cast<double>(m_rect.width))
                                     : toCard(static_cast<double>(m_rect.x) + static_cast<double>(m_rect.width) / 2);
    const qint64 y = movesTop(grip) ? m_rect.y
        : movesBottom(grip)         ? toCard(static_cast<double>(m_rect.y) + static_cast<double>(m_rect.height))
                                    : toCard(static_cast<double>(m_rect.y) + static_cast<double>(m_rect.height) / 2);
    return {x, y};
}

QList<std::pair<Grip, QPointF>> ResizeHandles::grips(double scale) const
{
    QList<std::pair<Grip, QPointF>> placed;
    for (Grip grip : gripKinds()) {
        const CardPoint at = anchor(grip);
        placed.append({grip, QPointF(onCanvas(at.x, scale), onCanvas(at.y, scale))});
    }
    return placed;
}

Grip ResizeHandles::gripAt(QPointF p, double scale) const
{
    // Where the grips of a small object overlap, the nearest one wins.
    const double half = kSize / 2 + kReach;
    // A press counts when it is within 6 canvas pixels of a centre on both axes. Of those grips,
    // the smallest straight-line distance wins, and on a tie the one listed first, since the
    // comparison is strict.
    Grip nearest = Grip::None;
    double nearestDistance = 0;
    for (const auto &[grip, centre] : grips(scale)) {
        const QPointF offset = p - centre;
        if (std::abs(offset.x()) > half || std::abs(offset.y()) > half)
            continue;
        const double distance = std::hypot(offset.x(), offset.y());
        if (nearest == Grip::None || distance < nearestDistance) {
            nearest = grip;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void ResizeHandles::paint(QPainter &painter, double scale) const
{
    // Saved and restored, so the pen, brush and antialiasing set here do not reach later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen{QColor::fromRgb(ShapePainter::kSelectionColor)};
    // A cosmetic pen stays 1 screen pixel wide whatever transform the painter carries.
    pen.setCosmetic(true);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(Qt::white);
    for (const auto &[grip, centre] : grips(scale)) {
        // Whole pixels, so each square is as crisp as the mark around it.
        const QPointF corner(std::round(centre.x() - kSize / 2), std::round(centre.y() - kSize / 2));
        painter.drawRect(QRectF(corner, QSizeF(kSize, kSize)));
    }
    painter.restore();
}

ObjectProperty ResizeHandles::property(Grip grip)
{
    switch (grip) {
    case Grip::LineStart: return ObjectProperty::StartPoint;
    case Grip::LineEnd: return ObjectProperty::EndPoint;
    // Every rect grip, and None, maps to Rect.
    default: return ObjectProperty::Rect;
    }
}

QVariant ResizeHandles::value(Grip grip) const
{
    switch (grip) {
    // None gives an invalid QVariant, as draggedTo does.
    case Grip::None: return {};
    case Grip::LineStart: return QVariant::fromValue(m_start);
    case Grip::LineEnd: return QVariant::fromValue(m_end);
    default: return QVariant::fromValue(m_rect);
    }
}

QVariant ResizeHandles::draggedTo(Grip grip, CardPoint to, bool keepAspect, qint64 minSide) const
{
    switch (grip) {
    case Grip::None: return {};
    case Grip::LineStart:
    // A line end takes the pointer's card point as it is; keepAspect and minSide apply only to
    // rect grips.
    case Grip::LineEnd: return QVariant::fromValue(to);
    default: return QVariant::fromValue(resizedRect(m_rect, grip, to, keepAspect, minSide));
    }
}

Qt::CursorShape ResizeHandles::cursorShape(Grip grip)
{
    switch (grip) {
    case Grip::TopLeft:
    case Grip::BottomRight: return Qt::SizeFDiagCursor;
    case Grip::TopRight:
    case Grip::BottomLeft: return Qt::SizeBDiagCursor;
    case Grip::Top:
    case Grip::Bottom: return Qt::SizeVerCursor;
    case Grip::Left:
    case Grip::Right: return Qt::SizeHorCursor;
    case Grip::LineStart:
    case Grip::LineEnd: return Qt::CrossCursor;
    case Grip::None: break;
    }
    return Qt::ArrowCursor;
}

CardRect ResizeHandles::resizedRect(const CardRect &rect, Grip grip, CardPoint to, bool keepAspect, qint64 minSide)
{
    // A minSide below 1 counts as 1.
    const double least = static_cast<double>(std::max<qint64>(minSide, 1));
    double left = static_cast<double>(rect.x);
    double top = static_cast<double>(rect.y);
    double right = left + static_cast<double>(rect.width);
    double bottom = top + static_cast<double>(rect.height);
    // Each side the grip moves is held at least `least` away from the fixed opposite side.
    // Example: Left dragged to x 120 on {0, 0, 100, 50} with minSide 10 gives left 90, width 10.
    if (movesLeft(grip))
        left = std::min(static_cast<double>(to.x), right - least);
    if (movesRight(grip))
        right = std::max(static_cast<double>(to.x), left + least);
    if (movesTop(grip))
        top = std::min(static_cast<double>(to.y), bottom - least);
    if (movesBottom(grip))
        bottom = std::max(static_cast<double>(to.y), top + least);

    // Only the four corners move two sides; an edge grip ignores keepAspect.
    const bool corner = (movesLeft(grip) || movesRight(grip)) && (movesTop(grip) || movesBottom(grip));
    // A zero width or height has no ratio to keep, so the sides set above stand.
    if (keepAspect && corner && rect.width > 0 && rect.height > 0) {
        const double width = static_cast<double>(rect.width);
        const double height = static_cast<double>(rect.height);
        // The larger stretch wins, and the least terms keep both sides at least minSide. Example:
        // {0, 0, 100, 50} with BottomRight at (130, 55) gives factor max(1.3, 1.1) = 1.3, so the
        // result is {0, 0, 130, 65}.
        const double factor =
            std::max({(right - left) / width, (bottom - top) / height, least / width, least / height});
        const double newWidth = std::round(width * factor);
        const double newHeight = std::round(height * factor);
        // The moving sides are recomputed from the fixed ones, so the opposite corner stays put.
        if (movesLeft(grip))
            left = right - newWidth;
        else
            right = left + newWidth;
        if (movesTop(grip))
            top = bottom - newHeight;
        else
            bottom = top + newHeight;
    }
    const qint64 x = toCard(left);
    const qint64 y = toCard(top);
    // Width and height come from the rounded edges, so the right and bottom land exactly on
    // toCard(right) and toCard(bottom).
    return CardRect{x, y, toCard(right) - x, toCard(bottom) - y};
}
