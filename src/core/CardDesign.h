#pragma once

#include "core/BlankStock.h"
#include "core/CardSize.h"
#include "core/CardSnapshot.h"
#include "core/FieldStyle.h"
#include "core/TextObjectClass.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The data of one card design: its text objects, background and macro table.
// A window's design belongs to its CardDocument, which makes every change;
// what is selected or shown lives in the views.
struct CardDesign
{
    QList<TextObjectClass> textObjects;

    // The card's background; its pixel size is the card's size. Null = none
    // (the card is then blank stock, when blankStock is set).
    QImage backgroundImage;
    // The JPEG file that backgroundImage was decoded from, when it decodes to
    // exactly that picture; saving writes these bytes again instead of
    // re-encoding, so repeated saves lose no quality. Empty otherwise.
    QByteArray backgroundJpegData;

    QString ourFile; // the design file last read or saved; empty = none

    // The card's size on paper, when the user has set one (see physicalSize).
    std::optional<CardSize> cardSize;

    // The blank card a design without a background is drawn on; none = no card.
    std::optional<BlankStock> blankStock;
    // How the QSOs' fields print.
    FieldStyle fieldStyle;

    QStringList macroName;
    QStringList macroString;

    bool hasBackground() const { return !backgroundImage.isNull(); }
    // Whether there is a card to draw: a background, or blank stock.
    bool hasCard() const { return !cardPixels().isEmpty(); }
    // The card's size in pixels: the background's, or the blank stock's at
    // the card's size on paper; empty when there is no card.
    bool isValidIndex(qint64 index) const { return index >= 0 && index < textObjects.size(); }
    // The size the card prints at: the one set, or the standard size.
    CardSize physicalSize() const { return cardSize.value_or(CardSize::standardFor(backgroundImage.size())); }
    QSize cardPixels() const;

    // Replaces the background. jpegData: the JPEG file the picture was decoded
    // from unchanged, or empty.
    void setBackground(const QImage &picture, const QByteArray &jpegData = {});

    // A new object's values: "Untitled", "Text", Helvetica 18 at (50, 50).
    static TextObjectClass defaultTextObject();
    // Appends an object with the default values.
    void addTextObject();

    bool AddMacro(const QString &line);
    // The text resolved as a plain design resolves it (no QSO rows).
    QString HandleMacro(const QString &text, const QString &qslText) const;
    // Empties the macro table and refills it from report text.
    void importReport(const QString &clipboardText);

    // The card of the plain design (no QSO rows) as it stands now, numbered
    // qslText; a card of a log adds its rows (mergedCard()).
    CardSnapshot snapshot(const QString &qslText) const;
};
