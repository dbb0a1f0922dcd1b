#include "core/ObjectProperty.h"

QString changeText(ObjectProperty property)
{
    switch (property) {
    case ObjectProperty::Name: return QStringLiteral("Rename");
    case ObjectProperty::Text: return QStringLiteral("Edit Text");
    case ObjectProperty::Font: return QStringLiteral("Change Font");
    case ObjectProperty::Size: return QStringLiteral("Change Size");
    case ObjectProperty::Bold: return QStringLiteral("Bold");
    case ObjectProperty::Italic: return QStringLiteral("Italic");
    case ObjectProperty::Underline: return QStringLiteral("Underline");
    case ObjectProperty::Color: return QStringLiteral("Set Color");
    case ObjectProperty::Position: return QStringLiteral("Move");
    }
    return QString();
}
