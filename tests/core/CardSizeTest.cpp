#include "core/CardDesign.h"
#include "core/CardSize.h"

#include <gtest/gtest.h>

#include <cmath>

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
                    {152400, 101600, CardSize::Unit::Inch, "6 × 4 in"}};
    const QList<CardSizePreset> &presets = cardSizePresets();
    ASSERT_EQ(presets.size(), 4);
    for (int i = 0; i < 4; ++i) {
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
