#include "render/FloydSteinbergDitherer.h"
#include "render/PaletteQuantizer.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int bruteForceNearest(const std::vector<QRgb> &palette, int r, int g, int b)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int dr = r - qRed(palette[i]);
        const int dg = g - qGreen(palette[i]);
        const int db = b - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace

TEST(FloydSteinbergDitherer, NearestMatchesAFullSearch)
{
    QRandomGenerator random(1234);
    std::vector<std::vector<QRgb>> palettes;
    std::vector<QRgb> full;
    for (int i = 0; i < 256; ++i)
        full.push_back(random.generate() | 0xFF000000);
    palettes.push_back(full);
    palettes.push_back({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    palettes.push_back({qRgb(10, 10, 10)});
    // Clustered entries: many near each other, few far away.
    std::vector<QRgb> clustered;
    for (int i = 0; i < 250; ++i)
        clustered.push_back(qRgb(100 + i % 7, 120 + i % 11, 90 + i % 5));
    for (const QRgb far : {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 255), qRgb(255, 255, 255)})
        clustered.push_back(far);
    palettes.push_back(clustered);

    for (const std::vector<QRgb> &palette : palettes) {
        FloydSteinbergDitherer ditherer(palette.data(), static_cast<int>(palette.size()));
        for (int n = 0; n < 20000; ++n) {
            const int r = random.bounded(256), g = random.bounded(256), b = random.bounded(256);
            const int expected = bruteForceNearest(palette, r, g, b);
            const int actual = ditherer.nearest(r, g, b);
            // Ties may pick either entry; the distance must be the least.
            const auto distance = [&](int i) {
                return (r - qRed(palette[i])) * (r - qRed(palette[i]))
                    + (g - qGreen(palette[i])) * (g - qGreen(palette[i]))
                    + (b - qBlue(palette[i])) * (b - qBlue(palette[i]));
            };
            ASSERT_EQ(distance(actual), distance(expected)) << palette.size() << " " << r << "," << g << "," << b;
        }
    }
}

TEST(FloydSteinbergDitherer, SpreadsTheErrorSoTheMeanIsKept)
{
    const QRgb blackWhite[] = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    for (const int grey : {64, 128, 200}) {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(QColor(grey, grey, grey));
        std::vector<uchar> indices(64 * 64);
        FloydSteinbergDitherer(blackWhite, 2).dither(picture, indices.data());
        double sum = 0;
        for (const uchar index : indices)
            sum += index ? 255 : 0;
        EXPECT_NEAR(sum / indices.size(), grey, 2.0) << grey;
    }
    // The first pixels of mid grey alternate, as the error crosses over.
    QImage row(4, 1, QImage::Format_RGB32);
    row.fill(QColor(128, 128, 128));
    uchar indices[4];
    FloydSteinbergDitherer(blackWhite, 2).dither(row, indices);
    EXPECT_EQ(std::vector<uchar>(indices, indices + 4), (std::vector<uchar>{1, 0, 1, 0}));
}

TEST(FloydSteinbergDitherer, HandWorkedThreeByTwoPicture)
{
    // Grey pictures on black and white: one channel tells it all. Errors are
    // summed in sixteenths and rounded where they are used.
    //   row 0: 32      -> black, error 32:  right 224, below 160, below right 32
    //          32+14   -> black, error 46:  right 322, below left 138, below 230, below right 46
    //          64+20   -> black, error 84:  below left 252, below 420
    //   row 1: 64+19   -> black (298/16), error 83: right 581
    //          64+68   -> white (1095/16 = 132), error -123: right -861
    //          160-25  -> white (-395/16 = 135)
    // With the 3/16 and 5/16 weights swapped, or the 7/16 and 5/16, or the
    // 1/16 and 3/16, other indices come out.
    const QRgb blackWhite[] = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    QImage picture(3, 2, QImage::Format_RGB32);
    const int grey[2][3] = {{32, 32, 64}, {64, 64, 160}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, qRgb(grey[y][x], grey[y][x], grey[y][x]));
    uchar indices[6];
    FloydSteinbergDitherer(blackWhite, 2).dither(picture, indices);
    EXPECT_EQ(std::vector<uchar>(indices, indices + 6), (std::vector<uchar>{0, 0, 0, 0, 1, 1}));
}

TEST(FloydSteinbergDitherer, TemperedDiffusionStillDithersBetweenNearEntries)
{
    // A grey ramp over a palette of 16 evenly spaced greys: nearest colour
    // alone would be up to 7 off in a band of four columns; dithering keeps
    // each band's mean. The tempered diffusion keeps it too, where the
    // entries are near.
    QImage ramp(256, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            ramp.setPixel(x, y, qRgb(x, x, x));
    std::vector<QRgb> greys;
    for (int i = 0; i < 16; ++i)
        greys.push_back(qRgb(17 * i, 17 * i, 17 * i));
    for (const FloydSteinbergDitherer::Diffusion diffusion :
         {FloydSteinbergDitherer::kClassic, FloydSteinbergDitherer::kTempered}) {
        std::vector<uchar> indices(256 * 64);
        FloydSteinbergDitherer(greys.data(), 16, diffusion).dither(ramp, indices.data());
        for (int band = 0; band < 256; band += 4) {
            double sum = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = band; x < band + 4; ++x)
                    sum += qRed(greys[indices[y * 256 + x]]);
            EXPECT_NEAR(sum / 256, band + 1.5, 2.0) << "band " << band << ", kept " << diffusion.keptSixteenths;
        }
    }
}

TEST(FloydSteinbergDitherer, TemperedDiffusionCapsTheErrorAPixelTakesOn)
{
    // Dark grey between black and white: the classic diffusion mixes in
    // white pixels; the tempered one never moves a pixel more than its limit,
    // so no white pixel bursts out of the dark area.
    const QRgb blackWhite[] = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    QImage dark(64, 64, QImage::Format_RGB32);
    dark.fill(QColor(64, 64, 64));
    std::vector<uchar> classic(64 * 64), tempered(64 * 64);
    FloydSteinbergDitherer(blackWhite, 2).dither(dark, classic.data());
    FloydSteinbergDitherer(blackWhite, 2, FloydSteinbergDitherer::kTempered).dither(dark, tempered.data());
    EXPECT_GT(std::count(classic.begin(), classic.end(), 1), 64 * 64 / 8);
    EXPECT_EQ(std::count(tempered.begin(), tempered.end(), 1), 0);
}

TEST(FloydSteinbergDitherer, DitherRowsStartsItsDiffusionLeadRowsHigher)
{
    // A stripe is dithered as if the picture began leadRows above it (no
    // higher than the top); only the stripe's own rows are written.
    QImage picture(40, 30, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            picture.setPixel(x, y, random.generate() | 0xFF000000);
    const QRgb palette[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255)};
    FloydSteinbergDitherer ditherer(palette, 4, FloydSteinbergDitherer::kTempered);
    std::vector<uchar> whole(40 * 30);
    ditherer.dither(picture, whole.data());

    std::vector<uchar> upper(40 * 30, 0xEE);
    ditherer.ditherRows(picture, 0, 20, 8, upper.data());
    EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + 40 * 20, upper.begin()));
    EXPECT_EQ(std::count(upper.begin() + 40 * 20, upper.end(), 0xEE), 40 * 10);

    std::vector<uchar> fromRow12(40 * 18);
    ditherer.dither(picture.copy(0, 12, 40, 18), fromRow12.data());
    std::vector<uchar> lower(40 * 30, 0xEE);
    ditherer.ditherRows(picture, 20, 30, 8, lower.data());
    EXPECT_TRUE(std::equal(fromRow12.begin() + 40 * 8, fromRow12.end(), lower.begin() + 40 * 20));
    EXPECT_EQ(std::count(lower.begin(), lower.begin() + 40 * 20, 0xEE), 40 * 20);
}

TEST(PaletteQuantizer, PictureOfFewColoursIsKeptExactly)
{
    // Small pictures use every pixel; large ones a sample of them.
    for (const QSize size : {QSize(90, 60), QSize(1500, 1000)}) {
        QImage picture(size, QImage::Format_RGB32);
        QPainter painter(&picture);
        const QColor colors[] = {QColor(200, 30, 30), QColor(30, 200, 30), QColor(30, 30, 200), QColor(250, 250, 250),
                                 QColor(5, 5, 5)};
        for (int i = 0; i < 5; ++i)
            painter.fillRect(QRect(i * size.width() / 5, 0, size.width() / 5 + 1, size.height()), colors[i]);
        painter.end();

        IndexedPicture indexed;
        ASSERT_TRUE(PaletteQuantizer().quantize(picture, indexed).isEmpty());
        EXPECT_EQ(indexed.width, size.width());
        EXPECT_EQ(indexed.height, size.height());
        EXPECT_GE(indexed.colorsChosen, 5);
        EXPECT_LE(indexed.colorsChosen, 256);
        int wrong = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                wrong += (indexed.palette[indexed.indices[y * size.width() + x]] | 0xFF000000) != picture.pixel(x, y);
        EXPECT_EQ(wrong, 0) << size.width();
        // Entries beyond those chosen are padding.
        for (int i = indexed.colorsChosen; i < 256; ++i)
            EXPECT_EQ(indexed.palette[i], qRgb(0, 0, 0));
    }
}

TEST(PaletteQuantizer, TransparentPixelsCountAsWhite)
{
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    IndexedPicture indexed;
    ASSERT_TRUE(PaletteQuantizer().quantize(picture, indexed).isEmpty());
    EXPECT_EQ(indexed.palette[indexed.indices[0]] & 0xFFFFFF, 0xFFFFFFu);
}
