#include "core/CardSize.h"
#include "render/PageLayout.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

constexpr double kEps = 1e-6;

PageSetup sheet(PageSetup::Sheet kind)
{
    PageSetup setup;
    setup.sheet = kind;
    return setup; // margins 5 mm, gaps 4 mm
}

} // namespace

TEST(PageLayout, OneCardPerPageHasThePageSizeOfEachPresetInPoints)
{
    const struct
    {
        const char *name;
        double widthPoints, heightPoints;
    } expected[] = {{"QSL card, 140 × 90 mm", 396.8504, 255.1181},    {"Postcard, 5.5 × 3.5 in", 396.0, 252.0},
                    {"A6, 148 × 105 mm", 419.5276, 297.6378},         {"Photo, 6 × 4 in", 432.0, 288.0},
                    {"Label L7160, 63.5 × 38.1 mm", 180.0, 108.0},    {"Label L7159, 63.5 × 33.9 mm", 180.0, 96.0945},
                    {"Label L7163, 99.1 × 38.1 mm", 280.9134, 108.0}, {"Label 3422, 70 × 35 mm", 198.4252, 99.2126},
                    {"Label 5160, 2.625 × 1 in", 189.0, 72.0},        {"Label 5163, 4 × 2 in", 288.0, 144.0}};
    const QList<CardSizePreset> &presets = cardSizePresets();
    ASSERT_EQ(presets.size(), static_cast<qsizetype>(std::size(expected)));
    for (int i = 0; i < presets.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(presets[i].name, QString::fromUtf8(expected[i].name));
        const PageLayout layout(sheet(PageSetup::Sheet::Card), presets[i].size.sizeMm());
        EXPECT_NEAR(layout.pageSizePoints().width(), expected[i].widthPoints, 1e-3);
        EXPECT_NEAR(layout.pageSizePoints().height(), expected[i].heightPoints, 1e-3);
        EXPECT_EQ(layout.cardsPerPage(), 1);
        EXPECT_EQ(layout.cardRectMm(0), QRectF(QPointF(0, 0), presets[i].size.sizeMm()));
        EXPECT_TRUE(layout.cutMarksMm().isEmpty());
        EXPECT_EQ(layout.pageCount(3), 3);
    }
}

TEST(PageLayout, SheetsHoldAsManyCardsAsFitInTheBetterOrientation)
{
    const struct
    {
        const char *name;
        PageSetup::Sheet sheet;
        QSizeF card;
        bool landscape;
        int columns, rows;
        QPointF first, second, belowFirst; // places 0, 1 and the first of row 2
    } cases[] = {
        // Four QSL cards on landscape A4, the grid centred: 297 - 2 × 140 - 4 = 13.
        {"A4 140x90", PageSetup::Sheet::A4, {140, 90}, true, 2, 2, {6.5, 13}, {150.5, 13}, {6.5, 107}},
        // Letter takes two either way; the sheet as it comes wins the tie.
        {"Letter 140x90",
         PageSetup::Sheet::Letter,
         {140, 90},
         false,
         1,
         2,
         {37.95, 47.7},
         {37.95, 141.7},
         {37.95, 141.7}},
        {"A4 89x51", PageSetup::Sheet::A4, {89, 51}, false, 2, 5, {14, 13}, {107, 13}, {14, 68}},
        {"Letter 89x51", PageSetup::Sheet::Letter, {89, 51}, false, 2, 4, {16.95, 31.7}, {109.95, 31.7}, {16.95, 86.7}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PageLayout layout(sheet(c.sheet), c.card);
        EXPECT_EQ(layout.isLandscape(), c.landscape);
        EXPECT_EQ(layout.columns(), c.columns);
        EXPECT_EQ(layout.rows(), c.rows);
        EXPECT_EQ(layout.cardsPerPage(), c.columns * c.rows);
        const QRectF first = layout.cardRectMm(0);
        EXPECT_NEAR(first.x(), c.first.x(), kEps);
        EXPECT_NEAR(first.y(), c.first.y(), kEps);
        EXPECT_EQ(first.size(), c.card);
        EXPECT_NEAR(layout.cardRectMm(1).x(), c.second.x(), kEps);
        EXPECT_NEAR(layout.cardRectMm(1).y(), c.second.y(), kEps);
        EXPECT_NEAR(layout.cardRectMm(c.columns).x(), c.belowFirst.x(), kEps);
        EXPECT_NEAR(layout.cardRectMm(c.columns).y(), c.belowFirst.y(), kEps);
        // Every card stays on the sheet inside the margins.
        const QRectF inside =
            QRectF(QPointF(0, 0), layout.pageSizeMm()).adjusted(5 - kEps, 5 - kEps, kEps - 5, kEps - 5);
        for (int place = 0; place < layout.cardsPerPage(); ++place)
            EXPECT_TRUE(inside.contains(layout.cardRectMm(place))) << place;
    }
    const PageLayout a4(sheet(PageSetup::Sheet::A4), {140, 90});
    EXPECT_NEAR(a4.pageSizePoints().width(), 841.89, 0.01);
    EXPECT_NEAR(a4.pageSizePoints().height(), 595.28, 0.01);
}

TEST(PageLayout, ExactFitsAndCardsThatDoNotFit)
{
    // Two 5.5 in cards on landscape Letter without margins: exactly 11 in.
    PageSetup tight = sheet(PageSetup::Sheet::Letter);
    tight.marginMm = 0;
    tight.gapMm = 0;
    const PageLayout exact(tight, CardSize::fromInches(5.5, 3.5).sizeMm());
    EXPECT_EQ(exact.cardsPerPage(), 4);
    EXPECT_TRUE(exact.isLandscape());

    const PageLayout tooLarge(sheet(PageSetup::Sheet::A4), {300, 220});
    EXPECT_FALSE(tooLarge.fits());
    EXPECT_EQ(tooLarge.pageCount(5), 0);
    EXPECT_TRUE(tooLarge.cutMarksMm().isEmpty());

    PageSetup custom = sheet(PageSetup::Sheet::Custom);
    custom.customSheetMm = {100, 200};
    custom.marginMm = 0;
    custom.gapMm = 0;
    const PageLayout strip(custom, {100, 50});
    EXPECT_FALSE(strip.isLandscape());
    EXPECT_EQ(strip.columns(), 1);
    EXPECT_EQ(strip.rows(), 4);
    EXPECT_EQ(strip.cardRectMm(3), QRectF(0, 150, 100, 50));
}

TEST(PageLayout, FirstPositionStartsOnAPartlyUsedSheet)
{
    PageSetup setup = sheet(PageSetup::Sheet::A4);
    setup.firstPosition = 3; // the last of four places
    const PageLayout layout(setup, {140, 90});
    EXPECT_EQ(layout.placement(0).page, 0);
    EXPECT_EQ(layout.placement(0).place, 3);
    EXPECT_EQ(layout.placement(1).page, 1);
    EXPECT_EQ(layout.placement(1).place, 0);
    EXPECT_EQ(layout.placement(4).page, 1);
    EXPECT_EQ(layout.placement(4).place, 3);
    EXPECT_EQ(layout.pageCount(1), 1);
    EXPECT_EQ(layout.pageCount(2), 2);
    EXPECT_EQ(layout.pageCount(5), 2);
    EXPECT_EQ(layout.pageCount(6), 3);

    // A place past the sheet's last is the last; a negative one the first.
    setup.firstPosition = 40;
    EXPECT_EQ(PageLayout(setup, {140, 90}).firstPlace(), 3);
    setup.firstPosition = -2;
    EXPECT_EQ(PageLayout(setup, {140, 90}).placement(0).place, 0);
}

TEST(PageLayout, OffsetMovesCardsAndCutMarksAlike)
{
    PageSetup plain = sheet(PageSetup::Sheet::A4);
    plain.cutMarks = true;
    PageSetup shifted = plain;
    shifted.offsetMm = QPointF(-1.5, 2.0);
    const PageLayout before(plain, {140, 90});
    const PageLayout after(shifted, {140, 90});
    for (int place = 0; place < 4; ++place)
        EXPECT_EQ(after.cardRectMm(place), before.cardRectMm(place).translated(-1.5, 2.0)) << place;
    const QList<QLineF> marksBefore = before.cutMarksMm();
    const QList<QLineF> marksAfter = after.cutMarksMm();
    ASSERT_EQ(marksAfter.size(), marksBefore.size());
    for (qsizetype i = 0; i < marksBefore.size(); ++i)
        EXPECT_EQ(marksAfter[i], marksBefore[i].translated(-1.5, 2.0)) << i;
}

TEST(PageLayout, CutMarksStandInTheMarginsInLineWithEveryCardEdge)
{
    PageSetup setup = sheet(PageSetup::Sheet::A4);
    setup.cutMarks = true;
    const PageLayout layout(setup, {140, 90});
    const QList<QLineF> marks = layout.cutMarksMm();
    // Four column edges (6.5, 146.5, 150.5, 290.5) above and below, four row
    // edges (13, 103, 107, 197) left and right.
    ASSERT_EQ(marks.size(), 16);
    EXPECT_EQ(marks[0], QLineF(6.5, 7, 6.5, 12));
    EXPECT_EQ(marks[1], QLineF(6.5, 198, 6.5, 203));
    const QRectF grid(6.5, 13, 284, 184);
    for (const QLineF &mark : marks) {
        EXPECT_FALSE(grid.intersects(QRectF(mark.p1(), mark.p2()).normalized().adjusted(-0.01, -0.01, 0.01, 0.01)));
        EXPECT_GE(std::min(mark.x1(), mark.x2()), 0.0);
        EXPECT_GE(std::min(mark.y1(), mark.y2()), 0.0);
    }
    // Without a gap, neighbouring edges are one cut line; in a 1 mm margin
    // there is no room for a mark beside the 1 mm clearance.
    setup.gapMm = 0;
    setup.marginMm = 1;
    setup.sheet = PageSetup::Sheet::Custom;
    setup.customSheetMm = {282, 182};
    EXPECT_TRUE(PageLayout(setup, {140, 90}).cutMarksMm().isEmpty());
    setup.customSheetMm = {300, 200};
    EXPECT_EQ(PageLayout(setup, {140, 90}).cutMarksMm().size(), 12);
}
