// The design file's blocks for blank stock and the field style.

#include "core/CardDesign.h"
#include "core/DesignFile.h"
#include "core/log/CardParameters.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Four bytes lowest first, the order the design file uses; 300 becomes 2C 01 00 00.
QByteArray le32(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

// A tagged block: the first four characters of the tag, the data's length as a 32-bit number, then
// the data; the tag must have at least four characters.
QByteArray block(const char *tag, const QByteArray &data)
{
    return QByteArray(tag, 4) + le32(static_cast<quint32>(data.size())) + data;
}

// The blank stock block is eight bytes: the resolution, then the fill colour.
QByteArray blankBlock(quint32 dotsPerInch, quint32 fill)
{
    return block("BLNK", le32(dotsPerInch) + le32(fill));
}

// The field style block is two bytes: the date format code and the slashed-zero flag.
QByteArray fieldBlock(char dateFormat, char slashedZero)
{
    return block("FLDS", QByteArray(1, dateFormat) + QByteArray(1, slashedZero));
}

// A small one-colour JPEG, so the picture case has real JPEG bytes to keep.
QByteArray smallJpeg()
{
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(picture);
    return bytes;
}

// One object with two fields, QSL number 5: the bytes any version writes
// before its tagged blocks.
const QByteArray kBase = le32(0) + le32(1) + le32(2)
    + QByteArray("\x04"
                 "Call"
                 "\x06"
                 "DL1ABC",
                 12)
    + le32(5);

// A label of 63.5 × 38.1 mm with no picture, printed on blank stock at 300 dots per inch.
CardDesign blankLabel()
{
    CardDesign design;
    design.addTextObject();
    design.cardSize = CardSize::fromMillimetres(63.5, 38.1);
    design.blankStock = BlankStock{300, 0xFFFFF0C8};
    design.fieldStyle = FieldStyle{FieldStyle::DateFormat::DayMonthName, true};
    return design;
}

} // namespace

// With no size, blank stock or changed style, the file is the picture, an object count of 0 and
// the QSL number, with no tagged block.
TEST(DesignBlocks, APictureDesignWithoutTheNewValuesKeepsTodaysBytes)
{
    const QByteArray jpeg = smallJpeg();
    CardDesign design;
    design.setBackground(QImage::fromData(jpeg, "jpeg"), jpeg);
    const QByteArray today = le32(static_cast<quint32>(jpeg.size())) + jpeg + le32(0) + le32(17);
    EXPECT_EQ(designData(design, QStringLiteral("17")), today);
    // A style changed and changed back leaves no trace.
    design.fieldStyle.slashedZero = true;
    // Setting the style back to its default must write no style block.
    design.fieldStyle = FieldStyle();
    EXPECT_EQ(designData(design, QStringLiteral("17")), today);
}

TEST(DesignBlocks, BlankStockAndStyleAreBlocksAfterTheSize)
{
    const CardDesign design = blankLabel();
    const QByteArray data = designData(design, QStringLiteral("3"));
    // The blocks follow the QSL number in the order size, blank stock, style; the size is in
    // thousandths of a millimetre with unit 0, and DayMonthName is written as 4.
    const QByteArray expectedBlocks =
        block("SIZE", le32(63500) + le32(38100) + QByteArray(1, 0)) + blankBlock(300, 0xFFFFF0C8) + fieldBlock(4, 1);
    EXPECT_TRUE(data.endsWith(le32(3) + expectedBlocks));

    CardDesign read;
    const DesignReadOutcome outcome = readDesignData(data, read);
    ASSERT_TRUE(outcome.result.isOk()) << qPrintable(outcome.result.message());
    EXPECT_FALSE(read.hasBackground());
    EXPECT_EQ(read.blankStock, design.blankStock);
    EXPECT_EQ(read.cardSize, design.cardSize);
    EXPECT_EQ(read.fieldStyle, design.fieldStyle);
    // 63.5 mm is 2.5 in and 38.1 mm is 1.5 in, which at 300 dpi give 750 × 450 pixels.
    EXPECT_EQ(read.cardPixels(), QSize(750, 450));
    // Writing the read design with its QSL text gives the same bytes, so nothing in the blocks is
    // lost.
    EXPECT_EQ(designData(read, outcome.qslText), data);
}

TEST(DesignBlocks, ValuesOutOfRangeOrCutShortAreIgnoredAndTheDesignIsKept)
{
    const BlankStock white;
    const FieldStyle dotted{FieldStyle::DateFormat::DayMonthYearDots, false};
    // A default BlankStock equals 300 dpi with fill 0xFFFFFFFF, as the first case shows, and
    // DayMonthYearDots is written as 1; 71 and 1201 dpi are refused while 300 is kept.
    const struct
    {
        const char *label;
        QByteArray blocks;
        std::optional<BlankStock> blank;
        FieldStyle style;
    } cases[] = {
        {"both", blankBlock(300, 0xFFFFFFFF) + fieldBlock(1, 0), white, dotted},
        {"a longer block of a later version", block("BLNK", le32(300) + le32(0xFFFFFFFF) + "more"), white, {}},
        {"resolution too low", blankBlock(71, 0xFFFFFFFF), std::nullopt, {}},
        {"resolution too high", blankBlock(1201, 0xFFFFFFFF), std::nullopt, {}},
        {"resolution negative as signed", blankBlock(0xFFFFFFFF, 0xFFFFFFFF), std::nullopt, {}},
        {"blank block too short", block("BLNK", le32(300)), std::nullopt, {}},
        {"blank block cut", blankBlock(300, 0xFFFFFFFF).chopped(2), std::nullopt, {}},
        {"unknown date format", fieldBlock(5, 0), std::nullopt, {}},
        {"slashed zero not 0 or 1", fieldBlock(0, 2), std::nullopt, {}},
        {"style block too short", block("FLDS", QByteArray(1, 1)), std::nullopt, {}},
        {"style after a damaged blank", blankBlock(5, 0) + fieldBlock(1, 0), std::nullopt, dotted},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CardDesign design;
        // Every case appends its blocks after the same base, so a bad block must not touch the
        // object before it.
        const DesignReadOutcome outcome = readDesignData(kBase + c.blocks, design);
        EXPECT_TRUE(outcome.result.isOk()) << qPrintable(outcome.result.message());
        ASSERT_EQ(design.textObjects.size(), 1);
        EXPECT_EQ(design.textObjects[0].text, QStringLiteral("DL1ABC"));
        EXPECT_EQ(design.blankStock, c.blank);
        EXPECT_EQ(design.fieldStyle, c.style);
    }
}

TEST(DesignBlocks, TheCardIsThePictureOrTheBlankAtItsResolution)
{
    CardDesign design;
    EXPECT_FALSE(design.hasCard());
    // At 600 dpi, 140 mm is about 5.512 in, giving 3307 pixels, and 90 mm is about 3.543 in,
    // giving 2126 pixels once rounded.
    design.blankStock = BlankStock{600, 0xFFFFFFFF};
    // Without a size set, blank stock is a 140 × 90 mm card.
    EXPECT_EQ(design.cardPixels(), QSize(3307, 2126));
    // 2.625 in × 600 dpi is 1575 pixels, and 1 in is 600.
    design.cardSize = CardSize::fromInches(2.625, 1);
    EXPECT_EQ(design.cardPixels(), QSize(1575, 600));
    const CardSnapshot blank = design.snapshot(QStringLiteral("1"));
    EXPECT_EQ(blank.pixelSize(), QSize(1575, 600));
    // A picture, when there is one, is the card.
    design.setBackground(QImage(400, 300, QImage::Format_RGB32));
    EXPECT_EQ(design.cardPixels(), QSize(400, 300));
    EXPECT_EQ(design.snapshot(QStringLiteral("1")).pixelSize(), QSize(400, 300));
    // With a picture, the snapshot carries no blank pixels.
    EXPECT_TRUE(design.snapshot(QStringLiteral("1")).blankPixels.isEmpty());
}

TEST(DesignBlocks, AQsoTableRoundTripsAndCountsTowardTheQsosPerCard)
{
    CardDesign design = blankLabel();
    QsoTableObject table = QsoTableObject::satellite();
    table.rows = 4;
    table.rowFill = QColor(255, 250, 220, 200);
    design.objects.qsoTables.append(table);
    const QByteArray data = designData(design, QStringLiteral("3"));
    CardDesign read;
    const DesignReadOutcome outcome = readDesignData(data, read);
    ASSERT_TRUE(outcome.result.isOk());
    EXPECT_TRUE(outcome.warning.isEmpty());
    ASSERT_EQ(read.objects.qsoTables.size(), 1);
    EXPECT_EQ(read.objects.qsoTables.first(), table);
    EXPECT_EQ(read.blankStock, design.blankStock);
    EXPECT_EQ(designData(read, outcome.qslText), data);
    // The table's 4 rows make 4 QSOs per card.
    EXPECT_EQ(CardParameters::ofDesign(read, QStringLiteral("3")).perCard, 4);
}

TEST(DesignBlocks, ATableBlockCutShortLosesOnlyTheTableWithAWarning)
{
    CardDesign design = blankLabel();
    design.objects.qsoTables.append(QsoTableObject::standard());
    const QByteArray data = designData(design, QStringLiteral("3"));
    const qsizetype tableAt = data.indexOf("QTAB");
    ASSERT_GT(tableAt, 0);
    // The cuts fall 12 bytes, 40 bytes and halfway through the data that start at the table tag.
    for (const qsizetype cut : {qsizetype(12), qsizetype(40), (data.size() - tableAt) / 2}) {
        SCOPED_TRACE(cut);
        CardDesign read;
        const DesignReadOutcome outcome = readDesignData(data.left(tableAt + cut), read);
        EXPECT_TRUE(outcome.result.isOk());
        EXPECT_TRUE(outcome.warning.contains(QStringLiteral("QSO tables"))) << qPrintable(outcome.warning);
        EXPECT_TRUE(read.objects.qsoTables.isEmpty());
        EXPECT_EQ(read.textObjects.size(), 1);
        // The blank stock and style blocks come before the table, so they are still read whole.
        EXPECT_EQ(read.blankStock, design.blankStock);
        EXPECT_EQ(read.fieldStyle, design.fieldStyle);
    }
}
