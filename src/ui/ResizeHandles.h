#pragma once

#include "core/ObjectProperty.h"
#include "core/objects/ObjectKind.h"

#include <QList>
#include <QPointF>
#include <QVariant>

#include <utility>

class CardDocument;
class QPainter;

// The grips on the current object that resize it on the canvas. An object
// with an area (one that has a Rect) has eight: its corners and the middles
// of its edges; one that keeps its aspect has only the corners, as an edge
// alone would distort it. A line has one on each end; a text has none. The
// grips keep their size on screen at any zoom; canvas positions are card
// positions times the canvas's scale.
class ResizeHandles
{
public:
    enum class Grip { None, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, LineStart, LineEnd };

    // A grip's side on screen, in canvas pixels, and how far beyond its
    // drawn square a press still takes it.
    static constexpr double kSize = 8.0;
    static constexpr double kReach = 2.0;

    ResizeHandles() = default;
    // The grips of object ref as the document holds it.
    ResizeHandles(const CardDocument &document, ObjectRef ref);

    bool isEmpty() const { return gripKinds().isEmpty(); }
    bool keepsAspect() const { return m_keepAspect; }
    // Each grip with its centre on a canvas of scale.
    QList<std::pair<Grip, QPointF>> grips(double scale) const;
    // The grip whose square (widened by kReach) holds canvas point p; the
    // nearest one where they overlap.
    Grip gripAt(QPointF p, double scale) const;
    void paint(QPainter &painter, double scale) const;

    // The card point a grip stands on.
    CardPoint anchor(Grip grip) const;
    // The property a drag of grip changes (Rect, StartPoint or EndPoint) and
    // its value before the drag.
    static ObjectProperty property(Grip grip);
    QVariant value(Grip grip) const;
    // The property's value once grip's anchor is dragged to the card point
    // to; keepAspect holds a corner drag to the rect's ratio.
    QVariant draggedTo(Grip grip, CardPoint to, bool keepAspect, qint64 minSide) const;
    static Qt::CursorShape cursorShape(Grip grip);

    // Rect once grip is dragged to the card point to: the opposite side or
    // corner stays, and no side gets shorter than minSide (so the rect never
    // turns inside out). A corner drag with keepAspect keeps the width to
    // height ratio, scaled by the farther of the pointer's two directions.
    static CardRect resizedRect(const CardRect &rect, Grip grip, CardPoint to, bool keepAspect, qint64 minSide);

private:
    QList<Grip> gripKinds() const;

    bool m_hasRect = false;
    bool m_isLine = false;
    bool m_keepAspect = false;
    CardRect m_rect;
    CardPoint m_start;
    CardPoint m_end;
};
