/*
 * Works on a card design's objects by ObjectRef, keeping each kind's list and the stored stacking
 * order of kinds in step, so that an insert, removal or move changes both. moveInStack is a
 * removal followed by an insert at the new place, and setStackingOrder drops an order equal to the
 * plain one. It also hands the macro table to Macros and works out the card's pixel size.
 */
#include "core/CardDesign.h"

#include "core/Macros.h"
#include "core/ReportImport.h"

#include <algorithm>

QColor textColor(const TextObjectClass &object)
{
    // Each channel is clamped to 0..255: a stored 300 gives 255, and -5 gives 0.
    const auto channel = [](qint64 value) { return static_cast<int>(std::clamp<qint64>(value, 0, 255)); };
    return QColor(channel(object.textRed), channel(object.textGreen), channel(object.textBlue));
}

void CardDesign::setBackground(const QImage &picture, const QByteArray &jpegData)
{
    backgroundImage = picture;
    // A background is always one card pixel per picture pixel, whatever
    // ratio a reader took from a name such as "photo@2x.png".
    backgroundImage.setDevicePixelRatio(1);
    // JPEG bytes are kept only with a picture, so clearing the background drops them as well.
    backgroundJpegData = picture.isNull() ? QByteArray() : jpegData;
}

TextObjectClass CardDesign::defaultTextObject()
{
    TextObjectClass object;
    object.name = QStringLiteral("Untitled");
    object.text = QStringLiteral("Text");
    object.textSize = 18;
    object.font = QStringLiteral("Helvetica");
    object.xPos = 50;
    object.yPos = 50;
    return object;
}

void CardDesign::addTextObject()
{
    textObjects.append(defaultTextObject());
}

AnyObject CardDesign::objectAt(ObjectRef ref) const
{
    return visitObjectList(*this, ref.kind, [&](const auto &list) { return AnyObject(list.at(ref.index)); });
}

void CardDesign::insertObject(ObjectRef ref, const AnyObject &object, qsizetype stackPosition)
{
    // The kinds are taken before the list grows, while the lists and the stored order still agree;
    // the new kind goes in afterwards.
    QList<ObjectKind> kinds = kindsOf(drawingOrder());
    visitObjectList(*this, ref.kind, [&](auto &list) {
        using Object = typename std::decay_t<decltype(list)>::value_type;
        list.insert(ref.index, std::get<Object>(object));
    });
    kinds.insert(std::clamp<qsizetype>(stackPosition, 0, kinds.size()), ref.kind);
    setStackingOrder(kinds);
}

qsizetype CardDesign::removeObject(ObjectRef ref)
{
    // The order is read before anything is removed, so position is where ref stood before the
    // removal.
    QList<ObjectRef> order = drawingOrder();
    const qsizetype position = order.indexOf(ref);
    order.removeAt(position);
    visitObjectList(*this, ref.kind, [&](auto &list) { list.removeAt(ref.index); });
    setStackingOrder(kindsOf(order));
    return position;
}

bool CardDesign::setObjectProperty(ObjectRef ref, ObjectProperty property, const QVariant &value)
{
    return visitObjectList(*this, ref.kind,
                           [&](auto &list) { return setPropertyValue(list[ref.index], property, value); });
}

ObjectRef CardDesign::moveInStack(qsizetype from, qsizetype to)
{
    const ObjectRef moving = drawingOrder().at(from);
    // The object is copied first, since removeObject drops it from its list.
    const AnyObject object = objectAt(moving);
    removeObject(moving);
    QList<ObjectRef> order = drawingOrder();
    // Its new index: the number of its kind below its new place.
    const ObjectRef placed{moving.kind, std::count_if(order.cbegin(), order.cbegin() + to, [&](const ObjectRef &r) {
                               return r.kind == moving.kind;
                           })};
    // Example: with kinds [Box, Text, Box], moving the top box to place 0 finds no box below place
    // 0, so it comes back as box 0 and the old box 0 becomes box 1.
    insertObject(placed, object, to);
    return placed;
}

void CardDesign::setStackingOrder(const QList<ObjectKind> &kinds)
{
    // The order every design without one has (texts first, then kind by
    // kind) is kept as none, so such a design stores no order.
    objects.stackingOrder = kinds;
    QList<ObjectKind> plain;
    for (const ObjectKind kind : kAllObjectKinds)
        plain.insert(plain.size(), objectCount(*this, kind), kind);
    if (kinds == plain)
        objects.stackingOrder.clear();
}

bool CardDesign::AddMacro(const QString &line)
{
    return Macros::AddMacro(macroName, macroString, line);
}

QString CardDesign::HandleMacro(const QString &text, const QString &qslText) const
{
    return Macros::HandleMacro(text, macroName, macroString, qslText);
}

void CardDesign::importReport(const QString &clipboardText)
{
    // The table is emptied first, so the report replaces it rather than adding to it.
    macroName.clear();
    macroString.clear();
    for (const QString &line : reportLines(clipboardText))
        AddMacro(line);
}

QSize CardDesign::cardPixels() const
{
    // A background wins over blank stock; with neither, the size is empty, which is what makes
    // hasCard() false.
    if (hasBackground())
        return backgroundImage.size();
    return blankStock ? blankStock->pixelsFor(physicalSize()) : QSize();
}

CardSnapshot CardDesign::snapshot(const QString &qslText) const
{
    CardSnapshot card;
    card.backgroundImage = backgroundImage;
    card.textObjects = textObjects;
    card.objects = objects;
    card.macroName = macroName;
    card.macroString = macroString;
    card.qslText = qslText;
    card.fieldStyle = fieldStyle;
    // The blank fields are filled only for a card drawn on blank stock; with a background they
    // stay at their defaults.
    if (!hasBackground() && blankStock) {
        card.blankPixels = cardPixels();
        card.blankFill = blankStock->fillColor();
    }
    return card;
}
