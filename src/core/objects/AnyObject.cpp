/*
 * Lets code that holds an object of any kind, such as an undo step, read its name and get or set
 * its properties. Each call dispatches to the function of the alternative it holds.
 */
#include "core/objects/AnyObject.h"

#include "core/TextObjectProperties.h"

// Adding an object kind without adding its alternative, or the other way round, stops the build.
// kindOf() relies on the two lists having the same length.
static_assert(std::variant_size_v<AnyObject> == std::size(kAllObjectKinds),
              "every kind of object has its alternative in AnyObject");

QString nameOf(const AnyObject &object)
{
    // Every alternative must have a name member for this to compile.
    return std::visit([](const auto &o) { return o.name; }, object);
}

QVariant propertyValue(const AnyObject &object, ObjectProperty property)
{
    return std::visit([property](const auto &o) { return propertyValue(o, property); }, object);
}

bool setPropertyValue(AnyObject &object, ObjectProperty property, const QVariant &value)
{
    return std::visit([&](auto &o) { return setPropertyValue(o, property, value); }, object);
}
