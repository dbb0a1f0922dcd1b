#pragma once

#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

// The card's size on paper. Stored in whole micrometres, so that sizes given
// in millimetres or inches (5.5 in = 139.7 mm) survive a save exactly, with
// the unit the user chose for showing it.
struct CardSize
{
    enum class Unit : quint8 { Millimetre = 0, Inch = 1 };

    // The sizes a card may have: from a small label to a poster.
    static constexpr qint32 kMinMicrometres = 10'000; // 10 mm
    static constexpr qint32 kMaxMicrometres = 1'000'000; // 1 m

    qint32 widthMicrometres = 140'000;
    qint32 heightMicrometres = 90'000;
    Unit unit = Unit::Millimetre;

    static CardSize fromMillimetres(double width, double height);
    static CardSize fromInches(double width, double height);
    // The size of a card without a stored size: the standard QSL width of
    // 140 mm, and the height that keeps the picture's shape (90 mm without one).
    static CardSize standardFor(const QSize &pixels);

    bool isValid() const;
    double widthMm() const { return widthMicrometres / 1000.0; }
    double heightMm() const { return heightMicrometres / 1000.0; }
    QSizeF sizeMm() const { return {widthMm(), heightMm()}; }
    // In PostScript points, 72 to the inch.
    QSizeF sizePoints() const;

    // The resolution a picture of that many pixels prints at, across and down.
    QSizeF dotsPerInch(const QSize &pixels) const;
    // The lower of the two: what decides whether a print looks sharp.
    double lowestDotsPerInch(const QSize &pixels) const;

    // "140 × 90 mm" or "5.5 × 3.5 in", in the size's own unit.
    QString text() const;

    friend bool operator==(const CardSize &, const CardSize &) = default;
};

// A named card size the Card Size dialog offers.
struct CardSizePreset
{
    QString name;
    CardSize size;
};

// 140 × 90 mm, 5.5 × 3.5 in, A6 and 6 × 4 in, then the common sticky labels.
const QList<CardSizePreset> &cardSizePresets();

// Below this resolution a print looks soft.
constexpr double kSharpPrintDotsPerInch = 200.0;
