// Large texts copied from glyphs filled once must look as the raster engine
// draws them, and everything the copies cannot do the same is left to it.

#include "render/GlyphMasks.h"

#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

// A background with something in every channel, so that blending shows.
QImage ground()
{
    // Red follows x, green follows y and blue follows their sum, each modulo 256, so every channel
    // changes across the picture and a wrong blend in any one of them shows; Format_RGB32 keeps
    // every pixel opaque.
    QImage image(1400, 360, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // A Format_RGB32 row holds one QRgb per pixel, so each row can be written directly as a
        // QRgb array.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
    }
    // Each call builds the same picture anew, so a later call gives an untouched reference to
    // compare a drawn picture against.
    return image;
}

// Pixel size rather than point size, so the glyph height in pixels does not depend on the device's
// resolution.
QFont fontOf(int pixels, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

struct Drawn
{
    QImage picture;
    // Set only on the GlyphMasks path, from what draw returns; it stays false when the painter
    // draws the text itself.
    bool byMasks = false;
};

// Both paths get the same ground, transform, font, pen and baseline, so two calls that differ only
// in masks differ only in which code drew the text.
Drawn drawOn(const QFont &font, const QColor &colour, const QTransform &transform, const QString &t, bool masks)
{
    Drawn drawn{ground(), false};
    QPainter painter(&drawn.picture);
    painter.setTransform(transform);
    painter.setFont(font);
    painter.setPen(colour);
    const QPointF baseline(40, 250);
    if (masks)
        drawn.byMasks = GlyphMasks::draw(painter, baseline, t);
    else
        painter.drawText(baseline, t);
    return drawn;
}

struct Difference
{
    int largest = 0;
    qsizetype beyondNoise = 0; // pixels off by more than 8 in a channel
    qsizetype inked = 0; // pixels the text changed at all
};

// Walks every pixel of expected, so actual must be at least as large. For each pixel, off is the
// largest channel gap: qRgb(10,20,30) against qRgb(12,20,27) gives max(2,0,3) = 3, which raises
// largest to at least 3 but is not beyond noise.
Difference compare(const QImage &expected, const QImage &actual)
{
    const QImage plain = ground();
    Difference difference;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = expected.pixel(x, y);
            const QRgb b = actual.pixel(x, y);
            const int off =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            difference.largest = std::max(difference.largest, off);
            // The bool comparison adds 0 or 1.
            difference.beyondNoise += off > 8;
            // Checks only expected against an untouched ground, so this counts the pixels the text
            // covers whichever picture is wrong.
            difference.inked += a != plain.pixel(x, y);
        }
    }
    return difference;
}

struct LikeCase
{
    const char *name;
    QFont font;
    QColor colour;
    QTransform transform;
    QString text;
};

} // namespace

// Each case is drawn once by QPainter::drawText and once through GlyphMasks on identical grounds,
// then the two pictures are compared pixel by pixel.
TEST(GlyphMasksTest, LargeTextLooksAsTheRasterEngineDrawsIt)
{
    // The cases cover bold, plain, italic with accented letters, a half-transparent pen and a
    // translation by a fraction of a pixel.
    const LikeCase cases[] = {
        {"bold call", fontOf(220, true), Qt::white, {}, QStringLiteral("To DL0AAA")},
        {"QSO row", fontOf(90), QColor(200, 0, 0), {}, QStringLiteral("2026-12-12  00:00  20m  SSB  59")},
        {"accents and italic", fontOf(120, false, true), Qt::black, {}, QStringLiteral("Željko, Tromsø — 73!")},
        {"half-transparent", fontOf(100), QColor(0, 0, 255, 128), {}, QStringLiteral("QSL via bureau")},
        {"moved by part of a pixel", fontOf(80, true), Qt::yellow, QTransform::fromTranslate(0.5, 0.25),
         QStringLiteral("Tnx fer QSO")},
    };
    for (const LikeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn byQt = drawOn(c.font, c.colour, c.transform, c.text, false);
        const Drawn byMasks = drawOn(c.font, c.colour, c.transform, c.text, true);
        // A refusal would leave the mask picture blank, and the comparison would mean nothing.
        // Because ASSERT returns from the whole test body, the later cases are not run either.
        ASSERT_TRUE(byMasks.byMasks);
        const Difference difference = compare(byQt.picture, byMasks.picture);
        // Keeps two blank pictures, for example from a font that drew nothing, from passing the
        // checks below.
        EXPECT_GT(difference.inked, 2000);
        // Rounding apart, where two letters share an edge pixel.
        EXPECT_LE(difference.largest, 4);
        EXPECT_EQ(difference.beyondNoise, 0);
    }
}

// Every case must be refused: draw returns false and the picture stays identical to the ground, so
// a refusal paints nothing and the caller has to draw the text itself.
TEST(GlyphMasksTest, LeavesWhatItCannotDrawTheSameToTheRasterEngine)
{
    QFont underlined = fontOf(120);
    underlined.setUnderline(true);
    QFont jagged = fontOf(120);
    // With antialiasing off, the text is drawn with hard edges.
    jagged.setStyleStrategy(QFont::NoAntialias);
    // Pixel size 40 is refused here, while 80 is accepted in the test above, so small text is left
    // to the raster engine. Rotation and scaling are refused, while a plain translation is
    // accepted above.
    const LikeCase cases[] = {
        {"small text", fontOf(40), Qt::black, {}, QStringLiteral("DL0AAA")},
        {"larger than a kept glyph may be", fontOf(200000), Qt::black, {}, QStringLiteral("DL0AAA")},
        {"underlined", underlined, Qt::black, {}, QStringLiteral("DL0AAA")},
        {"not antialiased", jagged, Qt::black, {}, QStringLiteral("DL0AAA")},
        {"right to left", fontOf(120), Qt::black, {}, QStringLiteral("QSL שלום")},
        {"line break", fontOf(120), Qt::black, {}, QStringLiteral("DL0\nAAA")},
        {"turned", fontOf(120), Qt::black, QTransform().rotate(90), QStringLiteral("DL0AAA")},
        {"scaled", fontOf(120), Qt::black, QTransform::fromScale(2, 2), QStringLiteral("DL0AAA")},
    };
    for (const LikeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn drawn = drawOn(c.font, c.colour, c.transform, c.text, true);
        EXPECT_FALSE(drawn.byMasks);
        EXPECT_EQ(drawn.picture, ground());
    }
    // A recording, and through it a PDF, keeps its letters as letters.
    QPicture recording;
    // A QPicture records drawing commands rather than pixels, so draw must refuse it and let the
    // text be recorded as text.
    QPainter painter(&recording);
    painter.setFont(fontOf(120));
    EXPECT_FALSE(GlyphMasks::draw(painter, QPointF(10, 200), QStringLiteral("DL0AAA")));
}

// A thread's glyphs must not depend on what it drew before. The font engine
// keeps one face per file and thread, and a small text placed between pixels
// leaves its offset in that face for whatever outline is read next.
TEST(GlyphMasksTest, GlyphsDoNotDependOnWhatTheThreadDrewBefore)
{
    const QString large = QStringLiteral("1 SSB");
    // Each call runs on a new thread so that it starts with none of the per-thread font state. The
    // thread is joined before returning because it writes drawn by reference.
    const auto drawOnFreshThread = [&](bool drewBefore) {
        Drawn drawn;
        std::thread([&] {
            drawn.picture = ground();
            // The earlier drawing fills masks at the same size and then places small text at x
            // positions of 10.4 and 20.7, between pixels, on the same thread.
            if (drewBefore) {
                QImage scratch = ground();
                QPainter before(&scratch);
                before.setFont(fontOf(300));
                GlyphMasks::draw(before, QPointF(40, 300), large);
                before.setFont(fontOf(18));
                before.drawText(QPointF(10.4, 30), QStringLiteral("2026-12-12 01:00 20m SSB 59"));
                before.drawText(QPointF(20.7, 60), QStringLiteral("To DL0AAA, tnx fer QSO"));
            }
            QPainter painter(&drawn.picture);
            painter.setFont(fontOf(300));
            painter.setPen(Qt::black);
            // Also placed between pixels, at 40.3, so that the two runs are compared at the same
            // fractional position.
            drawn.byMasks = GlyphMasks::draw(painter, QPointF(40.3, 300), large);
        }).join();
        return drawn;
    };
    const Drawn alone = drawOnFreshThread(false);
    const Drawn afterOthers = drawOnFreshThread(true);
    ASSERT_TRUE(alone.byMasks);
    ASSERT_TRUE(afterOthers.byMasks);
    // An exact match is required: any leftover offset would shift antialiased edges by at least
    // one level.
    EXPECT_EQ(compare(alone.picture, afterOthers.picture).largest, 0);
}
