#pragma once

#include "core/CardSize.h"
#include "core/CardSnapshot.h"
#include "core/MacroResolver.h"
#include "core/TextObjectClass.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The state of one card design, held by one designer window for its whole life.
// Text objects live in textObjects and are changed in place through it.
struct CardDesign
{
    QList<TextObjectClass> textObjects;

    // The card's background; its pixel size is the card's size. Null = none.
    QImage backgroundImage;
    // The JPEG file that backgroundImage was decoded from, when it decodes to
    // exactly that picture; saving writes these bytes again instead of
    // re-encoding, so repeated saves lose no quality. Empty otherwise.
    QByteArray backgroundJpegData;

    QString ourFile; // the design file last read or saved; empty = none

    // The card's size on paper, when the user has set one (see physicalSize).
    std::optional<CardSize> cardSize;

    qint64 lastObjectNum = -1;    // object whose values the property panel shows
    qint64 currentObjectNum = -1; // the selected object

    QColor currentObjectColor = QColor(0, 0, 0);

    // The current object's box on the canvas at its last drawing, canvas pixels.
    qint64 currentObjectX = 0;
    qint64 currentObjectY = 0;
    qint64 currentObjectH = 0;
    qint64 currentObjectW = 0;
    bool okToDragObject = false;
    double currentObjectScale = 0.0; // canvas pixels per card pixel

    // What the full-size card is composed from: the design as it stood at the
    // last paint that had a background. None until such a paint.
    std::optional<CardSnapshot> finalImage;

    QStringList macroName;
    QStringList macroString;

    // The QSOs of a log merged into the card shown, in row order; empty for a
    // plain design. Texts then resolve their $$FIELD.k macros from them.
    QList<QsoRecord> qsoRows;

    bool hasBackground() const { return !backgroundImage.isNull(); }
    bool hasFinalImage() const { return finalImage.has_value(); }
    bool hasCurrentObject() const { return isValidIndex(currentObjectNum); }
    bool isValidIndex(qint64 index) const { return index >= 0 && index < textObjects.size(); }
    // The size the card prints at: the one set, or the standard size.
    CardSize physicalSize() const { return cardSize.value_or(CardSize::standardFor(backgroundImage.size())); }

    // Replaces the background. jpegData: the JPEG file the picture was decoded
    // from unchanged, or empty.
    void setBackground(const QImage &picture, const QByteArray &jpegData = {});

    // Appends an object with the default values and makes it current.
    void addTextObject();
    // Removes the current object; afterwards nothing is current. Returns
    // whether an object was removed.
    bool deleteCurrentObject();

    bool AddMacro(const QString &line);
    // The text resolved as a plain design resolves it (no QSO rows).
    QString HandleMacro(const QString &text, const QString &qslText) const;
    // What resolves the texts of the card shown: the table and the QSO rows.
    MacroResolver macros(const QString &qslText) const;
    // Empties the macro table and refills it from report text.
    void importReport(const QString &clipboardText);

    // What the full-size card needs, as the design stands now.
    CardSnapshot snapshot(const QString &qslText) const;
};
