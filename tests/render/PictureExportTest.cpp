#include "render/ClipboardImage.h"
#include "render/GifWriter.h"
#include "render/PaletteQuantizer.h"
#include "core/CardSize.h"
#include "render/PictureExport.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include "FileSizeLimit.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define DORNVALE_LEAKS_UNCHECKED_BEGIN __lsan_disable()
#define DORNVALE_LEAKS_UNCHECKED_END __lsan_enable()
#else
#define DORNVALE_LEAKS_UNCHECKED_BEGIN
#define DORNVALE_LEAKS_UNCHECKED_END
#endif

namespace {

// A card with gradients, edges and text: more colours than a palette holds.
QImage photoLikeCard(int width, int height)
{
    QImage card(width, height, QImage::Format_RGB32);
    QPainter painter(&card);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(20, 80, 200));
    gradient.setColorAt(0.5, QColor(240, 200, 40));
    gradient.setColorAt(1, QColor(180, 20, 60));
    painter.fillRect(card.rect(), gradient);
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
    painter.drawText(QPointF(30, height / 2.0), QStringLiteral("DL1ABC 73"));
    painter.end();
    return card;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct GifDecoded
{
    int error = 0;
    int width = 0, height = 0, colorResolution = 0, background = 0;
    int globalColors = 0;
    int imageCount = 0, extensionBlocks = 0;
    bool interlaced = false, localTable = false;
    int left = -1, top = -1, imageWidth = 0, imageHeight = 0;
    std::vector<uchar> indices; // in picture order (DGifSlurp de-interlaces)
    std::vector<QRgb> palette;
};

GifDecoded decodeWithGiflib(const QByteArray &bytes)
{
    struct Input
    {
        const QByteArray *bytes;
        qsizetype at;
    } input{&bytes, 0};
    const InputFunc read = [](GifFileType *gif, GifByteType *out, int length) -> int {
        auto *in = static_cast<Input *>(gif->UserData);
        const int n = static_cast<int>(std::min<qsizetype>(length, in->bytes->size() - in->at));
        std::memcpy(out, in->bytes->constData() + in->at, n);
        in->at += n;
        return n;
    };
    GifDecoded decoded;
    GifFileType *gif = DGifOpen(&input, read, &decoded.error);
    if (!gif)
        return decoded;
    if (DGifSlurp(gif) != GIF_OK) {
        decoded.error = gif->Error;
    } else {
        decoded.width = gif->SWidth;
        decoded.height = gif->SHeight;
        decoded.colorResolution = gif->SColorResolution;
        decoded.background = gif->SBackGroundColor;
        decoded.globalColors = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
        for (int i = 0; i < decoded.globalColors; ++i) {
            const GifColorType c = gif->SColorMap->Colors[i];
            decoded.palette.push_back(qRgb(c.Red, c.Green, c.Blue));
        }
        decoded.imageCount = gif->ImageCount;
        decoded.extensionBlocks = gif->ExtensionBlockCount;
        if (gif->ImageCount > 0) {
            const SavedImage &image = gif->SavedImages[0];
            decoded.extensionBlocks += image.ExtensionBlockCount;
            decoded.interlaced = image.ImageDesc.Interlace;
            decoded.localTable = image.ImageDesc.ColorMap != nullptr;
            decoded.left = image.ImageDesc.Left;
            decoded.top = image.ImageDesc.Top;
            decoded.imageWidth = image.ImageDesc.Width;
            decoded.imageHeight = image.ImageDesc.Height;
            decoded.indices.assign(image.RasterBits,
                                   image.RasterBits + static_cast<size_t>(decoded.imageWidth) * decoded.imageHeight);
        }
    }
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
    return decoded;
}

// The file's shape, byte by byte where it is fixed: GIF87a, a global table of
// 256 entries, one interlaced image of the full size, no extension block.
void expectGifShape(const QByteArray &bytes, int width, int height)
{
    // Header and logical screen descriptor, byte by byte.
    ASSERT_GT(bytes.size(), 13 + 768 + 10);
    EXPECT_EQ(bytes.left(6), QByteArray("GIF87a"));
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 6), width);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 8), height);
    // Global table, colour resolution 8 bits, not sorted, 2^(7+1) = 256 entries.
    EXPECT_EQ(static_cast<uchar>(bytes[10]), 0xF7);
    EXPECT_EQ(static_cast<uchar>(bytes[11]), 0); // background index
    // The image descriptor follows the table directly: no extension block.
    const char *image = bytes.constData() + 13 + 768;
    EXPECT_EQ(static_cast<uchar>(image[0]), 0x2C);
    EXPECT_EQ(qFromLittleEndian<quint16>(image + 1), 0);
    EXPECT_EQ(qFromLittleEndian<quint16>(image + 3), 0);
    EXPECT_EQ(qFromLittleEndian<quint16>(image + 5), width);
    EXPECT_EQ(qFromLittleEndian<quint16>(image + 7), height);
    EXPECT_EQ(static_cast<uchar>(image[9]), 0x40); // interlaced, no local table
    EXPECT_EQ(bytes.back(), ';');

    const GifDecoded decoded = decodeWithGiflib(bytes);
    ASSERT_EQ(decoded.error, 0);
    EXPECT_EQ(decoded.width, width);
    EXPECT_EQ(decoded.height, height);
    EXPECT_EQ(decoded.colorResolution, 8);
    EXPECT_EQ(decoded.background, 0);
    EXPECT_EQ(decoded.globalColors, 256);
    EXPECT_EQ(decoded.imageCount, 1);
    EXPECT_EQ(decoded.extensionBlocks, 0);
    EXPECT_TRUE(decoded.interlaced);
    EXPECT_FALSE(decoded.localTable);
    EXPECT_EQ(decoded.left, 0);
    EXPECT_EQ(decoded.top, 0);
    EXPECT_EQ(decoded.imageWidth, width);
    EXPECT_EQ(decoded.imageHeight, height);
}

class ExportTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

} // namespace

TEST(ExportFileTypes, DescribeEachDialogAndFile)
{
    struct Case
    {
        ExportFormat format;
        const char *values[5];
        const char *filter;
    };
    const Case cases[] = {
        {ExportFormat::Jpeg,
         {"image/jpeg", "jpg;jpeg", "Save JPEG", "Save As", "Untitled.jpg"},
         "image/jpeg (*.jpg *.jpeg)"},
        {ExportFormat::Png, {"image/png", "png", "Save PNG", "Save As", "Untitled.png"}, "image/png (*.png)"},
        {ExportFormat::Gif, {"image/gif", "gif", "Save GIF", "Save As", "Untitled.gif"}, "image/gif (*.gif)"},
    };
    for (const Case &c : cases) {
        const ExportFileType &type = exportFileType(c.format);
        const QString actual[5] = {type.name, type.extensions, type.dialogTitle, type.dialogPrompt, type.suggestedName};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(actual[i], QString::fromUtf8(c.values[i]));
        EXPECT_EQ(type.nameFilter(), QString::fromUtf8(c.filter));
    }
}

TEST_F(ExportTest, JpegAndPngAreWrittenAtFullSize)
{
    const QImage card = photoLikeCard(1200, 800);
    for (const auto &[format, name] :
         {std::pair{ExportFormat::Jpeg, "card.jpg"}, std::pair{ExportFormat::Png, "card.png"}}) {
        const Result result = exportPicture(format, card, path(QString::fromLatin1(name)));
        ASSERT_TRUE(result.isOk()) << result.message().toStdString();
        QImageReader reader(path(QString::fromLatin1(name)));
        const QImage back = reader.read();
        EXPECT_EQ(back.size(), QSize(1200, 800)) << name;
    }
    // PNG is lossless.
    EXPECT_EQ(QImage(path(QStringLiteral("card.png"))).convertToFormat(QImage::Format_RGB32), card);
    // Only the single file is left in the folder: no temporary files.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(ExportTest, JpegIsWrittenAtQualityHundred)
{
    ASSERT_TRUE(exportPicture(ExportFormat::Jpeg, photoLikeCard(64, 64), path(QStringLiteral("q.jpg"))).isOk());
    const QByteArray bytes = readAll(path(QStringLiteral("q.jpg")));
    // At quality 100 every entry of every quantization table is 1.
    int tables = 0;
    for (qsizetype at = 2; at + 4 < bytes.size();) {
        ASSERT_EQ(static_cast<uchar>(bytes[at]), 0xFF);
        const uchar marker = static_cast<uchar>(bytes[at + 1]);
        const int length = qFromBigEndian<quint16>(bytes.constData() + at + 2);
        if (marker == 0xDB) {
            for (qsizetype p = at + 4; p < at + 2 + length;) {
                const bool sixteenBit = (static_cast<uchar>(bytes[p]) >> 4) != 0;
                ++p;
                for (int i = 0; i < 64; ++i, p += sixteenBit ? 2 : 1)
                    EXPECT_EQ(
                        sixteenBit ? qFromBigEndian<quint16>(bytes.constData() + p) : static_cast<uchar>(bytes[p]), 1);
                ++tables;
            }
        }
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    EXPECT_GE(tables, 1);
}

TEST_F(ExportTest, PngHasNoGammaChunk)
{
    ASSERT_TRUE(exportPicture(ExportFormat::Png, photoLikeCard(32, 32), path(QStringLiteral("g.png"))).isOk());
    const QByteArray bytes = readAll(path(QStringLiteral("g.png")));
    ASSERT_TRUE(bytes.startsWith("\x89PNG"));
    EXPECT_FALSE(bytes.contains("gAMA"));
}

TEST_F(ExportTest, GifHasTheDocumentsShapeAndTheDitheredIndices)
{
    const QImage card = photoLikeCard(1200, 800);
    ASSERT_TRUE(exportPicture(ExportFormat::Gif, card, path(QStringLiteral("card.gif"))).isOk());
    const QByteArray bytes = readAll(path(QStringLiteral("card.gif")));

    expectGifShape(bytes, 1200, 800);
    const GifDecoded decoded = decodeWithGiflib(bytes);
    ASSERT_EQ(decoded.error, 0);

    // The stored rows, de-interlaced, are exactly the dithered index block.
    IndexedPicture expected;
    ASSERT_TRUE(PaletteQuantizer().quantize(card, expected).isEmpty());
    EXPECT_EQ(decoded.indices, expected.indices);
    EXPECT_EQ(decoded.palette, std::vector<QRgb>(expected.palette.begin(), expected.palette.end()));

    // An independent decoder sees the same picture.
    QImage byQt(path(QStringLiteral("card.gif")));
    ASSERT_EQ(byQt.size(), QSize(1200, 800));
    byQt = byQt.convertToFormat(QImage::Format_RGB32);
    int mismatches = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1200; ++x)
            mismatches += byQt.pixel(x, y) != (expected.palette[expected.indices[y * 1200 + x]] | 0xFF000000);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ExportTest, GifOfFewColoursStillWritesAllTableEntries)
{
    // Row y is black up to x = y and white after it: every row differs, so a
    // row stored in another row's place shows.
    QImage card(40, 21, QImage::Format_RGB32);
    card.fill(Qt::white);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x <= y; ++x)
            card.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(exportPicture(ExportFormat::Gif, card, path(QStringLiteral("two.gif"))).isOk());
    const GifDecoded decoded = decodeWithGiflib(readAll(path(QStringLiteral("two.gif"))));
    ASSERT_EQ(decoded.error, 0);
    EXPECT_EQ(decoded.globalColors, 256);
    ASSERT_EQ(decoded.indices.size(), 40u * 21u);
    // Odd height: every interlace pass ends early; each row must land right.
    for (int y = 0; y < 21; ++y) {
        int black = 0;
        for (int x = 0; x < 40; ++x) {
            const QRgb colour = decoded.palette[decoded.indices[y * 40 + x]] & 0xFFFFFF;
            black += colour == 0;
            EXPECT_EQ(colour, x <= y ? 0x000000u : 0xFFFFFFu) << x << "," << y;
        }
        EXPECT_EQ(black, y + 1) << "row " << y;
    }
}

TEST(GifThreads, OneAndSeveralThreadsWriteTheSameBytes)
{
    // Several stripes and a short last one, coded in two segments.
    const int width = 300, height = 3 * PaletteQuantizer::kStripeRows + 77;
    ASSERT_GE(static_cast<size_t>(width) * height, GifWriter::kSegmentPixels);
    const QImage card = photoLikeCard(width, height);
    QByteArray single;
    for (const int threads : {1, 2, 3}) {
        IndexedPicture indexed;
        ASSERT_TRUE(PaletteQuantizer(PaletteQuantizer::kDefaultSpeed, threads).quantize(card, indexed).isEmpty());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(GifWriter::write(indexed, buffer, threads).isEmpty());
        if (threads == 1) {
            single = bytes;
            expectGifShape(bytes, width, height);
        }
        EXPECT_TRUE(bytes == single) << threads << " threads";
    }

    // Every row of every stripe is dithered from its own pixels: no row
    // stays unwritten or lands in another's place.
    const GifDecoded decoded = decodeWithGiflib(single);
    ASSERT_EQ(decoded.indices.size(), static_cast<size_t>(width) * height);
    const QImage rgb = card.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        double squares = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb want = rgb.pixel(x, y);
            const QRgb got = decoded.palette[decoded.indices[static_cast<size_t>(y) * width + x]];
            for (const int d : {qRed(want) - qRed(got), qGreen(want) - qGreen(got), qBlue(want) - qBlue(got)})
                squares += d * d;
        }
        ASSERT_LT(squares / (3.0 * width), 100.0) << "row " << y;
    }
}

// A device that takes a given number of bytes and then reports a full disk.
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 room)
        : m_room(room)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        if (length > m_room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_room -= length;
        return length;
    }

private:
    qint64 m_room;
};

TEST(GifWriter, AFailingWriteIsReportedWithTheDevicesReason)
{
    IndexedPicture indexed;
    ASSERT_TRUE(PaletteQuantizer().quantize(photoLikeCard(200, 100), indexed).isEmpty());
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    ASSERT_EQ(GifWriter::write(indexed, whole), QString());
    // The last room leaves out only the trailer, the file's last byte.
    for (const qint64 room : {qint64(0), qint64(10), qint64(800), qint64(2000), whole.size() - 1}) {
        FullDevice device(room);
        EXPECT_EQ(GifWriter::write(indexed, device), QStringLiteral("No space left on device")) << room;
    }
    FullDevice roomy(1 << 24);
    EXPECT_EQ(GifWriter::write(indexed, roomy), QString());
}

TEST(GifWriter, InterlacedRowOrderVisitsEachRowOnce)
{
    EXPECT_EQ(GifWriter::interlacedRowOrder(10), (std::vector<int>{0, 8, 4, 2, 6, 1, 3, 5, 7, 9}));
    EXPECT_EQ(GifWriter::interlacedRowOrder(1), std::vector<int>{0});
    EXPECT_EQ(GifWriter::interlacedRowOrder(3), (std::vector<int>{0, 2, 1}));
}

TEST_F(ExportTest, PicturesLargerThanTheFormatAllowsAreRefusedWithoutAFile)
{
    const struct
    {
        ExportFormat format;
        const char *name;
        QSize size;
        const char *why;
    } cases[] = {
        {ExportFormat::Gif, "wide.gif", QSize(65536, 1),
         "a GIF can be at most 65535 pixels wide and high, and the card is 65536 × 1 pixels"},
        {ExportFormat::Gif, "tall.gif", QSize(1, 65536),
         "a GIF can be at most 65535 pixels wide and high, and the card is 1 × 65536 pixels"},
        {ExportFormat::Jpeg, "wide.jpg", QSize(65501, 1),
         "a JPEG can be at most 65500 pixels wide and high, and the card is 65501 × 1 pixels"},
        {ExportFormat::Jpeg, "tall.jpg", QSize(1, 65501),
         "a JPEG can be at most 65500 pixels wide and high, and the card is 1 × 65501 pixels"},
    };
    for (const auto &c : cases) {
        const QString target = path(QString::fromLatin1(c.name));
        const Result result = exportPicture(c.format, QImage(c.size, QImage::Format_RGB32), target);
        EXPECT_EQ(
            result.message(),
            QStringLiteral("Could not save “%1”: %2.").arg(QString::fromLatin1(c.name), QString::fromUtf8(c.why)));
        EXPECT_FALSE(QFile::exists(target));
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ExportTest, FailedWritesLeaveNothingAndSayWhy)
{
    QFile regular(path(QStringLiteral("plain-file")));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    const QImage card = photoLikeCard(50, 40);
    const QString targets[] = {path(QStringLiteral("no-such-folder/card")), path(QStringLiteral("plain-file/card"))};
    for (const QString &base : targets) {
        for (const auto &[format, extension] :
             {std::pair{ExportFormat::Jpeg, ".jpg"}, std::pair{ExportFormat::Png, ".png"},
              std::pair{ExportFormat::Gif, ".gif"}}) {
            const QString target = base + QString::fromLatin1(extension);
            const Result result = exportPicture(format, card, target);
            EXPECT_FALSE(result.isOk()) << target.toStdString();
            EXPECT_TRUE(result.message().startsWith(QStringLiteral("Could not save “card")
                                                    + QString::fromLatin1(extension) + QStringLiteral("”: ")))
                << result.message().toStdString();
            EXPECT_GT(result.message().size(), 30);
            EXPECT_FALSE(QFile::exists(target));
        }
    }
    EXPECT_FALSE(exportPicture(ExportFormat::Png, QImage(), path(QStringLiteral("none.png"))).isOk());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("none.png"))));
}

TEST_F(ExportTest, FailedGifLeavesAnEarlierFileUnchanged)
{
    const QString target = path(QStringLiteral("kept.gif"));
    ASSERT_TRUE(exportPicture(ExportFormat::Gif, photoLikeCard(30, 20), target).isOk());
    const QByteArray before = readAll(target);
    EXPECT_FALSE(exportPicture(ExportFormat::Gif, QImage(70000, 1, QImage::Format_RGB32), target).isOk());
    EXPECT_EQ(readAll(target), before);
}

#if DORNVALE_FILE_SIZE_LIMIT
TEST_F(ExportTest, AWriteThatFailsPartWayLeavesTheOldFileByteForByte)
{
    const QImage card = photoLikeCard(600, 400);
    for (const auto &[format, name] :
         {std::pair{ExportFormat::Jpeg, "card.jpg"}, std::pair{ExportFormat::Png, "card.png"},
          std::pair{ExportFormat::Gif, "card.gif"}}) {
        const QString target = path(QString::fromLatin1(name));
        QByteArray old(64 * 1024, 'o');
        {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        Result result = Result::success();
        {
            // Room for a few KiB of the new file: the disk fills up part-way.
            const FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.isActive());
            // A Qt picture writer leaks a buffer of its own (in QtGui) when
            // a write fails part-way; that leak is Qt's, not the export's.
            DORNVALE_LEAKS_UNCHECKED_BEGIN;
            result = exportPicture(format, card, target);
            DORNVALE_LEAKS_UNCHECKED_END;
        }
        EXPECT_FALSE(result.isOk()) << name;
        EXPECT_TRUE(result.message().startsWith(QStringLiteral("Could not save “%1”: ").arg(QString::fromLatin1(name))))
            << result.message().toStdString();
        EXPECT_EQ(readAll(target), old) << name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(name)});
        QFile::remove(target);
    }
}
#endif

TEST_F(ExportTest, GifReadByImageMagick)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/identify")))
        GTEST_SKIP() << "ImageMagick is not installed";
    ASSERT_TRUE(exportPicture(ExportFormat::Gif, photoLikeCard(300, 200), path(QStringLiteral("im.gif"))).isOk());
    QProcess identify;
    identify.start(QStringLiteral("/usr/bin/identify"),
                   {QStringLiteral("-format"), QStringLiteral("%m %w %h %[colors] %[interlace]\n"),
                    path(QStringLiteral("im.gif"))});
    ASSERT_TRUE(identify.waitForFinished(30000));
    EXPECT_EQ(identify.exitCode(), 0) << identify.readAllStandardError().toStdString();
    const QString line = QString::fromUtf8(identify.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(line.startsWith(QStringLiteral("GIF 300 200 "))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral("GIF"))) << line.toStdString(); // GIF interlacing
}

TEST(ClipboardImage, CopiesAPictureAndIgnoresNone)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("report text"));
    copyImageToClipboard(QImage());
    EXPECT_EQ(clipboard->text(), QStringLiteral("report text"));

    QImage card(20, 10, QImage::Format_RGB32);
    card.fill(QColor(10, 20, 30));
    copyImageToClipboard(card);
    EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32), card);
}

TEST_F(ExportTest, JpegAndPngCarryTheResolutionOfTheCardsSize)
{
    // 1650 × 1050 pixels on 5.5 × 3.5 in: 300 dpi, 11811 dots per metre.
    QImage card = photoLikeCard(1650, 1050);
    setPrintResolution(card, CardSize::fromInches(5.5, 3.5));
    ASSERT_TRUE(exportPicture(ExportFormat::Jpeg, card, path(QStringLiteral("card.jpg"))).isOk());
    ASSERT_TRUE(exportPicture(ExportFormat::Png, card, path(QStringLiteral("card.png"))).isOk());

    // JFIF: "JFIF\0", version, units (1 = dots per inch), X and Y density.
    const QByteArray jpeg = readAll(path(QStringLiteral("card.jpg")));
    const qsizetype jfif = jpeg.indexOf(QByteArray("JFIF\0", 5));
    ASSERT_GT(jfif, 0);
    const auto *app0 = reinterpret_cast<const uchar *>(jpeg.constData() + jfif);
    EXPECT_EQ(app0[7], 1);
    EXPECT_EQ(qFromBigEndian<quint16>(app0 + 8), 300);
    EXPECT_EQ(qFromBigEndian<quint16>(app0 + 10), 300);

    // pHYs: dots per metre across and down, unit 1 (metre).
    const QByteArray png = readAll(path(QStringLiteral("card.png")));
    const qsizetype phys = png.indexOf("pHYs");
    ASSERT_GT(phys, 0);
    const auto *chunk = reinterpret_cast<const uchar *>(png.constData() + phys + 4);
    EXPECT_EQ(qFromBigEndian<quint32>(chunk), 11811u);
    EXPECT_EQ(qFromBigEndian<quint32>(chunk + 4), 11811u);
    EXPECT_EQ(chunk[8], 1);

    // A picture stretched to the card's shape has two resolutions.
    QImage wide = photoLikeCard(1650, 700);
    setPrintResolution(wide, CardSize::fromInches(5.5, 3.5));
    EXPECT_EQ(wide.dotsPerMeterX(), 11811);
    EXPECT_EQ(wide.dotsPerMeterY(), 7874);
}
