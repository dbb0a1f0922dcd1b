/*
 * Keeps an object reference on the same object when its kind's list loses or gains an entry.
 * References to other kinds pass unchanged.
 */
#include "core/objects/ObjectKind.h"

ObjectRef afterRemoval(ObjectRef ref, ObjectRef removed)
{
    if (ref.isNull() || ref.kind != removed.kind)
        return ref;
    if (ref.index == removed.index)
        return {};
    if (ref.index > removed.index)
        --ref.index;
    return ref;
}

ObjectRef afterInsertion(ObjectRef ref, ObjectRef inserted)
{
    if (!ref.isNull() && ref.kind == inserted.kind && ref.index >= inserted.index)
        ++ref.index;
    return ref;
}
