/*
 * Tests three CardDesign behaviours: the values addTextObject gives each new text object, the
 * clamping of textColor channels into 0 to 255, and the dropping of JPEG bytes when setBackground
 * receives a null picture.
 */
#include "core/CardDesign.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Expected state of a new text object; fields not set here must equal those of a default
// TextObjectClass.
TextObjectClass defaultObject()
{
    TextObjectClass object;
    object.name = QStringLiteral("Untitled");
    object.text = QStringLiteral("Text");
    object.font = QStringLiteral("Helvetica");
    object.textSize = 18;
    object.xPos = 50;
    object.yPos = 50;
    return object;
}

} // namespace

// Adding a second object leaves the edited first one alone and appends one equal to
// defaultTextObject.
TEST(AddTextObject, EachNewObjectHasTheDefaultValues)
{
    CardDesign design;
    design.addTextObject();
    ASSERT_EQ(design.textObjects.size(), 1);
    EXPECT_EQ(design.textObjects[0], defaultObject());
    EXPECT_EQ(design.textObjects[0].textRed, 0);
    EXPECT_EQ(design.textObjects[0].textItalic, 0);
    EXPECT_EQ(design.textObjects[0].textUnderline, 0);
    design.textObjects[0].text = QStringLiteral("changed");
    design.addTextObject();
    ASSERT_EQ(design.textObjects.size(), 2);
    EXPECT_EQ(design.textObjects[0].text, QStringLiteral("changed"));
    EXPECT_EQ(design.textObjects[1], defaultObject());
    EXPECT_EQ(CardDesign::defaultTextObject(), defaultObject());
}

// Each channel is clamped, even at the extreme qint64 values: 300 gives 255 and -5 gives 0.
TEST(TextColor, ChannelsOutsideTheByteRangeAreLimited)
{
    TextObjectClass object;
    object.textRed = 300;
    object.textGreen = -5;
    object.textBlue = 128;
    EXPECT_EQ(textColor(object), QColor(255, 0, 128));
    object.textRed = std::numeric_limits<qint64>::min();
    object.textGreen = std::numeric_limits<qint64>::max();
    EXPECT_EQ(textColor(object), QColor(0, 255, 128));
}

TEST(SetBackground, ClearingThePictureDropsItsJpegBytes)
{
    CardDesign design;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    design.setBackground(picture, QByteArray("jpeg bytes"));
    EXPECT_TRUE(design.hasBackground());
    EXPECT_EQ(design.backgroundJpegData, QByteArray("jpeg bytes"));
    design.setBackground(QImage(), QByteArray("stale"));
    EXPECT_FALSE(design.hasBackground());
    EXPECT_TRUE(design.backgroundJpegData.isEmpty());
}
