#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

// The properties of a card object that an edit changes one at a time. Each
// kind of object has the ones that fit it; a value travels as a QVariant of
// the type named here.
enum class ObjectProperty {
    Name, // QString
    Text, // QString
    Font, // QString: the font family
    Size, // qint64
    Bold, // qint64: 1 switches the style on
    Italic, // qint64
    Underline, // qint64
    Color, // ColorChannels
    Position, // CardPoint: a text's baseline start, a box's top left corner
    Rect, // CardRect: the place and size of an object that has an area
    FillColor, // QColor, its alpha the opacity
    OutlineColor, // QColor
    OutlineWidth, // qint64: card pixels, 0 = none
    CornerRadius, // qint64: card pixels
    Alignment, // qint64: TextAlignment
    Rotation, // qint64: degrees clockwise about the anchor
    ShadowOffset, // qint64: card pixels down and right, 0 = no shadow
    ShadowColor, // QColor
    Padding, // qint64: card pixels between a text and its background box
    EndPoint, // CardPoint: a line's second end
    TableColumns, // QsoTableColumns
    TableRows, // qint64: the QSO rows
    TableHeaderShown, // bool
    TableGrid, // qint64: a QsoTableGrid
    TableHeaderText, // QsoTableText
    TableBodyText, // QsoTableText
    KeepAspect, // bool: a resize keeps the width-to-height ratio
    Opacity, // qint64: per cent, 0..100
    Picture, // PictureData
    ErrorCorrection, // qint64: a QrErrorCorrection
    DarkColor, // QColor: a QR code's modules
    LightColor, // QColor: a QR code's ground, transparent for none
    QuietZone, // qint64: the empty modules around a QR code
    StartPoint, // CardPoint: a line's first end, moved alone
};

// How a text stands about its anchor (xPos): its left end, centre or right
// end there.
enum TextAlignment : qint64 { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };

// A point on the card, in card pixels.
struct CardPoint
{
    qint64 x = 0;
    qint64 y = 0;

    bool operator==(const CardPoint &) const = default;
};

// A colour as an object stores it: three channels that a design file may
// hold outside 0..255 (they are limited only when drawn).
struct ColorChannels
{
    qint64 red = 0;
    qint64 green = 0;
    qint64 blue = 0;

    static ColorChannels of(const QColor &color) { return {color.red(), color.green(), color.blue()}; }
    bool operator==(const ColorChannels &) const = default;
};

// A rectangle on the card, in card pixels.
struct CardRect
{
    qint64 x = 0;
    qint64 y = 0;
    qint64 width = 0;
    qint64 height = 0;

    CardPoint topLeft() const { return {x, y}; }
    bool operator==(const CardRect &) const = default;
};

Q_DECLARE_METATYPE(CardPoint)
Q_DECLARE_METATYPE(CardRect)
Q_DECLARE_METATYPE(ColorChannels)

// The name of a change of property, as the Edit menu's Undo and Redo show it.
QString changeText(ObjectProperty property);
