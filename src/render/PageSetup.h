#pragma once

#include "render/LabelSheet.h"

#include <QPointF>
#include <QSizeF>

// How cards are laid out on paper: the sheet, its margins and gaps, and the
// printer's calibration. Lengths in millimetres.
struct PageSetup
{
    enum class Sheet { Card, A4, Letter, Custom, Labels };

    // Card: one card per page, the page the size of the card. Labels: one
    // card on each label of a label sheet, shrunk to fit where it is larger.
    // The others lay out as many cards as fit, in the orientation that fits
    // more.
    Sheet sheet = Sheet::Card;
    QSizeF customSheetMm{210.0, 297.0};
    LabelSheet labels = LabelSheet::presets().constFirst(); // L7160
    double marginMm = 5.0; // at least this much paper on every side (not for labels)
    double gapMm = 4.0; // between neighbouring cards, across and down (not for labels)
    bool cutMarks = false;
    // Added to every position: a printer that puts its output 1 mm too far
    // right is calibrated with -1 across.
    QPointF offsetMm;
    // The place of the first card on the first sheet (0 = top left, then
    // along the row), for a sheet partly used before: the first free label.
    int firstPosition = 0;

    friend bool operator==(const PageSetup &, const PageSetup &) = default;
};
