#pragma once

#include "core/BlankStock.h"
#include "core/CardSize.h"
#include "core/CardSnapshot.h"
#include "core/FieldStyle.h"
#include "core/TextObjectClass.h"
#include "core/objects/CardObjects.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The data of one card design: its text objects and objects of other kinds,
// background and macro table.
// A window's design belongs to its CardDocument, which makes every change;
// what is selected or shown lives in the views.
struct CardDesign
{
    QList<TextObjectClass> textObjects;
    // Boxes, pictures and the other kinds, and the stacking order of all.
    CardObjects objects;

    // The card's background; its pixel size is the card's size. Null = none
    // (the card is then blank stock, when blankStock is set).
    QImage backgroundImage;
    // The JPEG file that backgroundImage was decoded from, when it decodes to
    // exactly that picture; saving writes these bytes again instead of
    // re-encoding, so repeated saves lose no quality. Empty otherwise.
    QByteArray backgroundJpegData;

    QString ourFile; // the design file last read or saved; empty = none

    // The card's size on paper, when the user has set one (see physicalSize).
    std::optional<CardSize> cardSize;

    // The blank card a design without a background is drawn on; none = no card.
    std::optional<BlankStock> blankStock;
    // How the QSOs' fields print.
    FieldStyle fieldStyle;

    QStringList macroName;
    QStringList macroString;

    bool hasBackground() const { return !backgroundImage.isNull(); }
    // Whether there is a card to draw: a background, or blank stock.
    bool hasCard() const { return !cardPixels().isEmpty(); }
    // The card's size in pixels: the background's, or the blank stock's at
    // the card's size on paper; empty when there is no card.
    bool isValidIndex(qint64 index) const { return index >= 0 && index < textObjects.size(); }
    bool isValidRef(ObjectRef ref) const { return ref.index >= 0 && ref.index < objectCount(*this, ref.kind); }
    // The size the card prints at: the one set, or the standard size.
    CardSize physicalSize() const { return cardSize.value_or(CardSize::standardFor(backgroundImage.size())); }
    QSize cardPixels() const;

    // Replaces the background. jpegData: the JPEG file the picture was decoded
    // from unchanged, or empty.
    void setBackground(const QImage &picture, const QByteArray &jpegData = {});

    // A new object's values: "Untitled", "Text", Helvetica 18 at (50, 50).
    static TextObjectClass defaultTextObject();
    // Appends an object with the default values.
    void addTextObject();

    // ---- Objects of every kind, by ObjectRef (the edits of a CardDocument) ----
    // Every object once, bottom first.
    QList<ObjectRef> drawingOrder() const { return ::drawingOrder(*this); }
    // The place of ref in drawingOrder(), or -1.
    qsizetype stackPosition(ObjectRef ref) const { return drawingOrder().indexOf(ref); }
    // A copy of the object ref, which must be valid.
    AnyObject objectAt(ObjectRef ref) const;
    // Inserts object at ref.index of its kind's list and at stackPosition in
    // the stacking order; the two must agree (the object is then the
    // ref.index-th of its kind in the order), as they do for an object put
    // back where removeObject() took it from, or appended on top.
    void insertObject(ObjectRef ref, const AnyObject &object, qsizetype stackPosition);
    // Removes the object ref, which must be valid; returns the place it had
    // in the stacking order.
    qsizetype removeObject(ObjectRef ref);
    // Sets one property of the object ref; false when that changes nothing.
    bool setObjectProperty(ObjectRef ref, ObjectProperty property, const QVariant &value);
    // Moves the object at stack position from to position to (both valid);
    // returns where the object then is in its kind's list.
    ObjectRef moveInStack(qsizetype from, qsizetype to);

    bool AddMacro(const QString &line);
    // The text resolved as a plain design resolves it (no QSO rows).
    QString HandleMacro(const QString &text, const QString &qslText) const;
    // Empties the macro table and refills it from report text.
    void importReport(const QString &clipboardText);

    // The card of the plain design (no QSO rows) as it stands now, numbered
    // qslText; a card of a log adds its rows (mergedCard()).
    CardSnapshot snapshot(const QString &qslText) const;

private:
    void setStackingOrder(const QList<ObjectKind> &kinds);
};
