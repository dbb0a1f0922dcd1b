/*
 * Tests for reading and writing the design file, from exact byte layouts to damaged input, atomic
 * saves, background picture handling and the card size block. Expected bytes are built by hand
 * with the Bytes helper: a 32-bit picture length, the picture bytes, an object count, one record
 * per text object (a field count, then length-prefixed strings), the QSL number, and optional
 * tagged blocks after it. Each in-memory case feeds designData or readDesignData and checks the
 * outcome's result, warning and qslText and the CardDesign it filled. The DesignFile fixture gives
 * each file test a fresh temporary folder for SaveDataFile and ReadDataFile.
 */
#include "core/CardDesign.h"
#include "core/DesignFile.h"
#include "core/Utf8Text.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include "AddressSpaceLimit.h"
#include "FileSizeLimit.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Builds design file bytes by hand.
class Bytes
{
public:
    // Appends the value lowest byte first, the little-endian order the design file uses;
    // 0x01020304 becomes 04 03 02 01.
    Bytes &u32(quint32 value)
    {
        for (int i = 0; i < 4; ++i)
            m_data.append(static_cast<char>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    // Writes one length byte and then the bytes, the format's string layout, so a text is written
    // as given only while it fits in a byte's range.
    Bytes &str(const QByteArray &text)
    {
        m_data.append(static_cast<char>(text.size()));
        m_data.append(text);
        return *this;
    }
    Bytes &raw(const QByteArray &bytes)
    {
        m_data.append(bytes);
        return *this;
    }
    // Writes a text object record as the writer lays it out: the field count as a 32-bit number,
    // then each field as a length-prefixed string, numbers included as decimal text.
    Bytes &record(std::initializer_list<const char *> fields)
    {
        u32(static_cast<quint32>(fields.size()));
        for (const char *field : fields)
            str(field);
        return *this;
    }
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};

// Gives an empty array when the file cannot be opened, so a comparison with expected bytes fails
// instead of stopping the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte was written.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A photo-like picture: smooth gradients and noise, so JPEG coding changes it.
QImage photo(int width, int height)
{
    // The fixed seed makes every run draw the same noise, so the encoded JPEG bytes and their
    // sizes repeat from run to run.
    QImage picture(width, height, QImage::Format_RGB32);
    QRandomGenerator random(1234);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Noise lies in -20..20, since the upper bound is exclusive; qBound then keeps each
            // channel in 0..255, e.g. x = width/2 gives a red of about 127 plus the noise.
            const int noise = random.bounded(-20, 21);
            picture.setPixel(x, y,
                             qRgb(qBound(0, x * 255 / width + noise, 255), qBound(0, y * 255 / height + noise, 255),
                                  qBound(0, 128 + noise, 255)));
        }
    return picture;
}

// A quality of -1 leaves the writer's default; a failed write fails the test but still returns
// whatever bytes reached the buffer.
QByteArray encode(const QImage &picture, const char *format, int quality = -1,
                  QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setTransformation(transformation);
    EXPECT_TRUE(writer.write(picture)) << qPrintable(writer.errorString());
    return data;
}

// The JPEG file with an Exif block that gives its orientation (1 = upright,
// 6 = to be turned 90 degrees clockwise), put right after the start marker.
QByteArray withExifOrientation(const QByteArray &jpeg, quint16 orientation)
{
    // The TIFF body is 26 bytes: 8 of header, 2 for the entry count, 8 for the tag, type and
    // count, 2 for the value, 2 of padding and 4 for the next-IFD offset.
    QByteArray tiff("II\x2a\x00\x08\x00\x00\x00", 8); // little-endian, first IFD at 8
    tiff.append("\x01\x00", 2); // one entry
    tiff.append("\x12\x01\x03\x00\x01\x00\x00\x00", 8); // Orientation, SHORT, count 1
    tiff.append(static_cast<char>(orientation & 0xFF));
    tiff.append(static_cast<char>(orientation >> 8));
    // The value field of an IFD entry is four bytes wide, so the two-byte SHORT is padded with two
    // zeros.
    tiff.append(QByteArray(2, '\0'));
    tiff.append(QByteArray(4, '\0')); // no next IFD
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The APP1 length counts its own two bytes but not the marker: 6 bytes of "Exif\0\0" plus 26
    // of TIFF give 32, so 34, stored high byte first as JPEG requires.
    const int length = payload.size() + 2;
    QByteArray segment("\xff\xe1", 2);
    segment.append(static_cast<char>(length >> 8));
    segment.append(static_cast<char>(length & 0xFF));
    segment.append(payload);
    // Inserted after the first two bytes, the start-of-image marker, so the segment comes before
    // every other marker.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// Mixes values that test the text encoding: non-ASCII letters, a four-byte UTF-8 emoji, a negative
// x, a y beyond the 32-bit range, a bold value of 2, and a third object whose strings are all
// empty.
CardDesign mixedDesign()
{
    CardDesign design;
    design.addTextObject();
    design.addTextObject();
    TextObjectClass &object = design.textObjects[1];
    object.name = QStringLiteral("Call");
    object.text = QStringLiteral("No. $$NUM – 73 de Øyvind 😀");
    object.font = QStringLiteral("DejaVu Sans");
    object.textSize = 72;
    object.textBold = 2; // any integer survives, not only 0 and 1
    object.textItalic = 1;
    object.textUnderline = 1;
    object.textRed = 255;
    object.textGreen = 128;
    object.textBlue = 7;
    object.xPos = -20;
    object.yPos = -3000000000LL;
    design.addTextObject();
    design.textObjects[2].name.clear();
    design.textObjects[2].text.clear();
    design.textObjects[2].font.clear();
    return design;
}

// Gives each file test its own temporary folder, which QTemporaryDir removes when the fixture is
// destroyed.
class DesignFile : public ::testing::Test
{
protected:
    // A folder that could not be made would make every path below meaningless, so the test stops
    // here.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

} // namespace

// ---- byte layout ----------------------------------------------------------

TEST(DesignFileLayout, EmptyDesignIsTwelveZeroBytes)
{
    // An empty design writes a picture length of 0, an object count of 0 and an empty QSL text
    // stored as 0: three zero words.
    EXPECT_EQ(designData(CardDesign(), QString()), QByteArray(12, '\0'));
}

TEST(DesignFileLayout, OneDefaultObjectRecord)
{
    CardDesign design;
    design.addTextObject();
    // A default object is twelve fields in the order the next test pins down, with size 18 and
    // position 50, 50.
    const QByteArray expected =
        Bytes()
            .u32(0)
            .u32(1)
            .record({"Untitled", "Text", "Helvetica", "0", "0", "0", "0", "0", "18", "0", "50", "50"})
            .u32(0)
            .data();
    EXPECT_EQ(designData(design, QString()), expected);
}

TEST(DesignFileLayout, FieldOrderIsNameTextFontRgbBoldItalicSizeUnderlineXY)
{
    CardDesign design;
    design.addTextObject();
    TextObjectClass &o = design.textObjects[0];
    o.name = "n";
    o.text = "t";
    o.font = "f";
    o.textRed = 1;
    o.textGreen = 2;
    o.textBlue = 3;
    o.textBold = 4;
    o.textItalic = 5;
    o.textSize = 6;
    o.textUnderline = 7;
    o.xPos = -8;
    o.yPos = 9;
    const QByteArray expected =
        Bytes().u32(0).u32(1).record({"n", "t", "f", "1", "2", "3", "4", "5", "6", "7", "-8", "9"}).u32(0).data();
    EXPECT_EQ(designData(design, QString()), expected);
}

TEST(DesignFileLayout, QslNumberIsWrittenAsItsLow32Bits)
{
    // The QSL text is stored as its leading digits, with non-digits giving 0, and values past 32
    // bits keep only the low bits: 4294967296 is 2^32 and stores 0, and 4294967301 is 2^32 + 5 and
    // stores 5.
    const struct
    {
        const char *field;
        quint32 stored;
    } cases[] = {{"", 0},
                 {"007", 7},
                 {"42", 42},
                 {"abc", 0},
                 {"12abc", 12},
                 {"99999999", 99999999},
                 {"4294967295", 4294967295u},
                 {"4294967296", 0},
                 {"4294967301", 5}};
    for (const auto &c : cases) {
        const QByteArray data = designData(CardDesign(), QString::fromUtf8(c.field));
        EXPECT_EQ(data, Bytes().u32(0).u32(0).u32(c.stored).data()) << c.field;
    }
}

// ---- reading hand-made files ----------------------------------------------

TEST(DesignFileRead, TwelveZeroBytesGiveAnEmptyDesignWithQslOne)
{
    CardDesign design;
    const DesignReadOutcome outcome = readDesignData(QByteArray(12, '\0'), design);
    EXPECT_TRUE(outcome.result.isOk());
    EXPECT_TRUE(outcome.warning.isEmpty());
    // A stored 0 reads back as "1", not "0".
    EXPECT_EQ(outcome.qslText, QStringLiteral("1"));
    EXPECT_FALSE(design.hasBackground());
    EXPECT_TRUE(design.textObjects.isEmpty());
}

TEST(DesignFileRead, QslNumberReadsBackWithoutLeadingZeros)
{
    // Leading zeros are lost in a round trip, and both "0" and "" come back as "1".
    for (const auto &[field, read] : {std::pair{"007", "7"}, std::pair{"0", "1"}, std::pair{"", "1"},
                                      std::pair{"99999999", "99999999"}, std::pair{"4294967295", "4294967295"}}) {
        CardDesign design;
        const DesignReadOutcome outcome = readDesignData(designData(CardDesign(), QString::fromUtf8(field)), design);
        ASSERT_TRUE(outcome.result.isOk()) << field;
        EXPECT_EQ(outcome.qslText, QString::fromUtf8(read)) << field;
    }
}

TEST(DesignFileRead, RecordsWithThreeAndFourteenFields)
{
    // The first record has only three fields and the second has two beyond the twelve; the third
    // record being read correctly shows the reader consumes every field its count announces.
    const QByteArray data =
        Bytes()
            .u32(0)
            .u32(3)
            .record({"Call", "DL1ABC", "Helvetica"})
            .record({"N", "T", "F", "1", "2", "3", "1", "0", "18", "1", "-20", "99", "extra", "more"})
            .record({"after", "the", "skipped"})
            .u32(9)
            .data();
    CardDesign design;
    const DesignReadOutcome outcome = readDesignData(data, design);
    ASSERT_TRUE(outcome.result.isOk()) << qPrintable(outcome.result.message());
    EXPECT_EQ(outcome.qslText, QStringLiteral("9"));
    ASSERT_EQ(design.textObjects.size(), 3);

    TextObjectClass three;
    three.name = "Call";
    three.text = "DL1ABC";
    three.font = "Helvetica";
    EXPECT_EQ(design.textObjects[0], three); // every number 0

    const TextObjectClass &full = design.textObjects[1];
    EXPECT_EQ(full.name, QStringLiteral("N"));
    EXPECT_EQ(full.text, QStringLiteral("T"));
    EXPECT_EQ(full.font, QStringLiteral("F"));
    EXPECT_EQ(full.textRed, 1);
    EXPECT_EQ(full.textGreen, 2);
    EXPECT_EQ(full.textBlue, 3);
    EXPECT_EQ(full.textBold, 1);
    EXPECT_EQ(full.textItalic, 0);
    EXPECT_EQ(full.textSize, 18);
    EXPECT_EQ(full.textUnderline, 1);
    EXPECT_EQ(full.xPos, -20);
    EXPECT_EQ(full.yPos, 99);

    EXPECT_EQ(design.textObjects[2].name, QStringLiteral("after"));
    EXPECT_EQ(design.textObjects[2].font, QStringLiteral("skipped"));
}

TEST(DesignFileRead, RecordWithNoFieldsGivesAnEmptyObject)
{
    // A record whose field count is 0 still makes an object, with every field at its default.
    const QByteArray data = Bytes().u32(0).u32(1).u32(0).u32(0).data();
    CardDesign design;
    ASSERT_TRUE(readDesignData(data, design).result.isOk());
    ASSERT_EQ(design.textObjects.size(), 1);
    EXPECT_EQ(design.textObjects[0], TextObjectClass());
}

TEST(DesignFileRead, NumberFieldsAreReadLeniently)
{
    // Numbers are parsed leniently: a leading zero, a plus sign and a leading space are accepted;
    // "abc" and "" give 0; decimals are cut toward zero (12.9 gives 12, -12.9 gives -12); "1.5e2"
    // gives 150; and a value too large clamps to the qint64 maximum.
    const QByteArray data =
        Bytes()
            .u32(0)
            .u32(1)
            .record({"n", "t", "f", "007", "+5", " 12", "abc", "", "12.9", "-12.9", "1.5e2", "99999999999999999999999"})
            .u32(0)
            .data();
    CardDesign design;
    ASSERT_TRUE(readDesignData(data, design).result.isOk());
    ASSERT_EQ(design.textObjects.size(), 1);
    const TextObjectClass &o = design.textObjects[0];
    EXPECT_EQ(o.textRed, 7);
    EXPECT_EQ(o.textGreen, 5);
    EXPECT_EQ(o.textBlue, 12);
    EXPECT_EQ(o.textBold, 0);
    EXPECT_EQ(o.textItalic, 0);
    EXPECT_EQ(o.textSize, 12);
    EXPECT_EQ(o.textUnderline, -12);
    EXPECT_EQ(o.xPos, 150);
    EXPECT_EQ(o.yPos, std::numeric_limits<qint64>::max());
}

TEST(DesignFileRead, InvalidUtf8IsReplacedNotTrusted)
{
    // The name is not UTF-8 at all and the text ends in half a two-byte sequence.
    const QByteArray data = Bytes().u32(0).u32(1).record({"\xff\xfe", "ok\xc3", "x"}).u32(0).data();
    CardDesign design;
    ASSERT_TRUE(readDesignData(data, design).result.isOk());
    ASSERT_EQ(design.textObjects.size(), 1);
    EXPECT_TRUE(design.textObjects[0].text.startsWith(QStringLiteral("ok")));
    // Written again, the replacement characters are valid UTF-8.
    const QByteArray again = designData(design, QString());
    // Offset 13 skips the picture length, object count, field count and the name's length byte; if
    // the rewritten bytes from the name on were not valid UTF-8, decoding and re-encoding them
    // would change them.
    EXPECT_TRUE(QString::fromUtf8(again.mid(13)).toUtf8() == again.mid(13));
}

// ---- round trips ----------------------------------------------------------

TEST(DesignFileRoundTrip, WriteReadWriteGivesTheSameBytesAndObjects)
{
    const CardDesign original = mixedDesign();
    // Writing, reading and writing again must give identical bytes, so nothing is lost or
    // reformatted on the way.
    const QByteArray first = designData(original, QStringLiteral("12345"));
    CardDesign read;
    const DesignReadOutcome outcome = readDesignData(first, read);
    ASSERT_TRUE(outcome.result.isOk()) << qPrintable(outcome.result.message());
    EXPECT_EQ(outcome.qslText, QStringLiteral("12345"));
    EXPECT_EQ(read.textObjects, original.textObjects);
    // The macro name is not part of the file, so a read design has none.
    EXPECT_TRUE(read.macroName.isEmpty());
    EXPECT_EQ(designData(read, outcome.qslText), first);
}

TEST_F(DesignFile, SaveAndReadAFile)
{
    CardDesign original = mixedDesign();
    // The macro is set only to show it is not written: the saved bytes below equal designData of
    // the same design.
    original.AddMacro(QStringLiteral("$$NAME: Ann")); // the table is not stored
    const QString file = path(QStringLiteral("card.dsgn"));
    ASSERT_TRUE(SaveDataFile(file, original, QStringLiteral("007")).isOk());
    EXPECT_EQ(readAll(file), designData(original, QStringLiteral("007")));
    EXPECT_TRUE(original.ourFile.isEmpty()); // saving changes nothing in the design

    CardDesign read;
    const DesignReadOutcome outcome = ReadDataFile(file, read);
    ASSERT_TRUE(outcome.result.isOk()) << qPrintable(outcome.result.message());
    // Saved as "007", the QSL number reads back without its leading zeros.
    EXPECT_EQ(outcome.qslText, QStringLiteral("7"));
    EXPECT_EQ(read.textObjects, original.textObjects);
    EXPECT_TRUE(read.macroName.isEmpty());
    EXPECT_TRUE(read.macroString.isEmpty());
    // A successful read records the path it came from.
    EXPECT_EQ(read.ourFile, file);

    // Saving again, elsewhere, gives the same bytes.
    const QString second = path(QStringLiteral("copy.dsgn"));
    ASSERT_TRUE(SaveDataFile(second, read, outcome.qslText).isOk());
    // The last four bytes are the QSL number; "007" and "7" both store 7, so the copy equals the
    // first file.
    EXPECT_EQ(readAll(second), readAll(file).chopped(4) + Bytes().u32(7).data());
}

TEST_F(DesignFile, SavingReplacesAnExistingFileAndLeavesNoTemporaryFiles)
{
    const QString file = path(QStringLiteral("card.dsgn"));
    // An existing file larger than the new one checks that the save replaces it rather than
    // writing over its start.
    ASSERT_TRUE(writeAll(file, QByteArray(5000, 'x')));
    ASSERT_TRUE(SaveDataFile(file, CardDesign(), QString()).isOk());
    EXPECT_EQ(readAll(file), QByteArray(12, '\0'));
    // Listing hidden files too makes a leftover temporary file beginning with a dot show up.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"card.dsgn"}));
}

// ---- strings longer than a length byte allows -------------------------------

TEST(DesignFileStrings, LongStringsAreCutAtACharacterBoundary)
{
    const struct
    {
        // A string is cut to at most 255 bytes without splitting a character: 127 two-byte é give
        // 254, 85 three-byte € give 255, "ab" plus 84 € gives 254, 63 four-byte emoji give 252,
        // and "x" plus 63 emoji gives 253.
        const char *label;
        QString text;
        qsizetype storedBytes;
    } cases[] = {
        {"255 ASCII", QString(255, u'a'), 255},
        {"300 ASCII", QString(300, u'a'), 255},
        {"two-byte", QString(200, u'é'), 254},
        {"three-byte", QString(100, u'€'), 255},
        {"three-byte offset", QStringLiteral("ab") + QString(100, u'€'), 254},
        {"four-byte", QStringLiteral("😀").repeated(70), 252},
        {"four-byte offset", QStringLiteral("x") + QStringLiteral("😀").repeated(70), 253},
    };
    for (const auto &c : cases) {
        CardDesign design;
        design.addTextObject();
        design.textObjects[0].name = c.text;
        design.textObjects[0].text = c.text;
        design.textObjects[0].font = c.text;
        const QByteArray data = designData(design, QString());

        // After picture length, object count and field count: the name's length byte.
        const qsizetype at = 12;
        ASSERT_GT(data.size(), at) << c.label;
        // The length byte must equal the bytes actually kept, not the string's full length.
        EXPECT_EQ(static_cast<unsigned char>(data[at]), c.storedBytes) << c.label;
        const QByteArray stored = data.mid(at + 1, c.storedBytes);
        EXPECT_EQ(QString::fromUtf8(stored).toUtf8(), stored) << c.label; // valid UTF-8

        CardDesign read;
        ASSERT_TRUE(readDesignData(data, read).result.isOk()) << c.label;
        ASSERT_EQ(read.textObjects.size(), 1) << c.label;
        for (const QString &field : {read.textObjects[0].name, read.textObjects[0].text, read.textObjects[0].font}) {
            // Each field reads back as a prefix of what was set, cut to the same byte count.
            EXPECT_TRUE(c.text.startsWith(field)) << c.label;
            EXPECT_EQ(field.toUtf8().size(), c.storedBytes) << c.label;
        }
        EXPECT_EQ(read.textObjects[0].textSize, 18) << c.label; // the record stays aligned
        EXPECT_EQ(read.textObjects[0].yPos, 50) << c.label;
    }
}

TEST(Utf8Prefix, NeverSplitsACharacter)
{
    // utf8Prefix returns the longest UTF-8 prefix within the byte limit that ends on a character
    // boundary; a limit smaller than the first character gives nothing.
    EXPECT_EQ(utf8Prefix(QStringLiteral("abc"), 255), QByteArray("abc"));
    EXPECT_EQ(utf8Prefix(QStringLiteral("abc"), 2), QByteArray("ab"));
    EXPECT_EQ(utf8Prefix(QStringLiteral("é"), 1), QByteArray());
    EXPECT_EQ(utf8Prefix(QStringLiteral("aé"), 2), QByteArray("a"));
    EXPECT_EQ(utf8Prefix(QStringLiteral("😀"), 3), QByteArray());
    EXPECT_EQ(utf8Prefix(QStringLiteral("😀"), 4), QStringLiteral("😀").toUtf8());
    EXPECT_EQ(utf8Prefix(QString(), 0), QByteArray());
    EXPECT_EQ(utf8Prefix(QStringLiteral("a"), 0), QByteArray());
}

// ---- damaged and foreign files ----------------------------------------------

TEST(DesignFileDamaged, EveryTruncationKeepsTheCompleteObjectsAndFails)
{
    // A background picture before the records makes the early cut points fall inside the picture
    // data.
    CardDesign full = mixedDesign();
    const QByteArray jpeg = encode(photo(24, 16), "jpeg", 50);
    full.setBackground(QImage::fromData(jpeg, "jpeg"), jpeg);
    const QByteArray data = designData(full, QStringLiteral("5"));
    // The picture ends after its 4-byte length and its bytes.
    const qsizetype pictureEnd = 4 + jpeg.size();

    // Where each object's record ends: the count field has a fixed size, so a
    // design of the first k objects has the same offsets.
    QList<qsizetype> recordEnds;
    for (qsizetype k = 1; k <= full.textObjects.size(); ++k) {
        CardDesign prefix = full;
        prefix.textObjects = full.textObjects.mid(0, k);
        // Subtracting the 4-byte QSL number gives the offset where the k-th record ends in the
        // full data.
        recordEnds.append(designData(prefix, QString()).size() - 4);
    }

    // Every strict prefix, from zero bytes up to one short of the whole, must fail with a message
    // and no QSL text.
    for (qsizetype length = 0; length < data.size(); ++length) {
        CardDesign design;
        const DesignReadOutcome outcome = readDesignData(data.left(length), design);
        EXPECT_FALSE(outcome.result.isOk()) << length;
        EXPECT_FALSE(outcome.result.message().isEmpty()) << length;
        EXPECT_TRUE(outcome.qslText.isEmpty()) << length;
        qsizetype complete = 0;
        // Counts the records whose last byte lies within the cut; only those may be in the design.
        while (complete < recordEnds.size() && recordEnds[complete] <= length)
            ++complete;
        ASSERT_EQ(design.textObjects.size(), complete) << length;
        EXPECT_EQ(design.textObjects, full.textObjects.mid(0, complete)) << length;
        // The picture counts once all its bytes are there.
        EXPECT_EQ(design.hasBackground(), length >= pictureEnd) << length;
        EXPECT_EQ(design.backgroundJpegData, length >= pictureEnd ? jpeg : QByteArray()) << length;
    }
    CardDesign whole;
    EXPECT_TRUE(readDesignData(data, whole).result.isOk());
}

TEST_F(DesignFile, TruncatedFileNamesTheFileKeepsTheObjectsAndSetsNoFile)
{
    CardDesign two;
    two.addTextObject();
    two.addTextObject();
    // Chopping 10 bytes removes the 4-byte QSL number and the last 6 bytes of the second record,
    // so only the first object is complete.
    const QByteArray data = designData(two, QString());
    const QString file = path(QStringLiteral("cut.dsgn"));
    ASSERT_TRUE(writeAll(file, data.chopped(10)));

    CardDesign design;
    const DesignReadOutcome outcome = ReadDataFile(file, design);
    EXPECT_FALSE(outcome.result.isOk());
    // The error names the file so the user can tell which design was damaged.
    EXPECT_TRUE(outcome.result.message().contains(QStringLiteral("cut.dsgn"))) << qPrintable(outcome.result.message());
    EXPECT_EQ(design.textObjects.size(), 1);
    // A failed read does not make the design belong to the file.
    EXPECT_TRUE(design.ourFile.isEmpty());
}

TEST(DesignFileDamaged, AbsurdCountsAndLengthsFail)
{
    // Each case claims more than the data hold: a huge object, picture or field count, a picture
    // one byte past the end, a string length of 255 with 3 bytes left, or two bytes where the
    // four-byte QSL number belongs.
    const struct
    {
        const char *label;
        QByteArray data;
        qsizetype objects;
    } cases[] = {
        // Four billion objects in a 20-byte file: refused before any is read.
        {"object count", Bytes().u32(0).u32(0xFFFFFFFF).u32(0).u32(0).u32(0).data(), 0},
        {"picture length", Bytes().u32(0xFFFFFFFF).u32(0).u32(0).u32(0).u32(0).data(), 0},
        {"picture length just past the end", Bytes().u32(17).raw(QByteArray(16, 'j')).data(), 0},
        {"field count", Bytes().u32(0).u32(1).u32(0xFFFFFFFF).str("a").str("b").str("c").data(), 0},
        {"string length",
         Bytes()
             .u32(0)
             .u32(1)
             .u32(12)
             .raw("\xff"
                  "abc")
             .data(),
         0},
        {"no QSL number", Bytes().u32(0).u32(0).raw("\x01\x02").data(), 0},
    };
    for (const auto &c : cases) {
        CardDesign design;
        const DesignReadOutcome outcome = readDesignData(c.data, design);
        EXPECT_FALSE(outcome.result.isOk()) << c.label;
        EXPECT_EQ(design.textObjects.size(), c.objects) << c.label;
        EXPECT_FALSE(design.hasBackground()) << c.label;
    }
}

#if DORNVALE_ADDRESS_SPACE_LIMIT
// What a read of a crafted file takes, measured: the read runs where only a
// few MiB more than the file itself can be mapped.
TEST(DesignFileDamaged, AbsurdCountsTakeMemoryInProportionToTheFile)
{
    // Four MiB of padding makes the file large enough that a reader trusting the counts would try
    // to allocate far beyond the budget.
    const QByteArray zeros(4 * 1024 * 1024, '\0');
    const struct
    {
        const char *label;
        QByteArray data;
    } cases[] = {
        // Four MiB of zeros read as a million empty records, were they allowed.
        {"object count", Bytes().u32(0).u32(0xFFFFFFFF).raw(zeros).data()},
        {"picture length", Bytes().u32(0xFFFFFFFF).raw(zeros).data()},
        {"string length", Bytes().u32(0).u32(1).u32(12).raw("\xff").raw(zeros.left(200)).data()},
        {"field count", Bytes().u32(0).u32(1).u32(0xFFFFFFFF).raw(zeros).data()},
    };
    // 32 MiB leaves room for the file and the reader's own work but not for allocations sized by
    // the claimed counts.
    constexpr std::size_t kBudget = 32 * 1024 * 1024;
    for (const auto &c : cases) {
        // The lambda throws when crafted data read as sound, so such a read cannot pass as a
        // finished one.
        const bool finished = finishesWithinAddressSpace(kBudget, [&] {
            CardDesign design;
            const DesignReadOutcome outcome = readDesignData(c.data, design);
            if (outcome.result.isOk())
                throw std::runtime_error("read a crafted file as sound");
        });
        EXPECT_TRUE(finished) << c.label;
    }
}
#endif

TEST(DesignFileDamaged, PictureDataThatAreNotJpegGiveNoBackgroundAndAWarning)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // Picture bytes that do not decode as a JPEG are plain text, a PNG file, and a JPEG cut to its
    // first 20 bytes.
    const struct
    {
        const char *label;
        QByteArray picture;
    } cases[] = {
        {"text", "this is not a picture"},
        {"PNG", encode(picture, "png")},
        {"JPEG cut to its header", encode(picture, "jpeg").left(20)},
    };
    for (const auto &c : cases) {
        const QByteArray data = Bytes()
                                    .u32(static_cast<quint32>(c.picture.size()))
                                    .raw(c.picture)
                                    .u32(1)
                                    .record({"a", "b", "c"})
                                    .u32(3)
                                    .data();
        CardDesign design;
        const DesignReadOutcome outcome = readDesignData(data, design);
        // A bad picture is not a read error: the records and QSL number after it are still read,
        // with a warning.
        EXPECT_TRUE(outcome.result.isOk()) << c.label;
        EXPECT_FALSE(outcome.warning.isEmpty()) << c.label;
        EXPECT_FALSE(design.hasBackground()) << c.label;
        EXPECT_TRUE(design.backgroundJpegData.isEmpty()) << c.label;
        EXPECT_EQ(design.textObjects.size(), 1) << c.label;
        EXPECT_EQ(outcome.qslText, QStringLiteral("3")) << c.label;
        // Saved again, the design has no picture rather than foreign bytes.
        EXPECT_TRUE(designData(design, outcome.qslText).startsWith(Bytes().u32(0).data())) << c.label;
    }
}

TEST_F(DesignFile, WarningAboutThePictureNamesTheFile)
{
    const QString file = path(QStringLiteral("odd.dsgn"));
    // Three bytes of non-picture data, no objects and a QSL number of 0.
    ASSERT_TRUE(writeAll(file, Bytes().u32(3).raw("xyz").u32(0).u32(0).data()));
    CardDesign design;
    const DesignReadOutcome outcome = ReadDataFile(file, design);
    EXPECT_TRUE(outcome.result.isOk());
    EXPECT_TRUE(outcome.warning.contains(QStringLiteral("odd.dsgn"))) << qPrintable(outcome.warning);
    // The read succeeded with only a warning, so the design still takes the file's path.
    EXPECT_EQ(design.ourFile, file);
}

TEST_F(DesignFile, FilesThatCannotBeOpenedAreReportedByName)
{
    const QString folder = path(QStringLiteral("folder.dsgn"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Both a missing file and a folder must fail with the file's name in the message.
    for (const QString &file : {path(QStringLiteral("missing.dsgn")), folder}) {
        CardDesign design;
        const DesignReadOutcome outcome = ReadDataFile(file, design);
        EXPECT_FALSE(outcome.result.isOk()) << qPrintable(file);
        EXPECT_TRUE(outcome.result.message().contains(QFileInfo(file).fileName()))
            << qPrintable(outcome.result.message());
        EXPECT_TRUE(design.ourFile.isEmpty());
    }
}

#ifdef Q_OS_UNIX
TEST_F(DesignFile, APipeIsRefusedInsteadOfBlockingTheRead)
{
    const QString fifo = path(QStringLiteral("pipe.dsgn"));
    // Mode 0600 keeps the pipe to the owner; with no writer, opening it for reading could wait
    // forever, so ReadDataFile must refuse it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    CardDesign design;
    const DesignReadOutcome outcome = ReadDataFile(fifo, design); // must return, not wait for a writer
    EXPECT_FALSE(outcome.result.isOk());
    EXPECT_TRUE(outcome.result.message().contains(QStringLiteral("pipe.dsgn")));
}
#endif

// ---- failed saves -------------------------------------------------------------

TEST_F(DesignFile, SaveToAnImpossiblePathFailsWithTheFileName)
{
    // A plain file used as a folder, a folder that does not exist, and a folder where files cannot
    // be made are three ways a save can fail.
    const QString regularFile = path(QStringLiteral("plain"));
    ASSERT_TRUE(writeAll(regularFile, "x"));
    const QString folder = path(QStringLiteral("card.dsgn"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    CardDesign design = mixedDesign();
    // A folder of the chosen name is not replaced by the design.
    const Result onFolder = SaveDataFile(folder, design, QStringLiteral("1"));
    EXPECT_FALSE(onFolder.isOk());
    EXPECT_TRUE(onFolder.message().contains(QStringLiteral("card.dsgn")));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/inside")).isDir());

    for (const QString &target :
         {regularFile + QStringLiteral("/card.dsgn"), path(QStringLiteral("no/such/folder/card.dsgn")),
          QStringLiteral("/proc/card.dsgn")}) {
        const Result result = SaveDataFile(target, design, QStringLiteral("1"));
        EXPECT_FALSE(result.isOk()) << qPrintable(target);
        EXPECT_TRUE(result.message().contains(QStringLiteral("card.dsgn"))) << qPrintable(result.message());
        // A failed save leaves no file at the target.
        EXPECT_FALSE(QFileInfo::exists(target)) << qPrintable(target);
    }
    // The plain file used as a parent folder is untouched.
    EXPECT_EQ(readAll(regularFile), QByteArray("x"));
}

TEST_F(DesignFile, FailedSaveKeepsTheOldFile)
{
    const QString file = path(QStringLiteral("card.dsgn"));
    CardDesign good = mixedDesign();
    ASSERT_TRUE(SaveDataFile(file, good, QStringLiteral("9")).isOk());
    // These bytes are compared after the failed save to show the old file was kept.
    const QByteArray before = readAll(file);

    // JPEG cannot hold a picture wider than 65535 pixels, so this background
    // cannot be encoded and the save must fail.
    CardDesign unsavable = good;
    QImage wide(70000, 1, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    unsavable.setBackground(wide);
    const Result result = SaveDataFile(file, unsavable, QStringLiteral("10"));
    EXPECT_FALSE(result.isOk());
    EXPECT_TRUE(result.message().contains(QStringLiteral("card.dsgn")));
    EXPECT_EQ(readAll(file), before);
    // No temporary file is left next to the design after the failed save.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"card.dsgn"}));
}

#if DORNVALE_FILE_SIZE_LIMIT
TEST_F(DesignFile, SaveThatFailsPartWayKeepsTheOldFileByteForByte)
{
    const QString file = path(QStringLiteral("card.dsgn"));
    CardDesign old = mixedDesign();
    old.setBackground(photo(200, 150));
    ASSERT_TRUE(SaveDataFile(file, old, QStringLiteral("9")).isOk());
    const QByteArray before = readAll(file);
    // The old file must be larger than 8 KiB, so a partly written new one under a 4 KiB limit
    // could not match it by chance.
    ASSERT_GT(before.size(), 8192);

    CardDesign changed = old;
    changed.setBackground(photo(300, 200));
    changed.textObjects[0].text = QStringLiteral("changed");
    Result result = Result::success();
    {
        // Room for 4 KiB of the new file: the disk fills up part-way.
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.isActive());
        result = SaveDataFile(file, changed, QStringLiteral("10"));
    }
    EXPECT_FALSE(result.isOk());
    // The message names the file in quotes and then gives the reason after the colon.
    EXPECT_TRUE(result.message().startsWith(QStringLiteral("Could not save “card.dsgn”: ")))
        << qPrintable(result.message());
    EXPECT_EQ(readAll(file), before);
    // The partly written temporary file is gone and only the old design remains.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"card.dsgn"}));
}
#endif

// ---- the background picture -----------------------------------------------------

TEST_F(DesignFile, JpegBytesOfTheBackgroundAreKeptAcrossSaves)
{
    // Quality 40 is unlike any quality the writer would pick, so a re-encoded picture would show
    // up as changed bytes.
    const QByteArray jpeg = encode(photo(96, 64), "jpeg", 40);
    CardDesign design;
    design.setBackground(QImage::fromData(jpeg, "jpeg"), jpeg);
    design.addTextObject();

    const QString first = path(QStringLiteral("first.dsgn"));
    ASSERT_TRUE(SaveDataFile(first, design, QStringLiteral("1")).isOk());
    const QByteArray firstBytes = readAll(first);
    // The picture bytes come right after the 4-byte length, unchanged.
    EXPECT_EQ(firstBytes.mid(4, jpeg.size()), jpeg);
    EXPECT_EQ(firstBytes.left(4), Bytes().u32(static_cast<quint32>(jpeg.size())).data());

    // Read and saved again several times: the picture data never change.
    QString from = first;
    // Three read-and-save generations must each give the first file's bytes, so the JPEG is never
    // encoded again.
    for (int generation = 0; generation < 3; ++generation) {
        CardDesign read;
        const DesignReadOutcome outcome = ReadDataFile(from, read);
        ASSERT_TRUE(outcome.result.isOk());
        EXPECT_EQ(read.backgroundJpegData, jpeg);
        EXPECT_EQ(read.backgroundImage, QImage::fromData(jpeg, "jpeg"));
        const QString next = path(QStringLiteral("generation%1.dsgn").arg(generation));
        ASSERT_TRUE(SaveDataFile(next, read, outcome.qslText).isOk());
        EXPECT_EQ(readAll(next), firstBytes);
        from = next;
    }
}

TEST(DesignFileBackground, PictureWithoutJpegBytesIsEncodedOnceAndThenKept)
{
    const QImage original = photo(64, 48);
    CardDesign design;
    design.setBackground(original);
    const QByteArray first = designData(design, QString());
    const quint32 length = qFromLittleEndian<quint32>(first.constData());
    ASSERT_GT(length, 0u);
    // The bytes FF D8 are the JPEG start-of-image marker.
    EXPECT_TRUE(first.mid(4, 2) == QByteArray("\xff\xd8")); // a JPEG file

    CardDesign read;
    const DesignReadOutcome outcome = readDesignData(first, read);
    ASSERT_TRUE(outcome.result.isOk());
    EXPECT_TRUE(outcome.warning.isEmpty());
    EXPECT_EQ(read.backgroundImage.size(), original.size());
    EXPECT_EQ(read.backgroundJpegData, first.mid(4, length));
    // No second generation of coding (the QSL number reads back as 1).
    EXPECT_EQ(designData(read, QString()), first);
}

namespace {

// The sampling factors of each colour component in a JPEG's frame header
// (0x11 for full resolution), or none when there is no baseline frame.
std::vector<int> jpegSamplingFactors(const QByteArray &jpeg)
{
    // The baseline frame marker is FF C0; the component count is 9 bytes after it, past the
    // marker, length, precision, height and width.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    if (frame < 0 || frame + 10 > jpeg.size())
        return {};
    // Each component takes three bytes: its id, its sampling byte and its table number, so
    // component i's sampling byte is at frame + 11 + 3i.
    const int components = static_cast<uchar>(jpeg[frame + 9]);
    std::vector<int> factors;
    for (int i = 0; i < components && frame + 11 + 3 * i < jpeg.size(); ++i)
        factors.push_back(static_cast<uchar>(jpeg[frame + 11 + 3 * i]));
    return factors;
}

// Peak signal-to-noise ratio over the red, green and blue channels; both pictures are taken to be
// the same size.
double psnr(const QImage &original, const QImage &copy)
{
    const QImage a = original.convertToFormat(QImage::Format_RGB32);
    const QImage b = copy.convertToFormat(QImage::Format_RGB32);
    double squares = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                squares += d * d;
        }
    const double meanSquare = squares / (3.0 * a.width() * a.height());
    // Identical pictures would divide by zero, so they give 99. A mean square of 0.65 gives 10 ×
    // log10(65025 / 0.65), about 50 dB.
    return meanSquare == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / meanSquare);
}

} // namespace

TEST(DesignFileBackground, PngPhotographReadsBackAtFiftyDecibels)
{
    // DORNVALE_TEST_FIXTURES names the folder of test pictures, set at build time.
    const QImage photograph(QStringLiteral(DORNVALE_TEST_FIXTURES "/meadow-480x320.png"));
    ASSERT_FALSE(photograph.isNull());
    CardDesign design;
    design.setBackground(photograph);
    const QByteArray data = designData(design, QString());
    // The JPEG is cut out by its length word, which is the file's first four bytes.
    const QByteArray jpeg = data.mid(4, qFromLittleEndian<quint32>(data.constData()));
    // Full colour resolution in every component: no chroma subsampling.
    EXPECT_EQ(jpegSamplingFactors(jpeg), (std::vector<int>{0x11, 0x11, 0x11}));

    CardDesign read;
    ASSERT_TRUE(readDesignData(data, read).result.isOk());
    ASSERT_EQ(read.backgroundImage.size(), photograph.size());
    EXPECT_GE(psnr(photograph, read.backgroundImage), 50.0);
}

TEST(DesignFileBackground, TransparentPictureIsStoredOnWhite)
{
    // Ratio 2: as Qt's reader gives a picture named "logo@2x.png".
    for (const qreal ratio : {1.0, 2.0}) {
        // The left half is fully transparent and the right half opaque red.
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        for (int y = 0; y < 32; ++y)
            for (int x = 16; x < 32; ++x)
                picture.setPixel(x, y, qRgba(200, 0, 0, 255));
        // A device pixel ratio of 2 must not change the stored size: the picture still reads back
        // as 32 × 32 pixels.
        picture.setDevicePixelRatio(ratio);
        CardDesign design;
        design.setBackground(picture);

        CardDesign read;
        ASSERT_TRUE(readDesignData(designData(design, QString()), read).result.isOk());
        ASSERT_TRUE(read.hasBackground());
        EXPECT_EQ(read.backgroundImage.size(), QSize(32, 32));
        EXPECT_FALSE(read.backgroundImage.hasAlphaChannel());
        // A point in the transparent half, which must come back near white.
        const QColor clear = read.backgroundImage.pixelColor(4, 16);
        EXPECT_GE(clear.red(), 245) << ratio;
        EXPECT_GE(clear.green(), 245) << ratio;
        EXPECT_GE(clear.blue(), 245) << ratio;
        // A point in the red half; JPEG coding allows some error in each channel.
        const QColor red = read.backgroundImage.pixelColor(28, 28);
        EXPECT_NEAR(red.red(), 200, 12) << ratio;
        EXPECT_LE(red.green(), 12) << ratio;
    }
}

TEST(DesignFileBackground, JpegWithAnOrientationIsShownUprightAndStoredUpright)
{
    const QImage landscape = photo(48, 24);
    // Orientation 6 turns the 48 × 24 picture a quarter turn, so it must come back 24 × 48.
    const QByteArray rotated = withExifOrientation(encode(landscape, "jpeg", 90), 6);
    const QByteArray data = Bytes().u32(static_cast<quint32>(rotated.size())).raw(rotated).u32(0).u32(0).data();
    CardDesign read;
    const DesignReadOutcome outcome = readDesignData(data, read);
    ASSERT_TRUE(outcome.result.isOk());
    EXPECT_TRUE(outcome.warning.isEmpty());
    ASSERT_TRUE(read.hasBackground());
    EXPECT_EQ(read.backgroundImage.size(), QSize(24, 48)); // turned upright
    // Its bytes would decode sideways in a reader that ignores the orientation,
    // so they are not kept ...
    EXPECT_TRUE(read.backgroundJpegData.isEmpty());
    // ... and the file written next holds the upright picture, which is kept from then on.
    const QByteArray saved = designData(read, QString());
    CardDesign again;
    ASSERT_TRUE(readDesignData(saved, again).result.isOk());
    EXPECT_EQ(again.backgroundImage.size(), QSize(24, 48));
    EXPECT_FALSE(again.backgroundJpegData.isEmpty());
    // From the second generation on the upright bytes are kept, so writing again changes nothing.
    EXPECT_EQ(designData(again, QString()), saved);
}

TEST(DesignFileBackground, CheckingThePictureAgreesWithDecodingIt)
{
    const QByteArray jpeg = encode(photo(48, 24), "jpeg", 90);
    const struct
    {
        const char *label;
        QByteArray picture;
    } cases[] = {
        {"JPEG", jpeg},
        {"JPEG turned by its orientation", withExifOrientation(jpeg, 6)},
        {"JPEG cut in its picture data", jpeg.left(jpeg.size() * 2 / 3)},
        {"JPEG cut to its header", jpeg.left(20)},
        {"no picture", QByteArray()},
        {"text", "this is not a picture"},
    };
    for (const auto &c : cases) {
        const QByteArray data = Bytes().u32(static_cast<quint32>(c.picture.size())).raw(c.picture).u32(0).u32(7).data();
        CardDesign decoded;
        const DesignReadOutcome full = readDesignData(data, decoded, PictureReading::Decode);
        CardDesign checked;
        const DesignReadOutcome check = readDesignData(data, checked, PictureReading::CheckOnly);
        // CheckOnly must report the same result, warning, QSL text and picture size as a full
        // decode.
        EXPECT_EQ(check.result.isOk(), full.result.isOk()) << c.label;
        EXPECT_EQ(check.warning, full.warning) << c.label;
        EXPECT_EQ(check.qslText, full.qslText) << c.label;
        EXPECT_EQ(check.pictureSize, full.pictureSize) << c.label;
        // A full decode reports the size of the background it set, or an empty size when there is
        // none.
        EXPECT_EQ(full.pictureSize, decoded.hasBackground() ? decoded.backgroundImage.size() : QSize()) << c.label;
        // Checked, the design holds the bytes and no picture.
        EXPECT_FALSE(checked.hasBackground()) << c.label;
        // A check keeps the picture bytes only when they gave a picture size.
        EXPECT_EQ(checked.backgroundJpegData, check.pictureSize.isEmpty() ? QByteArray() : c.picture) << c.label;
    }
}

TEST(DesignFileBackground, JpegWithUprightOrientationKeepsItsBytes)
{
    // Orientation 1 means upright, so the bytes need no turning and are kept as they are.
    const QByteArray upright = withExifOrientation(encode(photo(48, 24), "jpeg", 90), 1);
    const QByteArray data = Bytes().u32(static_cast<quint32>(upright.size())).raw(upright).u32(0).u32(0).data();
    CardDesign read;
    ASSERT_TRUE(readDesignData(data, read).result.isOk());
    EXPECT_EQ(read.backgroundImage.size(), QSize(48, 24));
    EXPECT_EQ(read.backgroundJpegData, upright);
}

// ---- the card size block ---------------------------------------------------

namespace {

// A design with a picture, two objects and no size.
CardDesign designWithPicture(QByteArray &jpeg)
{
    // The JPEG bytes are returned through the parameter so tests can build the expected file
    // around them.
    jpeg = encode(photo(32, 20), "jpeg", 80);
    CardDesign design;
    design.setBackground(QImage::fromData(jpeg, "jpeg"), jpeg);
    design.addTextObject();
    design.addTextObject();
    design.textObjects[1].text = QStringLiteral("No. $$NUM");
    return design;
}

QByteArray todaysBytes(const QByteArray &jpeg, quint32 qsl)
{
    // The bytes a design with no tagged blocks writes: picture, two default records and the QSL
    // number.
    return Bytes()
        .u32(static_cast<quint32>(jpeg.size()))
        .raw(jpeg)
        .u32(2)
        .record({"Untitled", "Text", "Helvetica", "0", "0", "0", "0", "0", "18", "0", "50", "50"})
        .record({"Untitled", "No. $$NUM", "Helvetica", "0", "0", "0", "0", "0", "18", "0", "50", "50"})
        .u32(qsl)
        .data();
}

QByteArray sizeBlock(quint32 width, quint32 height, char unit)
{
    // The tag, a length of 9, then width and height as 32-bit numbers and one unit byte.
    return Bytes().raw("SIZE").u32(9).u32(width).u32(height).raw(QByteArray(1, unit)).data();
}

} // namespace

TEST(DesignFileCardSize, ADesignWithoutASizeKeepsTodaysBytes)
{
    QByteArray jpeg;
    CardDesign design = designWithPicture(jpeg);
    EXPECT_EQ(designData(design, QStringLiteral("17")), todaysBytes(jpeg, 17));
    // A size set and taken back again leaves no trace.
    design.cardSize = CardSize::fromMillimetres(148, 105);
    // Resetting the optional size must leave no SIZE block.
    design.cardSize.reset();
    EXPECT_EQ(designData(design, QStringLiteral("17")), todaysBytes(jpeg, 17));
}

TEST(DesignFileCardSize, TheSizeIsATaggedBlockAfterTheQslNumber)
{
    QByteArray jpeg;
    CardDesign design = designWithPicture(jpeg);
    design.cardSize = CardSize::fromInches(5.5, 3.5);
    const QByteArray data = designData(design, QStringLiteral("17"));
    // 5.5 × 3.5 inches are 139.7 × 88.9 mm, stored in thousandths of a millimetre as 139700 and
    // 88900, with unit byte 1 for inches.
    EXPECT_EQ(data, todaysBytes(jpeg, 17) + sizeBlock(139700, 88900, 1));

    // A reader that stops at the QSL number sees the file it always saw.
    EXPECT_TRUE(data.startsWith(todaysBytes(jpeg, 17)));
}

TEST_F(DesignFile, AStoredSizeSurvivesASaveAndARead)
{
    // 89.5 mm checks that a fraction of a millimetre survives the save.
    for (const CardSize &size : {CardSize::fromMillimetres(140, 90), CardSize::fromInches(6, 4),
                                 CardSize::fromMillimetres(89.5, 50.8), CardSize::fromInches(5.5, 3.5)}) {
        SCOPED_TRACE(size.text().toStdString());
        QByteArray jpeg;
        CardDesign original = designWithPicture(jpeg);
        original.cardSize = size;
        const QString file = path(QStringLiteral("sized.dsgn"));
        ASSERT_TRUE(SaveDataFile(file, original, QStringLiteral("9")).isOk());

        CardDesign read;
        const DesignReadOutcome outcome = ReadDataFile(file, read);
        ASSERT_TRUE(outcome.result.isOk()) << qPrintable(outcome.result.message());
        EXPECT_TRUE(outcome.warning.isEmpty());
        ASSERT_TRUE(read.cardSize.has_value());
        EXPECT_EQ(*read.cardSize, size);
        // With a stored size, the design's physical size is that size.
        EXPECT_EQ(read.physicalSize(), size);
        EXPECT_EQ(read.textObjects, original.textObjects);
        EXPECT_EQ(outcome.qslText, QStringLiteral("9"));
        // Writing the read design again must reproduce the file exactly, including the size block.
        EXPECT_EQ(designData(read, outcome.qslText), readAll(file));
    }
}

TEST(DesignFileCardSize, DamagedOrUnknownBlocksAreSkippedAndTheDesignIsKept)
{
    // One object and QSL number 5; each case appends its blocks after these bytes.
    const QByteArray base = Bytes().u32(0).u32(1).record({"Call", "DL1ABC", "Helvetica"}).u32(5).data();
    const std::optional<CardSize> qsl = CardSize::fromMillimetres(140, 90);
    const struct
    {
        const char *label;
        QByteArray blocks;
        std::optional<CardSize> size;
    } cases[] = {
        {"none", {}, std::nullopt},
        {"size", sizeBlock(140000, 90000, 0), qsl},
        {"unknown block first", Bytes().raw("NOTE").u32(3).raw("abc").raw(sizeBlock(140000, 90000, 0)).data(), qsl},
        {"longer size block of a later version",
         Bytes().raw("SIZE").u32(12).u32(140000).u32(90000).raw(QByteArray("\0\xff\xff\xff", 4)).data(), qsl},
        {"cut in the tag", QByteArray("SI"), std::nullopt},
        {"cut in the length", QByteArray("SIZE\x09\x00", 6), std::nullopt},
        {"cut in the data", sizeBlock(140000, 90000, 0).chopped(1), std::nullopt},
        {"length past the end", Bytes().raw("SIZE").u32(0xFFFFFFFF).u32(140000).u32(90000).raw(QByteArray(1, 0)).data(),
         std::nullopt},
        {"unknown block past the end", Bytes().raw("NOTE").u32(0xFFFFFFF0).raw("abc").data(), std::nullopt},
        {"too short", Bytes().raw("SIZE").u32(8).u32(140000).u32(90000).data(), std::nullopt},
        {"zero size", sizeBlock(0, 0, 0), std::nullopt},
        {"below 10 mm", sizeBlock(9999, 90000, 0), std::nullopt},
        {"above 1 m", sizeBlock(140000, 1000001, 0), std::nullopt},
        {"negative as signed", sizeBlock(0xFFFFFF00, 90000, 0), std::nullopt},
        {"unknown unit", sizeBlock(140000, 90000, 7), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CardDesign design;
        const DesignReadOutcome outcome = readDesignData(base + c.blocks, design);
        // In every case the read succeeds and the object and QSL number before the blocks are
        // kept.
        EXPECT_TRUE(outcome.result.isOk()) << qPrintable(outcome.result.message());
        EXPECT_EQ(outcome.qslText, QStringLiteral("5"));
        ASSERT_EQ(design.textObjects.size(), 1);
        EXPECT_EQ(design.textObjects[0].text, QStringLiteral("DL1ABC"));
        EXPECT_EQ(design.cardSize, c.size);
    }
}
