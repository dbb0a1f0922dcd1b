/*
 * Maps each ObjectProperty a picture has to its field, reading it into and writing it from
 * QVariant. Each setter reports whether anything changed.
 */
#include "core/objects/PictureObject.h"

#include "core/objects/AssignValue.h"

#include <algorithm>

QVariant propertyValue(const PictureObject &picture, ObjectProperty property)
{
    switch (property) {
    case ObjectProperty::Name: return picture.name;
    case ObjectProperty::Position: return QVariant::fromValue(picture.rect.topLeft());
    case ObjectProperty::Rect: return QVariant::fromValue(picture.rect);
    case ObjectProperty::Opacity: return picture.opacity;
    case ObjectProperty::KeepAspect: return picture.keepAspect;
    case ObjectProperty::Picture: return QVariant::fromValue(picture.picture);
    default: return {};
    }
}

bool setPropertyValue(PictureObject &picture, ObjectProperty property, const QVariant &value)
{
    switch (property) {
    case ObjectProperty::Name: return assignValue(picture.name, value.toString());
    // Moving keeps the width and height and replaces only the top-left corner. For example, rect
    // (10,20,300,200) moved to (0,0) becomes (0,0,300,200).
    case ObjectProperty::Position: {
        const CardPoint to = value.value<CardPoint>();
        return assignValue(picture.rect, CardRect{to.x, to.y, picture.rect.width, picture.rect.height});
    }
    case ObjectProperty::Rect: return assignValue(picture.rect, value.value<CardRect>());
    // Opacity is a percentage, so 150 becomes 100 and -5 becomes 0. A value that does not convert
    // reads as 0.
    case ObjectProperty::Opacity: return assignValue(picture.opacity, std::clamp<qint64>(value.toLongLong(), 0, 100));
    case ObjectProperty::KeepAspect: return assignValue(picture.keepAspect, value.toBool());
    case ObjectProperty::Picture: return assignValue(picture.picture, value.value<PictureData>());
    default: return false;
    }
}
