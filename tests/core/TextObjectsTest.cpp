#include "core/CardDesign.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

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

CardDesign designWithThreeObjects()
{
    CardDesign design;
    for (int i = 0; i < 3; ++i) {
        design.addTextObject();
        design.textObjects[i].name = QStringLiteral("Object %1").arg(i);
        design.textObjects[i].xPos = 100 * i;
        design.textObjects[i].textBold = i;
    }
    return design;
}

} // namespace

TEST(AddTextObject, FirstObjectHasTheDefaultValuesAndBecomesCurrent)
{
    CardDesign design;
    design.addTextObject();
    ASSERT_EQ(design.textObjects.size(), 1);
    EXPECT_EQ(design.textObjects[0], defaultObject());
    EXPECT_EQ(design.textObjects[0].textRed, 0);
    EXPECT_EQ(design.textObjects[0].textItalic, 0);
    EXPECT_EQ(design.textObjects[0].textUnderline, 0);
    EXPECT_EQ(design.currentObjectNum, 0);
    EXPECT_TRUE(design.hasCurrentObject());
}

TEST(AddTextObject, SecondObjectIsAlsoUntitledAndBecomesCurrent)
{
    CardDesign design;
    design.addTextObject();
    design.textObjects[0].text = QStringLiteral("changed");
    design.addTextObject();
    ASSERT_EQ(design.textObjects.size(), 2);
    EXPECT_EQ(design.textObjects[0].name, QStringLiteral("Untitled"));
    EXPECT_EQ(design.textObjects[0].text, QStringLiteral("changed"));
    EXPECT_EQ(design.textObjects[1], defaultObject());
    EXPECT_EQ(design.currentObjectNum, 1);
}

TEST(DeleteCurrentObject, MiddleOfThreeLeavesTheOthersUnchangedAndNothingCurrent)
{
    CardDesign design = designWithThreeObjects();
    const TextObjectClass first = design.textObjects[0];
    const TextObjectClass last = design.textObjects[2];
    design.currentObjectNum = 1;
    design.lastObjectNum = 1;

    EXPECT_TRUE(design.deleteCurrentObject());
    ASSERT_EQ(design.textObjects.size(), 2);
    EXPECT_EQ(design.textObjects[0], first);
    EXPECT_EQ(design.textObjects[1], last);
    EXPECT_EQ(design.currentObjectNum, -1);
    EXPECT_EQ(design.lastObjectNum, -1);
    EXPECT_FALSE(design.hasCurrentObject());
}

TEST(DeleteCurrentObject, WithNothingCurrentChangesNothing)
{
    CardDesign design = designWithThreeObjects();
    design.currentObjectNum = -1;
    design.lastObjectNum = 2;
    const auto before = design.textObjects;

    EXPECT_FALSE(design.deleteCurrentObject());
    EXPECT_EQ(design.textObjects, before);
    EXPECT_EQ(design.currentObjectNum, -1);
    EXPECT_EQ(design.lastObjectNum, 2);
}

TEST(DeleteCurrentObject, TheOnlyObjectLeavesAnEmptyList)
{
    CardDesign design;
    design.addTextObject();
    EXPECT_TRUE(design.deleteCurrentObject());
    EXPECT_TRUE(design.textObjects.isEmpty());
    EXPECT_EQ(design.currentObjectNum, -1);
}

TEST(DeleteCurrentObject, StaleIndexOutsideTheListRemovesNothing)
{
    for (const qint64 stale : {qint64(3), qint64(-2), qint64(1) << 40}) {
        CardDesign design = designWithThreeObjects();
        design.currentObjectNum = stale;
        const auto before = design.textObjects;
        EXPECT_FALSE(design.deleteCurrentObject()) << stale;
        EXPECT_EQ(design.textObjects, before) << stale;
        EXPECT_EQ(design.currentObjectNum, -1) << stale;
        EXPECT_EQ(design.lastObjectNum, -1) << stale;
    }
}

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
