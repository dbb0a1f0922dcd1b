/*
 * Reads and writes a line's properties through QVariant, mapping each ObjectProperty to a field.
 * Position is the one property that moves both ends, through moveLine.
 */
#include "core/objects/LineObject.h"

#include "core/objects/AssignValue.h"

namespace {

// Moves the line so that its first end is at to, keeping its length and
// direction (wrapping as the card's integers do, never overflowing).
bool moveLine(LineObject &line, const CardPoint &to)
{
    // Returning false here keeps a move onto the same point from counting as a change.
    if (to == line.start)
        return false;
    // The offset is taken in unsigned 64-bit arithmetic, where subtraction and addition wrap
    // modulo 2^64 instead of overflowing. For example, start (10,20) and end (110,70) give dx 100
    // and dy 50, so moving to (0,0) puts the end at (100,50).
    const auto dx = static_cast<quint64>(line.end.x) - static_cast<quint64>(line.start.x);
    const auto dy = static_cast<quint64>(line.end.y) - static_cast<quint64>(line.start.y);
    line.start = to;
    line.end = CardPoint{static_cast<qint64>(static_cast<quint64>(to.x) + dx),
                         static_cast<qint64>(static_cast<quint64>(to.y) + dy)};
    return true;
}

} // namespace

QVariant propertyValue(const LineObject &line, ObjectProperty property)
{
    switch (property) {
    case ObjectProperty::Name: return line.name;
    case ObjectProperty::Position: return QVariant::fromValue(line.start);
    case ObjectProperty::EndPoint: return QVariant::fromValue(line.end);
    case ObjectProperty::StartPoint: return QVariant::fromValue(line.start);
    case ObjectProperty::OutlineColor: return line.color;
    case ObjectProperty::OutlineWidth: return line.width;
    default: return {};
    }
}

bool setPropertyValue(LineObject &line, ObjectProperty property, const QVariant &value)
{
    switch (property) {
    case ObjectProperty::Name: return assignValue(line.name, value.toString());
    // Unlike StartPoint below, which moves the first end alone.
    case ObjectProperty::Position: return moveLine(line, value.value<CardPoint>());
    case ObjectProperty::EndPoint: return assignValue(line.end, value.value<CardPoint>());
    case ObjectProperty::StartPoint: return assignValue(line.start, value.value<CardPoint>());
    case ObjectProperty::OutlineColor: return assignValue(line.color, value.value<QColor>());
    case ObjectProperty::OutlineWidth: return assignValue(line.width, value.toLongLong());
    default: return false;
    }
}
