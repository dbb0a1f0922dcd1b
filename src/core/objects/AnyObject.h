#pragma once

#include "core/ObjectProperty.h"
#include "core/TextObjectClass.h"
#include "core/TextObjectProperties.h"
#include "core/objects/BoxObject.h"
#include "core/objects/LineObject.h"
#include "core/objects/ObjectKind.h"
#include "core/objects/PictureObject.h"
#include "core/objects/QrCodeObject.h"
#include "core/objects/QsoTableObject.h"

#include <QVariant>

#include <variant>

// One object of any kind, as an undo step keeps a deleted object. The
// alternatives stand in the order of kAllObjectKinds, so an object's index()
// is its kind's position there.
using AnyObject = std::variant<TextObjectClass, BoxObject, LineObject, QsoTableObject, PictureObject, QrCodeObject>;

inline ObjectKind kindOf(const AnyObject &object)
{
    return kAllObjectKinds[object.index()];
}

// The object's name, as the object list shows it.
QString nameOf(const AnyObject &object);
// The value of property, whatever the object's kind; no value for a
// property its kind does not have.
QVariant propertyValue(const AnyObject &object, ObjectProperty property);
// Sets property to value; false when that changes nothing.
bool setPropertyValue(AnyObject &object, ObjectProperty property, const QVariant &value);
