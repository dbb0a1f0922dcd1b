#pragma once

#include <QMetaType>
#include <QtGlobal>

#include <iterator>

// The kinds of object a card holds. Each kind has its own list in the
// design (texts in CardDesign::textObjects, the others in CardObjects), in
// the order they stack among themselves. The values are stored in design
// files: a new kind takes the next free value, an old one keeps its own.
//
// A new kind registers in these places: a value here and its struct under
// core/objects/ (with its propertyValue/setPropertyValue); its list in
// CardObjects and the switch of CardDesign::visitList; its alternative in
// AnyObject; its painter in render/ObjectPainter; its block in
// core/ObjectBlocks; its icon and Insert menu item in the window.
enum class ObjectKind : quint8 {
    Text = 0,
    Box = 1,
    Line = 2,
    QsoTable = 3,
    Picture = 4,
    QrCode = 5,
};

// Every kind this version knows, in the order a design without a stacking
// order of its own draws them (all texts first, as before any other kind).
// The values need not be contiguous: tables of kinds are indexed by a kind's
// position here (kindPosition), never by its value.
inline constexpr ObjectKind kAllObjectKinds[] = {ObjectKind::Text,     ObjectKind::Box,     ObjectKind::Line,
                                                 ObjectKind::QsoTable, ObjectKind::Picture, ObjectKind::QrCode};

// The kind's position in kAllObjectKinds, or -1 for a value this version
// does not know (a kind from a file written by a later version).
constexpr int kindPosition(quint8 value)
{
    for (int i = 0; i < static_cast<int>(std::size(kAllObjectKinds)); ++i) {
        if (static_cast<quint8>(kAllObjectKinds[i]) == value)
            return i;
    }
    return -1;
}
constexpr int kindPosition(ObjectKind kind)
{
    return kindPosition(static_cast<quint8>(kind));
}

// One object of a design: its kind and its index in that kind's list. An
// ObjectRef to a text is the text's index in CardDesign::textObjects.
struct ObjectRef
{
    ObjectKind kind = ObjectKind::Text;
    qint64 index = -1;

    static ObjectRef text(qint64 index) { return {ObjectKind::Text, index}; }
    bool isNull() const { return index < 0; }
    bool operator==(const ObjectRef &) const = default;
};

Q_DECLARE_METATYPE(ObjectRef)

// Where the object ref stands after the object removed left its kind's
// list: the same object, or a null ref when it was that object.
ObjectRef afterRemoval(ObjectRef ref, ObjectRef removed);
// Where the object ref stands after an object was inserted at inserted.
ObjectRef afterInsertion(ObjectRef ref, ObjectRef inserted);
