#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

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

    bool operator==(const TextObjectClass &) const = default;
};

// The object's colour, each channel limited to 0..255.
QColor textColor(const TextObjectClass &object);
