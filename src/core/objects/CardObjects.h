#pragma once

#include "core/objects/AnyObject.h"
#include "core/objects/BoxObject.h"
#include "core/objects/LineObject.h"
#include "core/objects/ObjectKind.h"
#include "core/objects/PictureObject.h"
#include "core/objects/QrCodeObject.h"
#include "core/objects/QsoTableObject.h"

#include <QList>

#include <array>

// The objects of a card beyond its texts, one list per kind, and the order
// in which all objects, texts included, are stacked. Within a kind the
// stacking order is the list's order; stackingOrder only interleaves the
// kinds: its n-th entry of a kind stands for the next object of that kind.
// A design that never had another kind or a changed order keeps this empty,
// and draws its texts in their order, as it always did.
struct CardObjects
{
    QList<BoxObject> boxObjects;
    QList<LineObject> lineObjects;
    QList<QsoTableObject> qsoTables;
    QList<PictureObject> pictureObjects;
    QList<QrCodeObject> qrCodes;
    QList<ObjectKind> stackingOrder;

    bool operator==(const CardObjects &) const = default;
};

// Calls f with the list of kind's objects of card (a CardDesign or a
// CardSnapshot) and returns what it returns.
template <typename Card, typename F> decltype(auto) visitObjectList(Card &card, ObjectKind kind, F &&f)
{
    switch (kind) {
    case ObjectKind::Text: break;
    case ObjectKind::Box: return f(card.objects.boxObjects);
    case ObjectKind::Line: return f(card.objects.lineObjects);
    case ObjectKind::QsoTable: return f(card.objects.qsoTables);
    case ObjectKind::Picture: return f(card.objects.pictureObjects);
    case ObjectKind::QrCode: return f(card.objects.qrCodes);
    }
    return f(card.textObjects);
}

// The number of objects of kind in card.
template <typename Card> qsizetype objectCount(const Card &card, ObjectKind kind)
{
    return visitObjectList(card, kind, [](const auto &list) { return list.size(); });
}

// One property of object ref of card, which must be valid.
template <typename Card> QVariant objectPropertyOf(const Card &card, ObjectRef ref, ObjectProperty property)
{
    return visitObjectList(card, ref.kind,
                           [&](const auto &list) { return propertyValue(list.at(ref.index), property); });
}

// Every object of card once, bottom first: as stackingOrder interleaves the
// kinds, and the objects it does not reach (a list grown without it) on top,
// kind by kind.
template <typename Card> QList<ObjectRef> drawingOrder(const Card &card)
{
    std::array<qint64, std::size(kAllObjectKinds)> next{};
    QList<ObjectRef> order;
    for (const ObjectKind kind : card.objects.stackingOrder) {
        const int k = kindPosition(kind);
        if (k >= 0 && next[k] < objectCount(card, kind))
            order.append(ObjectRef{kind, next[k]++});
    }
    for (std::size_t k = 0; k < next.size(); ++k) {
        const ObjectKind kind = kAllObjectKinds[k];
        const qsizetype count = objectCount(card, kind);
        for (qint64 i = next[k]; i < count; ++i)
            order.append(ObjectRef{kind, i});
    }
    return order;
}

// The kinds of order, as stackingOrder keeps them.
QList<ObjectKind> kindsOf(const QList<ObjectRef> &order);
