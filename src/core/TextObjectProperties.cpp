#include "core/TextObjectProperties.h"

#include "core/objects/AssignValue.h"

namespace {

bool assignColor(TextObjectClass &object, const ColorChannels &color)
{
    const ColorChannels before{object.textRed, object.textGreen, object.textBlue};
    if (color == before)
        return false;
    object.textRed = color.red;
    object.textGreen = color.green;
    object.textBlue = color.blue;
    return true;
}

bool assignPosition(TextObjectClass &object, const CardPoint &point)
{
    if (point == CardPoint{object.xPos, object.yPos})
        return false;
    object.xPos = point.x;
    object.yPos = point.y;
    return true;
}

} // namespace

QVariant propertyValue(const TextObjectClass &object, ObjectProperty property)
{
    switch (property) {
    case ObjectProperty::Name: return object.name;
    case ObjectProperty::Text: return object.text;
    case ObjectProperty::Font: return object.font;
    case ObjectProperty::Size: return object.textSize;
    case ObjectProperty::Bold: return object.textBold;
    case ObjectProperty::Italic: return object.textItalic;
    case ObjectProperty::Underline: return object.textUnderline;
    case ObjectProperty::Color:
        return QVariant::fromValue(ColorChannels{object.textRed, object.textGreen, object.textBlue});
    case ObjectProperty::Position: return QVariant::fromValue(CardPoint{object.xPos, object.yPos});
    default: return {};
    }
}

bool setPropertyValue(TextObjectClass &object, ObjectProperty property, const QVariant &value)
{
    switch (property) {
    case ObjectProperty::Name: return assignValue(object.name, value.toString());
    case ObjectProperty::Text: return assignValue(object.text, value.toString());
    case ObjectProperty::Font: return assignValue(object.font, value.toString());
    case ObjectProperty::Size: return assignValue(object.textSize, value.toLongLong());
    case ObjectProperty::Bold: return assignValue(object.textBold, value.toLongLong());
    case ObjectProperty::Italic: return assignValue(object.textItalic, value.toLongLong());
    case ObjectProperty::Underline: return assignValue(object.textUnderline, value.toLongLong());
    case ObjectProperty::Color: return assignColor(object, value.value<ColorChannels>());
    case ObjectProperty::Position: return assignPosition(object, value.value<CardPoint>());
    default: return false;
    }
}
