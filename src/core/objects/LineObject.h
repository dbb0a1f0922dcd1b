#pragma once

#include "core/ObjectProperty.h"

#include <QColor>
#include <QString>
#include <QVariant>

// A straight line between two points of the card, with round ends. Drawn
// as a vector in a PDF.
struct LineObject
{
    QString name;
    CardPoint start;
    CardPoint end;
    QColor color = QColor(Qt::black);
    qint64 width = 4; // card pixels

    bool operator==(const LineObject &) const = default;
};

// The value of property (Position is the first end: moving it moves the
// whole line; StartPoint is the first end alone, EndPoint the second end); no
// value for a property a line does not have.
QVariant propertyValue(const LineObject &line, ObjectProperty property);
// Sets property to value; false when that changes nothing.
bool setPropertyValue(LineObject &line, ObjectProperty property, const QVariant &value);
