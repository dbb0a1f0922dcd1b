#pragma once

#include "render/PaletteQuantizer.h"

#include <QString>

class QIODevice;

// Writes an indexed picture as a GIF file: a logical screen of the picture's
// size with a global colour table of all 256 entries (colour resolution 8,
// background index 0), and one interlaced image at (0, 0) of the full size
// without a table of its own. No extension block, so the header is GIF87a.
// The pixels are coded by GifLzwEncoder.
class GifWriter
{
public:
    // GIF keeps width and height in 16-bit fields.
    static constexpr int kMaxSide = 65535;

    // Returns an empty string on success, or the reason it failed.
    static QString write(const IndexedPicture &picture, QIODevice &device);

    // The order in which the rows of an interlaced image are stored: every
    // 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
    static std::vector<int> interlacedRowOrder(int height);
};
