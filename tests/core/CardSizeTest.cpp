#include "core/CardDesign.h"
#include "core/CardSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

TEST(CardSize, PresetsAreStoredExactlyInTheirUnits)
{
    const struct
    {
        qint32 width, height;
        CardSize::Unit unit;
        const char *text;
    } expected[] = {{140000, 90000, CardSize::Unit::Millimetre, "140 × 90 mm"},
                    {139700, 88900, CardSize::Unit::Inch, "5.5 × 3.5 in"},
                    {148000, 105000, CardSize::Unit::Millimetre, "148 × 105 mm"},
                    {152400, 101600, CardSize::Unit::Inch, "6 × 4 in"},
                    // Labels: L7160, L7159, L7163, 3422, 5160, 5163.
                    {63500, 38100, CardSize::Unit::Millimetre, "63.5 × 38.1 mm"},
                    {63500, 33900, CardSize::Unit::Millimetre, "63.5 × 33.9 mm"},
                    {99100, 38100, CardSize::Unit::Millimetre, "99.1 × 38.1 mm"},
                    {70000, 35000, CardSize::Unit::Millimetre, "70 × 35 mm"},
                    {66675, 25400, CardSize::Unit::Inch, "2.63 × 1 in"},
                    {101600, 50800, CardSize::Unit::Inch, "4 × 2 in"}};
    const QList<CardSizePreset> &presets = cardSizePresets();
    ASSERT_EQ(presets.size(), static_cast<qsizetype>(std::size(expected)));
    for (int i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].size.widthMicrometres, expected[i].width) << i;
        EXPECT_EQ(presets[i].size.heightMicrometres, expected[i].height) << i;
        EXPECT_EQ(presets[i].size.unit, expected[i].unit) << i;
        EXPECT_EQ(presets[i].size.text(), QString::fromUtf8(expected[i].text)) << i;
        EXPECT_TRUE(presets[i].size.isValid()) << i;
    }
}

TEST(CardSize, WithoutAStoredSizeTheCardIs140MillimetresWideInThePicturesShape)
{
    const CardSize photo = CardSize::standardFor(QSize(3600, 2400));
    EXPECT_EQ(photo.widthMicrometres, 140000);
    EXPECT_EQ(photo.heightMicrometres, 93333);
    const CardSize tall = CardSize::standardFor(QSize(1000, 2000));
    EXPECT_EQ(tall.heightMicrometres, 280000);
    EXPECT_EQ(CardSize::standardFor(QSize()), CardSize::fromMillimetres(140, 90));

    CardDesign design;
    design.setBackground(QImage(1400, 900, QImage::Format_RGB32));
    EXPECT_EQ(design.physicalSize(), CardSize::fromMillimetres(140, 90));
    design.cardSize = CardSize::fromInches(6, 4);
    EXPECT_EQ(design.physicalSize(), CardSize::fromInches(6, 4));
}

TEST(CardSize, ResolutionAcrossAndDown)
{
    const CardSize postcard = CardSize::fromInches(5.5, 3.5);
    EXPECT_NEAR(postcard.dotsPerInch(QSize(1650, 1050)).width(), 300.0, 1e-9);
    EXPECT_NEAR(postcard.dotsPerInch(QSize(1650, 1050)).height(), 300.0, 1e-9);
    // A picture of another shape is stretched: the lower resolution counts.
    EXPECT_NEAR(postcard.lowestDotsPerInch(QSize(1650, 700)), 200.0, 1e-9);
    EXPECT_NEAR(CardSize::fromMillimetres(140, 90).sizePoints().width(), 396.850, 1e-3);
}

TEST(CardSize, LengthsOutsideTheRangeAreBroughtIntoIt)
{
    EXPECT_EQ(CardSize::fromMillimetres(0, -5).widthMicrometres, CardSize::kMinMicrometres);
    EXPECT_EQ(CardSize::fromMillimetres(std::nan(""), 1e300).heightMicrometres, CardSize::kMaxMicrometres);
    EXPECT_EQ(CardSize::fromMillimetres(std::nan(""), 50).widthMicrometres, CardSize::kMinMicrometres);
    EXPECT_TRUE(CardSize::fromInches(1e9, 1e9).isValid());
    EXPECT_FALSE((CardSize{5000, 90000, CardSize::Unit::Millimetre}).isValid());
}
