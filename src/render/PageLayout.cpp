/*
 * Works out where the cards of a print job stand on a sheet, in millimetres. The constructor
 * chooses the sheet size and then fills m_pageMm, m_columns and m_rows. A card-sized sheet gets
 * one place, and a label sheet takes its grid as published when it is valid. Any other sheet
 * counts how many cards fit across and down in both orientations and keeps the one that holds
 * more. Every other method derives its result from those three members: a row-major grid centred
 * on the page, placements that spread a job's cards from firstPlace() over pages, and cut marks in
 * the margins. When nothing fits, each of them returns an empty or zero result.
 */
#include "render/PageLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// 72 points per inch over 25.4 mm per inch, so about 2.835 points per millimetre; an A4 width of
// 210 mm is about 595.3 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
// Lengths that fit exactly (two 139.7 mm cards on 279.4 mm) must not be
// lost to rounding.
constexpr double kTolerance = 1e-6;
// Cut marks keep this distance from the cards and are at most this long.
constexpr double kMarkClearanceMm = 1.0;
constexpr double kMarkLengthMm = 5.0;

// How many cards of length card fit along length, with margins and gaps.
int fitting(double length, double card, double margin, double gap)
{
    // Example: length 297, margin 10, card 88.9, gap 2: usable is 277, and floor((277 − 88.9) /
    // 90.9) + 1 = 3 cards, taking 270.7 mm. The first card needs no gap; every further card needs
    // card plus gap.
    const double usable = length - 2.0 * margin;
    // The negated comparisons also return 0 for a zero or negative card length and for NaN input.
    if (!(card > 0.0) || !(usable + kTolerance >= card))
        return 0;
    const double count = std::floor((usable - card + kTolerance) / (card + gap)) + 1.0;
    return static_cast<int>(std::clamp(count, 0.0, 10000.0));
}

// The positions of distinct values in ascending order (card edges that
// coincide when there is no gap are one cut line).
QList<double> distinct(QList<double> values)
{
    // After sorting, a value within kTolerance of the last kept one is dropped. With no gap, one
    // card's right edge at 100 and the next card's left edge at 100 give a single line.
    std::sort(values.begin(), values.end());
    QList<double> out;
    for (double value : values)
        if (out.isEmpty() || value - out.constLast() > kTolerance)
            out.append(value);
    return out;
}

} // namespace

QSizeF PageLayout::sheetSizeMm(const PageSetup &setup, const QSizeF &cardMm)
{
    switch (setup.sheet) {
    case PageSetup::Sheet::Card: return cardMm;
    case PageSetup::Sheet::A4: return {210.0, 297.0};
    case PageSetup::Sheet::Letter: return {215.9, 279.4};
    // A label sheet's page comes from its definition and not from the card.
    case PageSetup::Sheet::Labels: return setup.labels.pageMm;
    case PageSetup::Sheet::Custom: break;
    }
    // Custom falls through to the user's own size.
    return setup.customSheetMm;
}

PageLayout::PageLayout(const PageSetup &setup, const QSizeF &cardMm)
    : m_setup(setup)
    , m_cardMm(cardMm)
{
    const QSizeF sheet = sheetSizeMm(setup, cardMm);
    if (setup.sheet == PageSetup::Sheet::Card) {
        m_pageMm = sheet;
        // A card with no area gives zero places, so fits() is false; the orientation stays
        // portrait.
        m_columns = m_rows = (cardMm.width() > 0 && cardMm.height() > 0) ? 1 : 0;
        return;
    }
    if (setup.sheet == PageSetup::Sheet::Labels) {
        m_pageMm = sheet;
        // The label grid is used as published, not fitted. An invalid sheet or an empty card gives
        // zero places, which checkFits() reports with the label message.
        const bool usable = setup.labels.isValid() && cardMm.width() > 0 && cardMm.height() > 0;
        m_columns = usable ? setup.labels.columns : 0;
        m_rows = usable ? setup.labels.rows : 0;
        return;
    }
    // Negative margins and gaps count as zero.
    const double margin = std::max(0.0, setup.marginMm);
    const double gap = std::max(0.0, setup.gapMm);
    const auto count = [&](const QSizeF &page, int &columns, int &rows) {
        columns = fitting(page.width(), cardMm.width(), margin, gap);
        rows = fitting(page.height(), cardMm.height(), margin, gap);
        return columns * rows;
    };
    int portraitColumns = 0, portraitRows = 0, landscapeColumns = 0, landscapeRows = 0;
    const int portrait = count(sheet, portraitColumns, portraitRows);
    // Example: a 140 × 90 card on A4 with a 5 mm margin and no gap gives 1 × 3 = 3 in portrait and
    // 2 × 2 = 4 in landscape, so landscape is kept.
    const int landscape = count(sheet.transposed(), landscapeColumns, landscapeRows);
    // The sheet as given wins a tie.
    m_landscape = landscape > portrait;
    m_pageMm = m_landscape ? sheet.transposed() : sheet;
    m_columns = m_landscape ? landscapeColumns : portraitColumns;
    m_rows = m_landscape ? landscapeRows : portraitRows;
}

QSizeF PageLayout::pageSizePoints() const
{
    // The page size here is the one after orientation, so a landscape sheet gives its width in
    // points first.
    return m_pageMm * kPointsPerMm;
}

QPointF PageLayout::gridOrigin() const
{
    // A card-sized page holds its card at the corner, with no centring.
    if (m_setup.sheet == PageSetup::Sheet::Card)
        return {0.0, 0.0};
    const double gap = std::max(0.0, m_setup.gapMm);
    // Columns times the card width, plus one gap fewer than the columns; std::max keeps zero
    // columns from subtracting a gap. The margins play no part here: the grid is centred, e.g. two
    // 140 mm cards on a 297 mm width start at 8.5 mm.
    const double gridWidth = m_columns * m_cardMm.width() + std::max(0, m_columns - 1) * gap;
    const double gridHeight = m_rows * m_cardMm.height() + std::max(0, m_rows - 1) * gap;
    return {(m_pageMm.width() - gridWidth) / 2.0, (m_pageMm.height() - gridHeight) / 2.0};
}

QRectF PageLayout::cardRectMm(int place) const
{
    if (!fits())
        return {};
    // An out-of-range place is clamped to the first or last place rather than rejected.
    place = std::clamp(place, 0, cardsPerPage() - 1);
    if (isLabelSheet())
        return m_setup.labels.labelRectMm(place).translated(m_setup.offsetMm);
    const double gap = m_setup.sheet == PageSetup::Sheet::Card ? 0.0 : std::max(0.0, m_setup.gapMm);
    const QPointF origin = gridOrigin() + m_setup.offsetMm;
    // Places run along a row first: with 3 columns, place 4 is column 1 of row 1.
    const int column = place % m_columns;
    const int row = place / m_columns;
    return {origin.x() + column * (m_cardMm.width() + gap), origin.y() + row * (m_cardMm.height() + gap),
            m_cardMm.width(), m_cardMm.height()};
}

QRectF PageLayout::contentRectMm(int place) const
{
    const QRectF label = cardRectMm(place);
    if (!isLabelSheet() || label.isEmpty())
        return label;
    // The card is only ever shrunk, never enlarged. Example: a 140 × 90 card on a 63.5 × 38.1
    // label gives min(1, 0.454, 0.423) = 0.423, so the card is drawn at about 59.3 × 38.1 in the
    // middle of the label.
    const double scale = std::min({1.0, label.width() / m_cardMm.width(), label.height() / m_cardMm.height()});
    const QSizeF card = m_cardMm * scale;
    return {label.center() - QPointF(card.width() / 2.0, card.height() / 2.0), card};
}

int PageLayout::firstPlace() const
{
    // The setup's first position is kept within the page's places.
    return fits() ? std::clamp(m_setup.firstPosition, 0, cardsPerPage() - 1) : 0;
}

PageLayout::Placement PageLayout::placement(int index) const
{
    if (!fits())
        return {};
    // The sum is taken in qint64 so that a large index cannot overflow, and a negative index
    // counts as 0. Example: 21 places, first place 20, index 1 gives 21, which is page 1, place 0.
    const qint64 absolute = static_cast<qint64>(firstPlace()) + std::max(0, index);
    return {static_cast<int>(absolute / cardsPerPage()), static_cast<int>(absolute % cardsPerPage())};
}

int PageLayout::pageCount(int cards) const
{
    if (!fits() || cards <= 0)
        return 0;
    // The number of pages is the page of the last card plus one.
    return placement(cards - 1).page + 1;
}

QList<QLineF> PageLayout::cutMarksMm() const
{
    if (!fits() || m_setup.sheet == PageSetup::Sheet::Card || isLabelSheet())
        return {};
    QList<double> xs, ys;
    for (int column = 0; column < m_columns; ++column) {
        // The first row's cards give every vertical edge, and the first column's cards give every
        // horizontal edge.
        const QRectF card = cardRectMm(column);
        xs << card.left() << card.right();
    }
    for (int row = 0; row < m_rows; ++row) {
        const QRectF card = cardRectMm(row * m_columns);
        ys << card.top() << card.bottom();
    }
    // The grid here includes the printer offset, because cardRectMm() adds it.
    const QRectF grid(QPointF(cardRectMm(0).topLeft()), QPointF(cardRectMm(cardsPerPage() - 1).bottomRight()));
    const QPointF offset = m_setup.offsetMm;
    // The room between the grid and the sheet's edge on each side.
    const double top = grid.top() - offset.y() - kMarkClearanceMm;
    const double bottom = m_pageMm.height() - (grid.bottom() - offset.y()) - kMarkClearanceMm;
    const double left = grid.left() - offset.x() - kMarkClearanceMm;
    const double right = m_pageMm.width() - (grid.right() - offset.x()) - kMarkClearanceMm;

    QList<QLineF> marks;
    for (double x : distinct(xs)) {
        // Each mark is at most 5 mm long and stops at the sheet's edge; when there is no room, no
        // mark is drawn. Example: with 8.5 mm above the grid, the room is 7.5 mm, so a 5 mm mark
        // runs from 6 mm to 1 mm above the grid.
        if (const double length = std::min(kMarkLengthMm, top); length > 0)
            marks << QLineF(x, grid.top() - kMarkClearanceMm - length, x, grid.top() - kMarkClearanceMm);
        if (const double length = std::min(kMarkLengthMm, bottom); length > 0)
            marks << QLineF(x, grid.bottom() + kMarkClearanceMm, x, grid.bottom() + kMarkClearanceMm + length);
    }
    for (double y : distinct(ys)) {
        if (const double length = std::min(kMarkLengthMm, left); length > 0)
            marks << QLineF(grid.left() - kMarkClearanceMm - length, y, grid.left() - kMarkClearanceMm, y);
        if (const double length = std::min(kMarkLengthMm, right); length > 0)
            marks << QLineF(grid.right() + kMarkClearanceMm, y, grid.right() + kMarkClearanceMm + length, y);
    }
    return marks;
}
