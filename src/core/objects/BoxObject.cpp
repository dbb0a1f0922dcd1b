/*
 * Maps box properties to and from QVariant values for generic editing. Each property the box has
 * reads from or writes to one member, and setting reports whether the value changed.
 */
#include "core/objects/BoxObject.h"

#include "core/objects/AssignValue.h"

QVariant propertyValue(const BoxObject &box, ObjectProperty property)
{
    switch (property) {
    case ObjectProperty::Name: return box.name;
    // A box's position is the top-left corner of its rect.
    case ObjectProperty::Position: return QVariant::fromValue(box.rect.topLeft());
    case ObjectProperty::Rect: return QVariant::fromValue(box.rect);
    case ObjectProperty::FillColor: return box.fillColor;
    case ObjectProperty::OutlineColor: return box.outlineColor;
    case ObjectProperty::OutlineWidth: return box.outlineWidth;
    case ObjectProperty::CornerRadius: return box.cornerRadius;
    default: return {};
    }
}

bool setPropertyValue(BoxObject &box, ObjectProperty property, const QVariant &value)
{
    switch (property) {
    case ObjectProperty::Name: return assignValue(box.name, value.toString());
    case ObjectProperty::Position: {
        const CardPoint to = value.value<CardPoint>();
        // Moving keeps the box's width and height and changes only its corner.
        return assignValue(box.rect, CardRect{to.x, to.y, box.rect.width, box.rect.height});
    }
    case ObjectProperty::Rect: return assignValue(box.rect, value.value<CardRect>());
    case ObjectProperty::FillColor: return assignValue(box.fillColor, value.value<QColor>());
    case ObjectProperty::OutlineColor: return assignValue(box.outlineColor, value.value<QColor>());
    // Integers are read with toLongLong(), so a value that is not a number gives 0, meaning no
    // outline.
    case ObjectProperty::OutlineWidth: return assignValue(box.outlineWidth, value.toLongLong());
    case ObjectProperty::CornerRadius: return assignValue(box.cornerRadius, value.toLongLong());
    // A property a box does not have is never set and reports no change.
    default: return false;
    }
}
