#include "core/CardDesign.h"

#include "core/Macros.h"
#include "core/ReportImport.h"

#include <algorithm>

QColor textColor(const TextObjectClass &object)
{
    const auto channel = [](qint64 value) { return static_cast<int>(std::clamp<qint64>(value, 0, 255)); };
    return QColor(channel(object.textRed), channel(object.textGreen), channel(object.textBlue));
}

void CardDesign::setBackground(const QImage &picture, const QByteArray &jpegData)
{
    backgroundImage = picture;
    // A background is always one card pixel per picture pixel, whatever
    // ratio a reader took from a name such as "photo@2x.png".
    backgroundImage.setDevicePixelRatio(1);
    backgroundJpegData = picture.isNull() ? QByteArray() : jpegData;
}

TextObjectClass CardDesign::defaultTextObject()
{
    TextObjectClass object;
    object.name = QStringLiteral("Untitled");
    object.text = QStringLiteral("Text");
    object.textSize = 18;
    object.font = QStringLiteral("Helvetica");
    object.xPos = 50;
    object.yPos = 50;
    return object;
}

void CardDesign::addTextObject()
{
    textObjects.append(defaultTextObject());
}

bool CardDesign::AddMacro(const QString &line)
{
    return Macros::AddMacro(macroName, macroString, line);
}

QString CardDesign::HandleMacro(const QString &text, const QString &qslText) const
{
    return Macros::HandleMacro(text, macroName, macroString, qslText);
}

void CardDesign::importReport(const QString &clipboardText)
{
    macroName.clear();
    macroString.clear();
    for (const QString &line : reportLines(clipboardText))
        AddMacro(line);
}

QSize CardDesign::cardPixels() const
{
    if (hasBackground())
        return backgroundImage.size();
    return blankStock ? blankStock->pixelsFor(physicalSize()) : QSize();
}

CardSnapshot CardDesign::snapshot(const QString &qslText) const
{
    CardSnapshot card;
    card.backgroundImage = backgroundImage;
    card.textObjects = textObjects;
    card.macroName = macroName;
    card.macroString = macroString;
    card.qslText = qslText;
    card.fieldStyle = fieldStyle;
    if (!hasBackground() && blankStock) {
        card.blankPixels = cardPixels();
        card.blankFill = blankStock->fillColor();
    }
    return card;
}
