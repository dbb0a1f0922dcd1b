#pragma once

#include "core/FieldStyle.h"
#include "core/MacroResolver.h"
#include "core/TextObjectClass.h"
#include "core/objects/CardObjects.h"
#include "core/log/AdifLog.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// One card as it is drawn: the design as it stood when taken, the card's QSL
// number and, for a card of a log, its QSOs as rows: a record is part of the
// card drawn, never of the design. The canvas paints one at each paint. All
// members are implicitly shared Qt values, so taking a snapshot costs a few
// reference counts, not a copy of the picture. The composed card is made
// from it only when someone asks for it (export, copy).
struct CardSnapshot
{
    QImage backgroundImage;
    QList<TextObjectClass> textObjects;
    CardObjects objects; // the other kinds, and the stacking order
    QStringList macroName;
    QStringList macroString;
    QString qslText;
    // The QSOs merged into this card, in row order; empty for a plain design.
    QList<QsoRecord> cardQsos;
    FieldStyle fieldStyle;
    // A card without a background is blank stock of this size in pixels,
    // filled with blankFill; empty for a card with a background.
    QSize blankPixels;
    QColor blankFill = Qt::white;

    // Every object once, bottom first.
    QList<ObjectRef> drawingOrder() const { return ::drawingOrder(*this); }

    // The card's size in pixels; empty when there is no card to draw.
    QSize pixelSize() const { return backgroundImage.isNull() ? blankPixels : backgroundImage.size(); }
    bool hasCard() const { return !pixelSize().isEmpty(); }
    // What resolves the card's texts.
    MacroResolver macros() const { return MacroResolver(macroName, macroString, qslText, cardQsos, fieldStyle); }
};
