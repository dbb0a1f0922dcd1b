#include "core/JpegBands.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A photo-like background of a size that fills neither its last band nor its
// last column of blocks: smooth colour with fine noise.
QImage photo()
{
    QImage picture(203, 117, QImage::Format_RGB32);
    QRandomGenerator random(20);
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int noise = static_cast<int>(random.bounded(24));
            row[x] = qRgb((x + noise) % 256, (y * 2 + noise) % 256, (x + y + noise) % 256);
        }
    }
    return picture;
}

// The file decoded by libjpeg itself, as 32-bit pixels; null when it cannot.
QImage decodedByLibjpeg(const QByteArray &jpeg)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    QImage picture;
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
        info.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&info);
        picture =
            QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = picture.scanLine(static_cast<int>(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return picture;
}

double psnr(const QImage &a, const QImage &b)
{
    double squared = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int dr = qRed(p) - qRed(q), dg = qGreen(p) - qGreen(q), db = qBlue(p) - qBlue(q);
            squared += dr * dr + dg * dg + db * db;
        }
    }
    const double mse = squared / (3.0 * a.width() * a.height());
    return 10 * std::log10(255.0 * 255.0 / std::max(mse, 1e-9));
}

struct TouchCase
{
    const char *name;
    std::vector<QRect> drawn; // what the card draws over the background, in pixels
    int bandsTouched;
};

void PrintTo(const TouchCase &c, std::ostream *os)
{
    *os << c.name;
}

class JpegBandsCards : public ::testing::TestWithParam<TouchCase>
{ };

// Bands are 16 rows: the photo's 117 rows make 7 full bands and one of 5.
INSTANTIATE_TEST_SUITE_P(
    Table, JpegBandsCards,
    ::testing::Values(TouchCase{"Nothing", {}, 0}, TouchCase{"TopLeftCorner", {QRect(0, 0, 9, 3)}, 1},
                      TouchCase{"LastRowRightEdge", {QRect(190, 116, 13, 1)}, 1},
                      TouchCase{"LastBandOnly", {QRect(40, 112, 50, 5)}, 1},
                      TouchCase{"EndsOnABandBoundary", {QRect(60, 20, 30, 12)}, 1},
                      TouchCase{"AcrossABandBoundary", {QRect(60, 15, 30, 2)}, 2},
                      TouchCase{"OneRowAfterTheBoundary", {QRect(0, 32, 203, 1)}, 1},
                      TouchCase{"FirstAndLastBands", {QRect(0, 0, 203, 2), QRect(0, 115, 203, 2)}, 2},
                      TouchCase{"EveryBand", {QRect(100, 0, 1, 117)}, 8}),
    [](const ::testing::TestParamInfo<TouchCase> &info) { return std::string(info.param.name); });

TEST_P(JpegBandsCards, CardsAreTheWholeEncodingByteForByte)
{
    const QImage background = photo();
    const JpegBands bands(background, 100);
    ASSERT_TRUE(bands.isValid());
    ASSERT_EQ(bands.bandCount(), 8);

    QImage card = background.copy();
    {
        // Saturated colours and text, as a card's texts draw them.
        QPainter painter(&card);
        for (const QRect &drawn : GetParam().drawn) {
            painter.fillRect(drawn, QColor(255, 0, 0));
            painter.setPen(QColor(0, 0, 255));
            painter.drawText(drawn, Qt::AlignLeft, QStringLiteral("DL1XYZ"));
        }
    }
    int touched = -1;
    const QByteArray assembled = bands.encodeCard(card, &touched);
    EXPECT_EQ(touched, GetParam().bandsTouched);
    const QByteArray whole = JpegBands::encode(card, 100);
    ASSERT_FALSE(whole.isEmpty());
    EXPECT_TRUE(assembled == whole) << assembled.size() << " bytes against " << whole.size();

    const QImage decoded = decodedByLibjpeg(assembled);
    ASSERT_EQ(decoded.size(), card.size());
    EXPECT_GT(psnr(decoded, card), 40.0);

    // Told the rows in which the card may differ, exactly or generously, it
    // gives the same bytes.
    QList<std::pair<int, int>> exact;
    for (int y = 0; y < card.height(); ++y) {
        if (card.scanLine(y) == nullptr
            || std::memcmp(card.constScanLine(y), background.constScanLine(y), static_cast<size_t>(card.bytesPerLine()))
                == 0)
            continue;
        if (!exact.isEmpty() && exact.last().second == y)
            exact.last().second = y + 1;
        else
            exact.append({y, y + 1});
    }
    QList<std::pair<int, int>> generous;
    for (const auto &[top, bottom] : exact)
        generous.append({top - 20, bottom + 20});
    int touchedExactly = -1;
    EXPECT_TRUE(bands.encodeCard(card, exact, &touchedExactly) == whole);
    EXPECT_EQ(touchedExactly, GetParam().bandsTouched);
    EXPECT_TRUE(bands.encodeCard(card, generous) == whole);
}

TEST(JpegBands, RowsOutsideTheChangedOnesAreTheBackgrounds)
{
    const QImage background = photo();
    const JpegBands bands(background, 100);
    QImage card = background.copy();
    card.setPixel(5, 40, qRgb(255, 0, 0)); // in the third band, which the caller leaves out
    int touched = -1;
    EXPECT_TRUE(bands.encodeCard(card, {{0, 20}}, &touched) == JpegBands::encode(background, 100));
    EXPECT_EQ(touched, 0); // the first two bands were compared and found the same
}

TEST(JpegBands, ACardOfAnotherSizeIsEncodedWhole)
{
    const JpegBands bands(photo(), 100);
    const QImage other = photo().copy(0, 0, 100, 50);
    int touched = -1;
    EXPECT_EQ(bands.encodeCard(other, &touched), JpegBands::encode(other, 100));
    EXPECT_EQ(touched, 1 + (50 - 1) / JpegBands::kBandRows);
    EXPECT_EQ(decodedByLibjpeg(bands.encodeCard(other)).size(), other.size());
}

TEST(JpegBands, RefusesWhatAJpegCannotHold)
{
    EXPECT_TRUE(JpegBands::encode(QImage(), 100).isEmpty());
    EXPECT_TRUE(JpegBands::encode(QImage(65501, 1, QImage::Format_RGB32), 100).isEmpty());
    EXPECT_FALSE(JpegBands(QImage(), 100).isValid());
}

TEST(JpegBands, WritesTheResolutionIntoTheJfifHeader)
{
    QImage card = photo();
    card.setDotsPerMeterX(11811); // 300 dpi
    card.setDotsPerMeterY(7874); // 200 dpi
    QByteArray jpeg = JpegBands::encode(card, 100);
    ASSERT_TRUE(JpegBands::setResolution(jpeg, card));
    const auto *bytes = reinterpret_cast<const uchar *>(jpeg.constData());
    EXPECT_EQ(bytes[13], 1);
    EXPECT_EQ((bytes[14] << 8) | bytes[15], 300);
    EXPECT_EQ((bytes[16] << 8) | bytes[17], 200);
    QByteArray notJpeg("not a JPEG file at all");
    EXPECT_FALSE(JpegBands::setResolution(notJpeg, card));
}

} // namespace
