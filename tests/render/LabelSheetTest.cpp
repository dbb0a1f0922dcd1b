/*
 * Checks each label-sheet preset against published dimensions by comparing its page, grid and last
 * label rectangle. It also checks that a PageLayout on labels keeps the page upright and draws no
 * cut marks. Sheets whose labels overlap, leave the paper, have no size or hold non-numbers must
 * fail both LabelSheet::isValid and PageLayout::fits. Further tests cover how cards are numbered
 * from a first free label with an offset, and how card content is scaled down or centred within
 * its label.
 */
#include "render/LabelSheet.h"
#include "render/PageLayout.h"

#include <gtest/gtest.h>

// Label sheets: the presets hold the makers' published numbers, and a card
// goes onto each label in card order, row by row.

namespace {

// Absolute tolerance in millimetres, enough to absorb rounding in sums such as margin plus several
// pitches.
constexpr double kEps = 1e-6;

struct Published
{
    const char *name;
    double pageW, pageH;
    int columns, rows;
    double labelW, labelH;
    // The last label's corner, from the template's margins and pitch: where
    // a wrong pitch shows most.
    double lastLeft, lastTop;
};

// From the makers' templates (inches converted at 25.4 mm).
const Published kPublished[] = {
    {"L7160", 210, 297, 3, 7, 63.5, 38.1, 7.25 + 2 * 66.04, 15.15 + 6 * 38.1},
    {"L7159", 210, 297, 3, 8, 63.5, 33.9, 7.25 + 2 * 66.04, 12.9 + 7 * 33.9},
    {"L7163", 210, 297, 2, 7, 99.1, 38.1, 4.65 + 101.6, 15.15 + 6 * 38.1},
    {"3422", 210, 297, 3, 8, 70, 35, 140, 8.5 + 7 * 35},
    {"3475", 210, 297, 3, 8, 70, 36, 140, 4.5 + 7 * 36},
    {"3664", 210, 297, 3, 8, 70, 33.8, 140, 13.3 + 7 * 33.8},
    {"5160", 215.9, 279.4, 3, 10, 66.675, 25.4, 4.7625 + 2 * 69.85, 12.7 + 9 * 25.4},
    {"5161", 215.9, 279.4, 2, 10, 101.6, 25.4, 3.96875 + 106.3625, 12.7 + 9 * 25.4},
    {"5163", 215.9, 279.4, 2, 5, 101.6, 50.8, 3.96875 + 106.3625, 12.7 + 4 * 50.8},
};

// A page setup on labels with every other field left at its default.
PageSetup onLabels(const LabelSheet &labels)
{
    PageSetup setup;
    setup.sheet = PageSetup::Sheet::Labels;
    setup.labels = labels;
    return setup;
}

} // namespace

TEST(LabelSheet, PresetsHoldTheMakersNumbersAndLieOnTheirPaper)
{
    // The number of presets must equal the number of entries, so a preset missing from this table
    // fails the test.
    ASSERT_EQ(LabelSheet::presets().size(), std::size(kPublished));
    for (const Published &expected : kPublished) {
        SCOPED_TRACE(expected.name);
        // Presets are looked up by name in lowercase.
        const LabelSheet *sheet = LabelSheet::preset(QString::fromLatin1(expected.name).toLower());
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet->isValid());
        EXPECT_NEAR(sheet->pageMm.width(), expected.pageW, kEps);
        EXPECT_NEAR(sheet->pageMm.height(), expected.pageH, kEps);
        EXPECT_EQ(sheet->columns, expected.columns);
        EXPECT_EQ(sheet->rows, expected.rows);
        const QRectF last = sheet->labelRectMm(sheet->labelsPerSheet() - 1);
        EXPECT_NEAR(last.left(), expected.lastLeft, kEps);
        EXPECT_NEAR(last.top(), expected.lastTop, kEps);
        EXPECT_NEAR(last.width(), expected.labelW, kEps);
        EXPECT_NEAR(last.height(), expected.labelH, kEps);
        const PageLayout layout(onLabels(*sheet), QSizeF(expected.labelW, expected.labelH));
        // The page keeps the sheet's portrait size even when the card is landscape.
        EXPECT_EQ(layout.pageSizeMm(), QSizeF(expected.pageW, expected.pageH)) << "never turned to landscape";
        EXPECT_TRUE(layout.cutMarksMm().isEmpty());
    }
    // A name that is not among the presets gives nullptr rather than a fallback sheet.
    EXPECT_EQ(LabelSheet::preset(QStringLiteral("L7161")), nullptr);
}

TEST(LabelSheet, ASheetWhoseLabelsOverlapOrLeaveThePaperIsRefused)
{
    struct Case
    {
        const char *name;
        void (*change)(LabelSheet &);
    };
    // Starting from the 3 by 7 preset: pitch 60 is below the label width of 63.5, so neighbours
    // overlap. A left margin of 20 puts the last right edge at 20 + 132.08 + 63.5 = 215.58, past
    // 210. Eight rows end at 15.15 + 7 × 38.1 + 38.1 = 319.95, past 297.
    const Case cases[] = {
        {"pitch below the label", [](LabelSheet &s) { s.pitchMm.setWidth(60.0); }},
        {"past the right edge", [](LabelSheet &s) { s.marginMm.setX(20.0); }},
        {"past the bottom", [](LabelSheet &s) { s.rows = 8; }},
        {"no columns", [](LabelSheet &s) { s.columns = 0; }},
        {"far too many labels", [](LabelSheet &s) { s.columns = s.rows = 1000; }},
        {"a label of no size", [](LabelSheet &s) { s.labelMm = QSizeF(0, 38.1); }},
        {"not a number", [](LabelSheet &s) { s.marginMm.setY(std::nan("")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LabelSheet sheet = *LabelSheet::preset(QStringLiteral("L7160"));
        c.change(sheet);
        EXPECT_FALSE(sheet.isValid());
        // The layout must refuse a sheet that isValid refuses.
        EXPECT_FALSE(PageLayout(onLabels(sheet), {63.5, 38.1}).fits());
    }
}

TEST(LabelSheet, CardsFillTheLabelsRowByRowFromTheFirstFreeOne)
{
    PageSetup setup = onLabels(*LabelSheet::preset(QStringLiteral("L7160")));
    // Positions count from 0, so with 21 labels, the 17 cards from label 5 to label 21 fill page
    // one and card 18 starts page two at position 0.
    setup.firstPosition = 4; // label 5
    setup.offsetMm = QPointF(-1.0, 0.5);
    const PageLayout layout(setup, {63.5, 38.1});
    ASSERT_EQ(layout.cardsPerPage(), 21);
    EXPECT_EQ(layout.pageCount(17), 1);
    EXPECT_EQ(layout.pageCount(18), 2);
    const PageLayout::Placement first = layout.placement(0);
    EXPECT_EQ(first.page, 0);
    EXPECT_EQ(first.place, 4);
    // Label 5 is the middle one of the second row; the offset moves it.
    const QRectF label5 = layout.cardRectMm(first.place);
    // Column 1 of row 1: 7.25 + 66.04 − 1.0 = 72.29 across and 15.15 + 38.1 + 0.5 = 53.75 down,
    // with the offset added to the label's own corner.
    EXPECT_NEAR(label5.left(), 7.25 + 66.04 - 1.0, kEps);
    EXPECT_NEAR(label5.top(), 15.15 + 38.1 + 0.5, kEps);
    EXPECT_EQ(layout.placement(17).page, 1);
    EXPECT_EQ(layout.placement(17).place, 0);
}

TEST(LabelSheet, ACardLargerThanItsLabelShrinksToFitAndASmallerOneStaysInTheMiddle)
{
    // The card is scaled to fit by the smaller factor. The height needs 38.1 / 90 ≈ 0.423, which
    // gives a width of about 59.3, below the label width of 63.5.
    const PageLayout large(onLabels(*LabelSheet::preset(QStringLiteral("L7160"))), {140.0, 90.0});
    const QRectF label = large.cardRectMm(0);
    const QRectF card = large.contentRectMm(0);
    EXPECT_NEAR(card.height(), 38.1, kEps) << "the height decides";
    EXPECT_NEAR(card.width() / card.height(), 140.0 / 90.0, kEps);
    EXPECT_NEAR(card.center().x(), label.center().x(), kEps);
    EXPECT_TRUE(label.adjusted(-kEps, -kEps, kEps, kEps).contains(card));

    // A card that already fits keeps its size and is centred in the label.
    const PageLayout small(onLabels(*LabelSheet::preset(QStringLiteral("L7160"))), {50.0, 30.0});
    EXPECT_EQ(small.contentRectMm(0).size(), QSizeF(50.0, 30.0));
    EXPECT_NEAR(small.contentRectMm(0).center().y(), small.cardRectMm(0).center().y(), kEps);
}
