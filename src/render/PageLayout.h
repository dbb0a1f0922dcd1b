#pragma once

#include "render/PageSetup.h"

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>

// Where the cards of a print job stand: the sheet in the orientation that
// holds more cards, the grid of card places centred on it, and the cut marks.
// Everything in millimetres from the sheet's top left corner.
class PageLayout
{
public:
    PageLayout(const PageSetup &setup, const QSizeF &cardMm);

    const PageSetup &setup() const { return m_setup; }
    QSizeF cardSizeMm() const { return m_cardMm; }

    // The sheet as it is printed (a landscape sheet is wider than high).
    QSizeF pageSizeMm() const { return m_pageMm; }
    QSizeF pageSizePoints() const;
    bool isLandscape() const { return m_landscape; }

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int cardsPerPage() const { return m_columns * m_rows; }
    // False when not one card fits on the sheet inside its margins.
    bool fits() const { return cardsPerPage() > 0; }

    // The card place of that number on a sheet, the offset included: on a
    // label sheet, the label.
    QRectF cardRectMm(int place) const;
    // Where the card itself is drawn in that place: the place, or on a label
    // sheet the card at its size (shrunk to fit where it is larger, its
    // shape kept) in the middle of the label.
    QRectF contentRectMm(int place) const;
    bool isLabelSheet() const { return m_setup.sheet == PageSetup::Sheet::Labels; }

    // Where card number index of a job goes: its page and its place there.
    struct Placement
    {
        int page = 0;
        int place = 0;
    };
    Placement placement(int index) const;
    int pageCount(int cards) const;
    // The first place used on the first sheet (the setup's, kept in range).
    int firstPlace() const;

    // Short lines in the margins around the grid, in line with every card
    // edge; none on a card-sized page or a label sheet.
    QList<QLineF> cutMarksMm() const;

    // The sheet's size before orientation (portrait for A4, Letter and
    // label sheets).
    static QSizeF sheetSizeMm(const PageSetup &setup, const QSizeF &cardMm);

private:
    QPointF gridOrigin() const;

    PageSetup m_setup;
    QSizeF m_cardMm;
    QSizeF m_pageMm;
    bool m_landscape = false;
    int m_columns = 0;
    int m_rows = 0;
};
