#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// A picture reduced to a palette: one palette index per pixel, the top row
// first and each row from left to right.
struct IndexedPicture
{
    int width = 0;
    int height = 0;
    // Always 256 entries; those the picture does not need are black.
    std::array<QRgb, 256> palette{};
    // How many entries were chosen for the picture (the rest is padding).
    int colorsChosen = 0;
    std::vector<uchar> indices; // width * height bytes
};

// Chooses a palette of at most 256 colours for a picture (libimagequant) and
// maps the picture onto it with tempered Floyd–Steinberg error diffusion
// towards the nearest palette colour (FloydSteinbergDitherer). libimagequant's
// own remapping is not used: on a 35-megapixel card it takes over ten seconds.
//
// The picture is dithered in stripes of kStripeRows rows, on as many threads
// as asked. Each stripe starts its diffusion kLeadRows rows above its first
// row, so the stripes join without a seam, and the indices are the same
// whichever thread dithers which stripe: the same bytes for 1 or N threads.
class PaletteQuantizer
{
public:
    // libimagequant's speed, 1 (slowest, best) to 10 (fastest).
    static constexpr int kDefaultSpeed = 6;
    // The palette is chosen from at most about this many pixels, evenly
    // spread over the picture; the whole picture is then dithered. (A larger
    // sample, or k-means over every pixel, gives a photograph no more than
    // 0.1 dB: the error is the dithering's, not the palette's.)
    static constexpr double kSamplePixels = 120'000;
    static constexpr int kStripeRows = 256;
    static constexpr int kLeadRows = 8;

    // threads: how many threads dither; 0 for one per processor core.
    explicit PaletteQuantizer(int speed = kDefaultSpeed, int threads = 0);

    // Quantizes and dithers picture into out. Transparent pixels count as
    // white, as on the composed card. Returns an empty string on success, or
    // the reason it failed (not enough memory, a picture too large).
    QString quantize(const QImage &picture, IndexedPicture &out) const;

private:
    int m_speed;
    int m_threads;
};
