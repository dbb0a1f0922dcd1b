/*
 * Tests JpegBands, which encodes a background once and then builds the file for a card drawn over
 * it. Each card file must equal the whole-image encoding byte for byte. The file is assembled by
 * bands of rows, optionally split into pieces of whole 8-pixel blocks. Each card case compares
 * encodeCard, its row-range overload and encodeCardWithin against JpegBands::encode, and checks
 * the reported count of bands touched. It also checks that libjpeg decodes the result close to the
 * card. Further tests cover how a layout is chosen from the width, cards of another size, images a
 * JPEG cannot hold, and the JFIF density fields.
 */
#include "core/JpegBands.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

namespace {

// A photo-like background of a size that fills neither its last band nor its
// last column of blocks: smooth colour with fine noise.
QImage photo()
{
    // 203 px is 25 full blocks plus 3 pixels, so 26 block columns. 117 rows are 7 bands of 16 plus
    // one of 5.
    QImage picture(203, 117, QImage::Format_RGB32);
    // A fixed seed gives the same pixels on every run, so band counts and failures are
    // reproducible.
    QRandomGenerator random(20);
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Noise from 0 to 23 is added to all three channels, so no block is flat. The modulo
            // keeps each channel within 0–255.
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
    // If the header is not accepted, picture stays null, and the callers' size assertions then
    // fail.
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
        // Asks libjpeg for BGRX output, which on little-endian hosts has the byte layout of
        // Format_RGB32, so scanlines are written straight into the image rows.
        info.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&info);
        picture =
            QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
        // Each jpeg_read_scanlines call fills the row at output_scanline and advances it by one.
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = picture.scanLine(static_cast<int>(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    // Runs on both paths, so the decompressor is released whether or not a header was read.
    jpeg_destroy_decompress(&info);
    return picture;
}

// Gives the peak signal-to-noise ratio over R, G and B. b must be at least as large as a; callers
// assert equal sizes first.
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
    // Divides by three samples per pixel to get the mean squared error per channel.
    const double mse = squared / (3.0 * a.width() * a.height());
    // The 1e-9 floor keeps identical images finite: 10·log10(65025 / 1e-9) is about 138 dB.
    return 10 * std::log10(255.0 * 255.0 / std::max(mse, 1e-9));
}

// In kAreas, bandsTouched is left at 0, because the layout test works out the count per layout
// from the rects.
struct TouchCase
{
    const char *name;
    std::vector<QRect> drawn; // what the card draws over the background, in pixels
    // Counts 16-row bands of the default layout that any drawn rect meets.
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

// For example, AcrossABandBoundary covers rows 15–16, which meet band 0 (rows 0–15) and band 1
// (rows 16–31), giving 2. EndsOnABandBoundary covers rows 20–31, which lie inside band 1 alone.
TEST_P(JpegBandsCards, CardsAreTheWholeEncodingByteForByte)
{
    const QImage background = photo();
    const JpegBands bands(background, 100);
    ASSERT_TRUE(bands.isValid());
    // 117 rows in 16-row bands round up to 8.
    ASSERT_EQ(bands.bandCount(), 8);

    // The card is a copy, so the background stays intact for the row comparison below.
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
    // Presetting to -1 makes a call that never writes the count fail the expectation.
    int touched = -1;
    const QByteArray assembled = bands.encodeCard(card, &touched);
    EXPECT_EQ(touched, GetParam().bandsTouched);
    const QByteArray whole = JpegBands::encode(card, 100);
    ASSERT_FALSE(whole.isEmpty());
    // Comparing with operator== rather than EXPECT_EQ prints only the two sizes on failure, not
    // both files.
    EXPECT_TRUE(assembled == whole) << assembled.size() << " bytes against " << whole.size();

    const QImage decoded = decodedByLibjpeg(assembled);
    ASSERT_EQ(decoded.size(), card.size());
    // Above 40 dB, the assembled bytes decode to something close to the card, not merely to the
    // same bytes as the whole encoding.
    EXPECT_GT(psnr(decoded, card), 40.0);

    // Told the rows in which the card may differ, exactly or generously, it
    // gives the same bytes.
    QList<std::pair<int, int>> exact;
    for (int y = 0; y < card.height(); ++y) {
        // Rows identical to the background byte for byte are skipped.
        if (card.scanLine(y) == nullptr
            || std::memcmp(card.constScanLine(y), background.constScanLine(y), static_cast<size_t>(card.bytesPerLine()))
                == 0)
            continue;
        // A changed row right after the current run extends it, so changed rows 15 and 16 become
        // the half-open range {15, 17}.
        if (!exact.isEmpty() && exact.last().second == y)
            exact.last().second = y + 1;
        else
            exact.append({y, y + 1});
    }
    QList<std::pair<int, int>> generous;
    // Each run is widened by 20 rows each way, reaching past the card's top and bottom. The output
    // must still equal the whole encoding; touched is not checked here, since the wider ranges
    // take in more bands.
    for (const auto &[top, bottom] : exact)
        generous.append({top - 20, bottom + 20});
    int touchedExactly = -1;
    EXPECT_TRUE(bands.encodeCard(card, exact, &touchedExactly) == whole);
    EXPECT_EQ(touchedExactly, GetParam().bandsTouched);
    EXPECT_TRUE(bands.encodeCard(card, generous) == whole);
}

// Draws what the card tests draw, a red fill with blue text inside each rect, on a copy of the
// background.
QImage drawnOver(const QImage &background, const std::vector<QRect> &drawn)
{
    QImage card = background.copy();
    QPainter painter(&card);
    for (const QRect &area : drawn) {
        painter.fillRect(area, QColor(255, 0, 0));
        painter.setPen(QColor(0, 0, 255));
        painter.drawText(area, Qt::AlignLeft, QStringLiteral("DL1XYZ"));
    }
    return card;
}

// Layout is {bandRows, pieceBlocks}, where pieceBlocks 0 means each band is whole rows.
struct LayoutCase
{
    const char *name;
    JpegBands::Layout layout;
    // The expected count is 1 for whole rows, else 26 blocks divided by pieceBlocks: 13 gives 2
    // and 2 gives 13.
    int pieces; // per band
};

void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

// The photo is 26 blocks across: 2 pieces of 13 blocks (the second 99
// pixels wide, its last block partly outside), or 13 pieces of 2.
const LayoutCase kLayouts[] = {
    {"Rows16", {16, 0}, 1},    {"Rows8", {8, 0}, 1},           {"Rows24", {24, 0}, 1},
    {"TwoPieces", {8, 13}, 2}, {"ThirteenPieces", {8, 2}, 13},
};

// Pieces touched, by the rows and columns they cover.
const TouchCase kAreas[] = {
    {"Nothing", {}, 0},
    {"TopLeftCorner", {QRect(0, 0, 9, 3)}, 0},
    {"LastRowRightEdge", {QRect(190, 116, 13, 1)}, 0},
    {"FirstBandsWholeWidth", {QRect(0, 0, 203, 20)}, 0},
    {"LastBandsWholeWidth", {QRect(0, 90, 203, 27)}, 0},
    {"EveryBandOneColumn", {QRect(100, 0, 1, 117)}, 0},
    {"EveryPiece", {QRect(0, 0, 203, 117)}, 0},
    {"RunsOneBandApart", {QRect(10, 0, 50, 24), QRect(120, 48, 50, 30)}, 0},
    {"TwoAreasSideBySide", {QRect(0, 30, 20, 40), QRect(180, 30, 23, 40)}, 0},
    {"OnePieceOnly", {QRect(105, 41, 10, 6)}, 0},
    {"LinesBesideATallArea", {QRect(5, 10, 60, 12), QRect(5, 40, 80, 10), QRect(120, 5, 60, 90)}, 0},
    {"Staircase", {QRect(0, 0, 40, 20), QRect(30, 20, 40, 20), QRect(60, 40, 40, 20), QRect(90, 60, 40, 20)}, 0},
    {"TallAndShortColumnsOnePieceApart", {QRect(0, 0, 30, 100), QRect(48, 20, 30, 60)}, 0},
    {"WideOverNarrow", {QRect(0, 0, 203, 30), QRect(90, 30, 20, 50), QRect(0, 80, 150, 10)}, 0},
};

// Runs every layout against every area case, 5 × 14 = 70 tests.
class JpegBandsLayouts : public ::testing::TestWithParam<std::tuple<LayoutCase, TouchCase>>
{ };

INSTANTIATE_TEST_SUITE_P(Table, JpegBandsLayouts,
                         ::testing::Combine(::testing::ValuesIn(kLayouts), ::testing::ValuesIn(kAreas)),
                         [](const ::testing::TestParamInfo<std::tuple<LayoutCase, TouchCase>> &info) {
                             // Names each test by layout and area, for example
                             // "TwoPieces_Staircase".
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST_P(JpegBandsLayouts, CardsAreTheWholeEncodingByteForByte)
{
    const auto &[layoutCase, touch] = GetParam();
    const QImage background = photo();
    const JpegBands bands(background, 100, layoutCase.layout);
    ASSERT_TRUE(bands.isValid());
    ASSERT_EQ(bands.layout(), layoutCase.layout);
    ASSERT_EQ(bands.piecesPerBand(), layoutCase.pieces);
    const int bandRows = layoutCase.layout.bandRows;
    // Rounds the band count up: 117 rows give 15 bands of 8 rows or 5 bands of 24.
    ASSERT_EQ(bands.bandCount(), (117 + bandRows - 1) / bandRows);

    const QImage card = drawnOver(background, touch.drawn);
    const QByteArray whole = JpegBands::encode(card, 100, layoutCase.layout);
    ASSERT_FALSE(whole.isEmpty());
    QList<std::pair<int, int>> changedRows;
    int bandsDrawnOn = 0;
    // Counts bands that meet any rect, in rows, even in piece layouts. For example, with 24-row
    // bands, Staircase's rects at rows 0–19, 20–39, 40–59 and 60–79 meet bands 0 to 3, giving 4. A
    // band rect reaching past row 116 does not change the count.
    for (int band = 0; band < bands.bandCount(); ++band) {
        const QRect rows(0, band * bandRows, 203, bandRows);
        bandsDrawnOn += std::any_of(touch.drawn.begin(), touch.drawn.end(),
                                    [&](const QRect &drawn) { return drawn.intersects(rows); });
    }
    // bottom() is top + height − 1, so adding 1 gives the half-open end row.
    for (const QRect &drawn : touch.drawn)
        changedRows.append({drawn.top(), drawn.bottom() + 1});

    int touched = -1;
    const QByteArray assembled = bands.encodeCard(card, &touched);
    EXPECT_EQ(touched, bandsDrawnOn);
    EXPECT_TRUE(assembled == whole) << assembled.size() << " bytes against " << whole.size();
    // Each call overwrites touched, so one variable serves all three checks.
    const QByteArray givenRows = bands.encodeCard(card, changedRows, &touched);
    EXPECT_EQ(touched, bandsDrawnOn);
    EXPECT_TRUE(givenRows == whole) << givenRows.size() << " bytes against " << whole.size();
    // encodeCardWithin is given the drawn rects themselves, not just their rows.
    const QByteArray givenAreas =
        bands.encodeCardWithin(card, QList<QRect>(touch.drawn.begin(), touch.drawn.end()), &touched);
    EXPECT_EQ(touched, bandsDrawnOn);
    EXPECT_TRUE(givenAreas == whole) << givenAreas.size() << " bytes against " << whole.size();

    const QImage decoded = decodedByLibjpeg(assembled);
    ASSERT_EQ(decoded.size(), card.size());
    EXPECT_GT(psnr(decoded, card), 40.0);
}

// Rows outside the ranges given are not compared, even where the card differs. Here the drawing at
// rows 112–115 is left out of the output.
TEST(JpegBands, ComparesOnlyTheRowsSaidToHaveChanged)
{
    const QImage background = photo();
    // One band at the top and one at the bottom, whatever the layout.
    const QImage card = drawnOver(background, {QRect(0, 0, 203, 4), QRect(0, 112, 203, 4)});
    for (const LayoutCase &layoutCase : kLayouts) {
        SCOPED_TRACE(layoutCase.name);
        const JpegBands bands(background, 100, layoutCase.layout);
        int touched = -1;
        // Nothing said to have changed: the background's own file.
        EXPECT_EQ(bands.encodeCard(card, {}, &touched), JpegBands::encode(background, 100, layoutCase.layout));
        EXPECT_EQ(touched, 0);
        // Only the top said to have changed, and ranges outside the card.
        const QByteArray topOnly = bands.encodeCard(card, {{-50, 4}, {117, 400}, {60, 60}, {9, 2}}, &touched);
        EXPECT_EQ(touched, 1);
        EXPECT_EQ(topOnly, JpegBands::encode(drawnOver(background, {QRect(0, 0, 203, 4)}), 100, layoutCase.layout));
        // Overlapping ranges count their bands once.
        bands.encodeCard(card, {{0, 117}, {0, 5}, {100, 117}}, &touched);
        EXPECT_EQ(touched, 2);
    }
}

// Layout {8, 2} makes 13 pieces of 16 px. The left spot, at columns 2–7, lies in piece 0; the
// right spot, at columns 195–200, lies in piece 12. Both spots are in band 6 (rows 48–55).
TEST(JpegBands, ComparesOnlyThePiecesThatTheAreasSaidToHaveChangedMeet)
{
    // Two spots, in the first and the last piece of the middle band.
    const QImage background = photo();
    const QRect left(2, 50, 6, 4);
    const QRect right(195, 50, 6, 4);
    const QImage card = drawnOver(background, {left, right});
    const JpegBands::Layout layout{8, 2};
    const JpegBands bands(background, 100, layout);
    int touched = -1;
    EXPECT_EQ(bands.encodeCardWithin(card, {}, &touched), JpegBands::encode(background, 100, layout));
    EXPECT_EQ(touched, 0);
    // Only the left spot said to have changed, with areas outside the card
    // and turned inside out.
    const QByteArray leftOnly = bands.encodeCardWithin(
        card, {left, QRect(-40, -40, 30, 30), QRect(100, 200, 5, 5), QRect(9, 9, -5, -5)}, &touched);
    EXPECT_EQ(touched, 1);
    EXPECT_EQ(leftOnly, JpegBands::encode(drawnOver(background, {left}), 100, layout));
    // The whole band said to have changed: both spots.
    EXPECT_EQ(bands.encodeCardWithin(card, {QRect(0, 48, 203, 8)}, &touched), JpegBands::encode(card, 100, layout));
    EXPECT_EQ(touched, 1);
}

// One JpegBands serves all the cards in turn, so a piece kept from an earlier card must never
// stand in for pixels that differ.
TEST(JpegBands, CardsThatRepeatPiecesOfEarlierCardsAreStillTheWholeEncoding)
{
    // Cards as a batch makes them: the same texts again and again, the
    // same one with a pixel changed, and one in a new place; pieces seen
    // before are copied, and must be the ones of exactly these pixels.
    const QImage background = photo();
    for (const LayoutCase &layoutCase : kLayouts) {
        SCOPED_TRACE(layoutCase.name);
        const JpegBands bands(background, 100, layoutCase.layout);
        const QImage text = drawnOver(background, {QRect(10, 20, 120, 30)});
        QImage touchedUp = text;
        touchedUp.setPixel(60, 35, qRgb(0, 255, 0));
        const QImage moved = drawnOver(background, {QRect(40, 60, 120, 30)});
        const QImage both = drawnOver(background, {QRect(10, 20, 120, 30), QRect(40, 60, 120, 30)});
        // The one-pixel edit follows three plain text cards and precedes another, so a piece kept
        // from the plain text must not be reused for it.
        for (const QImage *card : std::initializer_list<const QImage *>{&text, &text, &text, &touchedUp, &text, &moved,
                                                                        &moved, &both, &touchedUp})
            EXPECT_TRUE(bands.encodeCard(*card) == JpegBands::encode(*card, 100, layoutCase.layout));
    }
}

// Shows how a requested layout is normalised for a given width.
TEST(JpegBands, LayoutsFitTheWidth)
{
    struct Case
    {
        int width;
        JpegBands::Layout asked;
        JpegBands::Layout made;
    };
    // At width 64000, that is 8000 blocks, 64 rows are 8 block rows: 64,000 MCUs. 72 rows would be
    // 72,000, so the default is used.
    const Case cases[] = {
        {203, {8, 13}, {8, 13}},   {203, {8, 5}, {16, 0}}, // 5 does not divide 26 blocks
        {203, {16, 13}, {16, 0}}, // pieces are one block row tall
        {203, {8, 26}, {8, 0}}, // one piece: whole rows
        {203, {12, 0}, {16, 0}}, // bands are whole blocks
        {203, {0, 0}, {16, 0}},    {64000, {64, 0}, {64, 0}}, // 8000 × 8 MCUs per interval
        {64000, {72, 0}, {16, 0}}, // 72,000 MCUs: more than an interval holds
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        // Only the width and the requested layout matter here, so one block row of flat grey
        // suffices.
        QImage picture(c.width, 8, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        EXPECT_EQ(JpegBands(picture, 50, c.asked).layout(), c.made);
    }
}

// forWidth gives either whole rows of kBandRows, or 8-row bands cut into at least two pieces whose
// block count divides the width's. For example, 3601 px is 451 blocks, which is 11 × 41.
TEST(JpegBands, PicksPiecesThatDivideTheWidth)
{
    for (const int width : {203, 1016, 1200, 3600, 3601, 7200, 4096, 65500}) {
        SCOPED_TRACE(width);
        const int blocks = (width + 7) / 8;
        const JpegBands::Layout layout = JpegBands::Layout::forWidth(width);
        if (layout.pieceBlocks == 0) {
            EXPECT_EQ(layout.bandRows, JpegBands::kBandRows);
        } else {
            EXPECT_EQ(layout.bandRows, 8);
            EXPECT_EQ(blocks % layout.pieceBlocks, 0);
            EXPECT_GE(blocks / layout.pieceBlocks, 2);
        }
    }
    // 127 blocks has no divisor but itself: whole rows.
    EXPECT_EQ(JpegBands::Layout::forWidth(127 * 8), (JpegBands::Layout{JpegBands::kBandRows, 0}));
}

// A card whose size differs from the 203 × 117 background is encoded whole. For the 100 × 50 card,
// touched counts every band, 1 + 49 / 16 = 4.
TEST(JpegBands, ACardOfAnotherSizeIsEncodedWhole)
{
    const JpegBands bands(photo(), 100);
    const QImage other = photo().copy(0, 0, 100, 50);
    int touched = -1;
    EXPECT_EQ(bands.encodeCard(other, &touched), JpegBands::encode(other, 100));
    EXPECT_EQ(touched, 1 + (50 - 1) / JpegBands::kBandRows);
    EXPECT_EQ(decodedByLibjpeg(bands.encodeCard(other)).size(), other.size());

    // A card wide enough for pieces, over a background in whole rows.
    QImage wide(3600, 20, QImage::Format_RGB32);
    wide.fill(QColor(10, 120, 200));
    ASSERT_GT(JpegBands::Layout::forWidth(wide.width()).pieceBlocks, 0);
    EXPECT_EQ(bands.encodeCard(wide), JpegBands::encode(wide, 100));
    // Even over a {8, 13} background, the wide card matches the default {16, 0} encoding, not the
    // background's layout or the pieced layout forWidth would choose.
    EXPECT_EQ(JpegBands(photo(), 100, {8, 13}).encodeCard(wide), JpegBands::encode(wide, 100, {16, 0}));
}

TEST(JpegBands, RefusesWhatAJpegCannotHold)
{
    EXPECT_TRUE(JpegBands::encode(QImage(), 100).isEmpty());
    // 65501 is one pixel wider than the 65500 limit libjpeg allows, so the result is empty.
    EXPECT_TRUE(JpegBands::encode(QImage(65501, 1, QImage::Format_RGB32), 100).isEmpty());
    EXPECT_FALSE(JpegBands(QImage(), 100).isValid());
}

TEST(JpegBands, WritesTheResolutionIntoTheJfifHeader)
{
    QImage card = photo();
    // 11811 dots per metre × 0.0254 is 299.999, which is expected as 300 dpi; 7874 gives 199.999,
    // expected as 200.
    card.setDotsPerMeterX(11811); // 300 dpi
    card.setDotsPerMeterY(7874); // 200 dpi
    QByteArray jpeg = JpegBands::encode(card, 100);
    ASSERT_TRUE(JpegBands::setResolution(jpeg, card));
    const auto *bytes = reinterpret_cast<const uchar *>(jpeg.constData());
    // In a JFIF file, byte 13 holds the density units (1 means dots per inch), and bytes 14–15 and
    // 16–17 hold the big-endian X and Y densities.
    EXPECT_EQ(bytes[13], 1);
    EXPECT_EQ((bytes[14] << 8) | bytes[15], 300);
    EXPECT_EQ((bytes[16] << 8) | bytes[17], 200);
    QByteArray notJpeg("not a JPEG file at all");
    // Bytes that are not a JPEG make setResolution return false.
    EXPECT_FALSE(JpegBands::setResolution(notJpeg, card));
}

} // namespace
