#pragma once

#include "core/CardSnapshot.h"
#include "core/objects/ObjectKind.h"
#include "render/TextObjectPainter.h"

#include <QString>

#include <optional>

class QPainter;
struct CanvasView;

// Draws the objects of one card, of every kind, onto one painter at one
// scale: the canvas, the exported pictures, PDF, print and the batch program
// all draw their objects through it, so they differ in nothing but the
// scale and the editor's marks. A kind's drawing registers in draw().
class ObjectPainter
{
public:
    // What the editor adds to an object drawn.
    enum class Mark {
        None, // nothing: the card as it is made
        Box, // the object's box is measured (for finding it under the pointer)
        Highlight, // the box is measured and marked as the current object's
    };

    ObjectPainter(QPainter &painter, double scale, const CardSnapshot &card);

    // Draws object ref of the card. Returns its box in the painter's pixels
    // when mark asks for one; an object that is not drawn (a text naming a
    // QSO row the card does not have) has a box that contains no point.
    TextBox draw(ObjectRef ref, Mark mark);

    // Where drawing ref (a text on a box) first of all fills whole pixels
    // with one colour (TextObjectPainter::filledBox); empty for others.
    TextObjectPainter::FilledBox filledBox(ObjectRef ref);
    // Draws ref as the card is made, but for its box within pixels, which
    // the caller has filled as filledBox() says.
    void drawAroundFilled(ObjectRef ref, const QRect &pixels);

private:
    TextBox drawText(const TextObjectClass &object, Mark mark);

    QPainter &m_painter;
    double m_scale;
    const CardSnapshot &m_card;
    MacroResolver m_macros;
    TextObjectPainter m_texts;
};

// The one drawing routine of a card's objects: all of them, bottom first,
// as the card is made.
void drawCardObjects(QPainter &painter, const CardSnapshot &card, double scale);
// The canvas's pass, or part of it: the objects at the places from (included) to
// to (excluded) of view.objectRefs, each one's box appended to
// view.objectBoxes, the one at view.currentObjectNum highlighted and its box
// and the scale kept.
void drawCanvasObjects(QPainter &painter, const CardSnapshot &card, double scale, CanvasView &view, qsizetype from,
                       qsizetype to);
