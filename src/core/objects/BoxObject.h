#pragma once

#include "core/ObjectProperty.h"

#include <QColor>
#include <QString>
#include <QVariant>

// A rectangle on the card: a fill (its alpha the opacity, so a box behind
// texts can let the photo show through), an outline and rounded corners.
// Drawn as vectors in a PDF.
struct BoxObject
{
    QString name;
    CardRect rect;
    QColor fillColor = QColor(255, 255, 255, 128);
    QColor outlineColor = QColor(Qt::black);
    qint64 outlineWidth = 0; // card pixels; 0 = no outline
    qint64 cornerRadius = 0; // card pixels

    bool operator==(const BoxObject &) const = default;
};

// The value of property, as ObjectProperty names its type; no value for a
// property a box does not have.
QVariant propertyValue(const BoxObject &box, ObjectProperty property);
// Sets property to value; false when that changes nothing.
bool setPropertyValue(BoxObject &box, ObjectProperty property, const QVariant &value);
