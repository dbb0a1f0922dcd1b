// Picture objects in the design file: the store that keeps each picture
// once, blocks cut short, and the bounds of what is taken.

#include "ImageTestTools.h"

#include "core/CardDesign.h"
#include "core/DesignFile.h"

#include <gtest/gtest.h>

namespace {

// A 30 by 20 image filled with one colour, encoded as PNG. Different colours give different bytes.
QByteArray pngBytes(QColor color)
{
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(color);
    return encodedImage(image, "png");
}

// Fixed SVG bytes; the tests search for this exact byte string in the written file.
const QByteArray kSvg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" "
                        "height=\"20\"><rect width=\"40\" height=\"20\" fill=\"#c03030\"/></svg>\n";

// fromBytes(...).value() throws if the bytes are refused, so only accepted pictures reach a test
// through this helper.
PictureObject pictureObject(const QByteArray &bytes, CardRect rect)
{
    PictureObject object;
    object.name = QStringLiteral("logo");
    object.rect = rect;
    object.opacity = 60;
    object.picture = PictureData::fromBytes(bytes).value();
    return object;
}

// Two objects sharing a PNG, one SVG unlocked, over one text.
CardDesign designWithPictures()
{
    CardDesign design;
    design.addTextObject();
    design.cardSize = CardSize::fromMillimetres(140, 90);
    design.blankStock = BlankStock{300, 0xFFFFFFFF};
    const QByteArray png = pngBytes(QColor(200, 20, 20, 128));
    // The first two objects get the same PNG bytes; the round trip test checks that the file
    // stores them only once.
    design.objects.pictureObjects = {pictureObject(png, {50, 50, 300, 200}), pictureObject(png, {400, 50, 60, 40}),
                                     pictureObject(kSvg, {10, 300, 400, 200})};
    design.objects.pictureObjects[2].keepAspect = false;
    design.objects.pictureObjects[2].opacity = 100;
    // One entry per object: three Picture entries for the three pictures and one Text entry for
    // the single text object, with the text second from the bottom.
    design.objects.stackingOrder = {ObjectKind::Picture, ObjectKind::Text, ObjectKind::Picture, ObjectKind::Picture};
    return design;
}

} // namespace

// Each distinct picture's bytes appear exactly once in the file. The store block "PIXS" comes
// before the object block "PICT", which comes before the order block "ORDR".
TEST(PictureObjects, RoundTripThroughTheFileStoringEachPictureOnce)
{
    const CardDesign design = designWithPictures();
    const QByteArray data = designData(design, QStringLiteral("7"));
    const QByteArray png = design.objects.pictureObjects.first().picture.bytes();
    EXPECT_EQ(data.count(png), 1);
    EXPECT_EQ(data.count(kSvg), 1);
    EXPECT_LT(data.indexOf("PIXS"), data.indexOf("PICT"));
    EXPECT_LT(data.indexOf("PICT"), data.indexOf("ORDR"));

    CardDesign read;
    const DesignReadOutcome outcome = readDesignData(data, read);
    ASSERT_TRUE(outcome.result.isOk());
    EXPECT_TRUE(outcome.warning.isEmpty()) << qPrintable(outcome.warning);
    EXPECT_EQ(read.objects, design.objects);
    // Read back, the two objects share one copy of the bytes.
    EXPECT_EQ(read.objects.pictureObjects.at(0).picture.bytes().constData(),
              read.objects.pictureObjects.at(1).picture.bytes().constData());
    // Writing the design that was read back with the QSL text read from the file gives
    // byte-for-byte the same data.
    EXPECT_EQ(designData(read, outcome.qslText), data);
}

// Reading truncated data still succeeds, with a warning that mentions pictures. The text object
// and the blank stock read before the cut survive.
TEST(PictureObjects, ABlockCutShortLosesOnlyWhatItHeldWithAWarning)
{
    const CardDesign design = designWithPictures();
    const QByteArray data = designData(design, QStringLiteral("7"));
    const qsizetype storeAt = data.indexOf("PIXS");
    const qsizetype objectsAt = data.indexOf("PICT");
    struct Cut
    {
        qsizetype at;
        qsizetype objectsRead;
    };
    // Cut in the store, the objects are gone with it; cut after the second
    // object's record, two objects stand with their pictures.
    const qsizetype secondRecordEnd = data.indexOf("logo", data.indexOf("logo", objectsAt) + 4) + 4 + 5 * 8 + 1 + 4;
    // A cut inside the store or inside the first object's record leaves no picture objects; a cut
    // just past the second record keeps the first two.
    for (const Cut cut : {Cut{storeAt + 20, 0}, Cut{objectsAt + 30, 0}, Cut{secondRecordEnd, 2}}) {
        SCOPED_TRACE(cut.at);
        CardDesign read;
        const DesignReadOutcome outcome = readDesignData(data.left(cut.at), read);
        EXPECT_TRUE(outcome.result.isOk());
        EXPECT_TRUE(outcome.warning.contains(QStringLiteral("picture"))) << qPrintable(outcome.warning);
        EXPECT_EQ(read.textObjects.size(), 1);
        EXPECT_EQ(read.blankStock, design.blankStock);
        // ASSERT so that the loop below never indexes past the objects actually read.
        ASSERT_EQ(read.objects.pictureObjects.size(), cut.objectsRead);
        for (qsizetype i = 0; i < cut.objectsRead; ++i)
            EXPECT_EQ(read.objects.pictureObjects.at(i), design.objects.pictureObjects.at(i));
    }
}

TEST(PictureObjects, OnlyPicturesWithinTheBoundsAreTaken)
{
    const QByteArray png = pngBytes(Qt::red);
    const QByteArray jpeg = encodedImage(QImage(8, 8, QImage::Format_RGB32), "jpeg");
    QByteArray bigSvg = kSvg;
    // The padding is blanks inside the SVG, so the file stays well-formed but is larger than
    // kMaxSvgBytes.
    bigSvg.insert(bigSvg.indexOf("<rect"), QByteArray(PictureData::kMaxSvgBytes, ' '));
    QByteArray bigPng = png;
    // Zero bytes appended after a valid PNG make it exactly one byte larger than kMaxBytes.
    bigPng.append(QByteArray(PictureData::kMaxBytes - png.size() + 1, '\0'));
    struct Case
    {
        const char *what;
        QByteArray bytes;
        std::optional<PictureFormat> format;
    };
    const Case cases[] = {
        {"png", png, PictureFormat::Png},
        {"jpeg", jpeg, PictureFormat::Jpeg},
        {"svg", kSvg, PictureFormat::Svg},
        {"svg over its bound", bigSvg, std::nullopt},
        {"png over the bound", bigPng, std::nullopt},
        {"text", "hello", std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<PictureData> picture = PictureData::fromBytes(c.bytes);
        ASSERT_EQ(picture.has_value(), c.format.has_value());
        if (picture) {
            EXPECT_EQ(picture->format(), *c.format);
        }
    }
}

// setPropertyValue reports whether the value changed. 250 is clamped to 100, so setting 100 again
// returns false. Setting Position moves the rect's corner to (5, 6) and keeps its 40 by 20 size.
TEST(PictureObjects, EditsChangeOnePropertyAndKeepTheOpacityInRange)
{
    PictureObject object = pictureObject(kSvg, {0, 0, 40, 20});
    EXPECT_TRUE(setPropertyValue(object, ObjectProperty::Opacity, qint64(250)));
    EXPECT_EQ(object.opacity, 100);
    EXPECT_FALSE(setPropertyValue(object, ObjectProperty::Opacity, qint64(100)));
    EXPECT_TRUE(setPropertyValue(object, ObjectProperty::KeepAspect, false));
    const PictureData png = PictureData::fromBytes(pngBytes(Qt::blue)).value();
    EXPECT_TRUE(setPropertyValue(object, ObjectProperty::Picture, QVariant::fromValue(png)));
    EXPECT_EQ(propertyValue(object, ObjectProperty::Picture).value<PictureData>(), png);
    EXPECT_TRUE(setPropertyValue(object, ObjectProperty::Position, QVariant::fromValue(CardPoint{5, 6})));
    EXPECT_EQ(object.rect, (CardRect{5, 6, 40, 20}));
}
