#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

// How a text stands out beyond the fields of its first record: turned and
// aligned about its anchor, outlined, shadowed, on a box of its own. The
// default is the plain text that a text object always was; the design file
// stores only texts whose look is not plain, in a block of its own.
struct TextLook
{
    qint64 alignment = 0; // TextAlignment
    qint64 rotation = 0; // degrees clockwise about the anchor
    QColor outlineColor = QColor(Qt::black);
    qint64 outlineWidth = 0; // card pixels; 0 = none
    QColor shadowColor = QColor(0, 0, 0, 160);
    qint64 shadowOffset = 0; // card pixels; 0 = no shadow
    QColor backgroundColor = QColor(Qt::transparent); // the box behind the text
    qint64 padding = 0; // card pixels around the text inside its box
    qint64 cornerRadius = 0; // the box's corners

    bool isPlain() const { return *this == TextLook(); }
    bool operator==(const TextLook &) const = default;
};

// One text object of a card. Positions and sizes are in card pixels (pixels of
// the background picture). The style fields are integers tested against 1:
// only the value 1 switches a style on.
struct TextObjectClass
{
    QString text;
    QString name;
    QString font;
    qint64 textSize = 0;
    qint64 textItalic = 0;
    qint64 textUnderline = 0;
    qint64 textBold = 0;
    qint64 textRed = 0;
    qint64 textGreen = 0;
    qint64 textBlue = 0;
    qint64 xPos = 0; // left end of the baseline
    qint64 yPos = 0; // the baseline
    TextLook look;

    bool operator==(const TextObjectClass &) const = default;
};

// The object's colour, each channel limited to 0..255.
QColor textColor(const TextObjectClass &object);
