#pragma once

#include "render/PaletteQuantizer.h"

#include <QString>

#include <cstddef>

class QIODevice;

// Writes an indexed picture as a GIF file: a logical screen of the picture's
// size with a global colour table of all 256 entries (colour resolution 8,
// background index 0), and one interlaced image at (0, 0) of the full size
// without a table of its own. No extension block, so the header is GIF87a.
// The pixels are coded by GifLzwEncoder; a large picture in two segments on
// two threads, joined by a clear code: the same bytes for any thread count.
class GifWriter
{
public:
    // GIF keeps width and height in 16-bit fields.
    static constexpr int kMaxSide = 65535;

    // Pictures of at least this many pixels are coded in two segments.
    static constexpr size_t kSegmentPixels = 1 << 17;

    // Returns an empty string on success, or the reason it failed. threads:
    // at most how many threads code the pixels; 0 for one per core.
    static QString write(const IndexedPicture &picture, QIODevice &device, int threads = 0);

    // The order in which the rows of an interlaced image are stored: every
    // 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
    static std::vector<int> interlacedRowOrder(int height);
};
