#pragma once

#include "core/ObjectProperty.h"
#include "core/objects/PictureData.h"

#include <QString>
#include <QVariant>

// A picture on the card (a logo, a flag, a second photo): a PNG, JPEG or SVG
// file drawn into its rectangle, with an opacity. A resize keeps the
// picture's ratio unless keepAspect is off.
struct PictureObject
{
    QString name;
    CardRect rect;
    qint64 opacity = 100; // per cent
    bool keepAspect = true;
    PictureData picture;

    bool operator==(const PictureObject &) const = default;
};

// The value of property, as ObjectProperty names its type; no value for a
// property a picture does not have.
QVariant propertyValue(const PictureObject &picture, ObjectProperty property);
// Sets property to value; false when that changes nothing.
bool setPropertyValue(PictureObject &picture, ObjectProperty property, const QVariant &value);
