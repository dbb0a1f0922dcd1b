/*
 * Maps each ObjectProperty a QR code has to its field through QVariant. The setters clamp the
 * error-correction level and the quiet zone into range and report whether anything changed.
 */
#include "core/objects/QrCodeObject.h"

#include "core/objects/AssignValue.h"

#include <algorithm>

QVariant propertyValue(const QrCodeObject &code, ObjectProperty property)
{
    switch (property) {
    case ObjectProperty::Name: return code.name;
    case ObjectProperty::Text: return code.content;
    case ObjectProperty::Position: return QVariant::fromValue(code.rect.topLeft());
    case ObjectProperty::Rect: return QVariant::fromValue(code.rect);
    // The code is always drawn square, so KeepAspect reads as true. The setter has no case for it,
    // so setting it changes nothing.
    case ObjectProperty::KeepAspect: return true;
    case ObjectProperty::ErrorCorrection: return static_cast<qint64>(code.errorCorrection);
    case ObjectProperty::DarkColor: return code.darkColor;
    case ObjectProperty::LightColor: return code.lightColor;
    case ObjectProperty::QuietZone: return code.quietZone;
    default: return {};
    }
}

bool setPropertyValue(QrCodeObject &code, ObjectProperty property, const QVariant &value)
{
    switch (property) {
    case ObjectProperty::Name: return assignValue(code.name, value.toString());
    case ObjectProperty::Text: return assignValue(code.content, value.toString());
    // Moving replaces the corner and keeps the size.
    case ObjectProperty::Position: {
        const CardPoint to = value.value<CardPoint>();
        return assignValue(code.rect, CardRect{to.x, to.y, code.rect.width, code.rect.height});
    }
    case ObjectProperty::Rect: return assignValue(code.rect, value.value<CardRect>());
    case ObjectProperty::ErrorCorrection: {
        // Values outside the enum are clamped, so 7 becomes High (3) and -1 becomes Low (0), and
        // the cast yields only a declared level.
        const qint64 level = std::clamp<qint64>(value.toLongLong(), 0, static_cast<qint64>(QrErrorCorrection::High));
        return assignValue(code.errorCorrection, static_cast<QrErrorCorrection>(level));
    }
    case ObjectProperty::DarkColor: return assignValue(code.darkColor, value.value<QColor>());
    case ObjectProperty::LightColor: return assignValue(code.lightColor, value.value<QColor>());
    case ObjectProperty::QuietZone:
        // The quiet zone is held to 0..kMaxQuietZone modules, so 100 becomes 40.
        return assignValue(code.quietZone, std::clamp<qint64>(value.toLongLong(), 0, QrCodeObject::kMaxQuietZone));
    default: return false;
    }
}
