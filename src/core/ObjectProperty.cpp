/*
 * Gives each ObjectProperty the name of its change as Undo and Redo show it, for example "Rotate"
 * for Rotation.
 */
#include "core/ObjectProperty.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    // Looks the text up in the translation context "ObjectProperty". When no translation is
    // loaded, the text comes back as given.
    return QCoreApplication::translate("ObjectProperty", text);
}

} // namespace

QString changeText(ObjectProperty property)
{
    // The switch names every enumerator and has no default, so compilers that warn about unhandled
    // enum values will flag a property that is added to the enum but not here.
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
    // From here on, each label passes through tr, so it can be translated.
    case ObjectProperty::Rect: return tr("Resize");
    case ObjectProperty::FillColor: return tr("Set Fill");
    case ObjectProperty::OutlineColor: return tr("Set Outline Color");
    case ObjectProperty::OutlineWidth: return tr("Set Outline Width");
    case ObjectProperty::CornerRadius: return tr("Set Corner Radius");
    case ObjectProperty::Alignment: return tr("Align");
    case ObjectProperty::Rotation: return tr("Rotate");
    case ObjectProperty::ShadowOffset: return tr("Set Shadow");
    case ObjectProperty::ShadowColor: return tr("Set Shadow Color");
    case ObjectProperty::Padding: return tr("Set Padding");
    // EndPoint and StartPoint both show "Move End", because each moves one end of a line.
    case ObjectProperty::EndPoint: return tr("Move End");
    case ObjectProperty::TableColumns: return tr("Edit Columns");
    case ObjectProperty::TableRows: return tr("Set QSO Rows");
    case ObjectProperty::TableHeaderShown: return tr("Header Row");
    case ObjectProperty::TableGrid: return tr("Set Grid");
    case ObjectProperty::TableHeaderText: return tr("Set Header Text");
    case ObjectProperty::TableBodyText: return tr("Set Row Text");
    case ObjectProperty::KeepAspect: return tr("Keep Aspect");
    case ObjectProperty::Opacity: return tr("Set Opacity");
    case ObjectProperty::Picture: return tr("Replace Picture");
    case ObjectProperty::ErrorCorrection: return tr("Set Error Correction");
    case ObjectProperty::DarkColor: return tr("Set Dark Color");
    case ObjectProperty::LightColor: return tr("Set Light Color");
    case ObjectProperty::QuietZone: return tr("Set Quiet Zone");
    case ObjectProperty::StartPoint: return tr("Move End");
    }
    // Reached only for a value outside the enumerators, such as an integer cast to ObjectProperty.
    // It then returns an empty string.
    return QString();
}
