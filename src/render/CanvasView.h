#pragma once

#include "core/objects/ObjectKind.h"
#include "render/TextObjectPainter.h"

#include <QList>
#include <QtGlobal>

// What a canvas keeps besides the design: which object is current, and what
// its last pass measured. Boxes are in canvas pixels. Objects are counted in
// stacking order, bottom first (in a design of texts only, a text's place is
// its index).
struct CanvasView
{
    qint64 currentObjectNum = -1; // the selected object's place; -1 = none

    // The current object's box at its last drawing.
    qint64 currentObjectX = 0;
    qint64 currentObjectY = 0;
    qint64 currentObjectH = 0;
    qint64 currentObjectW = 0;
    double currentObjectScale = 0.0; // canvas pixels per card pixel

    // Every object's box at the last pass with a background, in drawing
    // order, and which object each is.
    QList<TextBox> objectBoxes;
    QList<ObjectRef> objectRefs;

    // The topmost object (the last drawn) whose box holds (x, y): its ref, or a null ref.
    ObjectRef objectRefAt(qint64 x, qint64 y) const { return objectRefs.value(objectAt(x, y)); }
    // The place of the topmost object (the last drawn) whose box holds (x, y), or -1.
    qint64 objectAt(qint64 x, qint64 y) const
    {
        for (qint64 i = objectBoxes.size() - 1; i >= 0; --i) {
            if (objectBoxes.at(i).contains(x, y))
                return i;
        }
        return -1;
    }
};
