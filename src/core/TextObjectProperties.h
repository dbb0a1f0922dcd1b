#pragma once

#include "core/ObjectProperty.h"
#include "core/TextObjectClass.h"

#include <QVariant>

// A text object's properties as values: the one place that knows which
// fields hold each property. The edits and their undo go through these.

// The value of property, as ObjectProperty names its type.
QVariant propertyValue(const TextObjectClass &object, ObjectProperty property);

// Sets property to value; false when that changes nothing, because the
// object holds that value already.
bool setPropertyValue(TextObjectClass &object, ObjectProperty property, const QVariant &value);
