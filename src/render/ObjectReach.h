#pragma once

#include "core/CardSnapshot.h"
#include "render/TextObjectPainter.h"

#include <QRectF>

class QPainter;

// Where drawing an object of a card at full size (ObjectPainter at scale 1,
// no editor's marks) may change pixels: a rectangle in the painter's pixels
// that holds every pixel the drawing touches, antialiased edges, outlines,
// shadows and turns included. Generous rather than tight: a card drawn over
// a picture changes nothing outside the reach of the objects drawn.
class ObjectReach
{
public:
    // painter: where the objects are drawn (its device gives the fonts'
    // resolution).
    ObjectReach(QPainter &painter, const CardSnapshot &card);

    QRectF of(ObjectRef ref) const;

private:
    QPainter &m_painter;
    const CardSnapshot &m_card;
    MacroResolver m_macros;
    TextObjectPainter m_texts;
};
