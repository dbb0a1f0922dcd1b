/*
 * Strips a drawing order down to its kinds, keeping their sequence.
 */
#include "core/objects/CardObjects.h"

QList<ObjectKind> kindsOf(const QList<ObjectRef> &order)
{
    QList<ObjectKind> kinds;
    kinds.reserve(order.size());
    for (const ObjectRef &ref : order)
        kinds.append(ref.kind);
    return kinds;
}
