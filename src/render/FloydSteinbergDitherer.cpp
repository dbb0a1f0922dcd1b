#include "render/FloydSteinbergDitherer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

inline int clampChannel(int value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

// Rounds an error held in 256ths to the nearest whole value.
inline int wholeError(int value)
{
    return (value + (value >= 0 ? 128 : -128)) / 256;
}

} // namespace

FloydSteinbergDitherer::FloydSteinbergDitherer(const QRgb *palette, int colorCount, Diffusion diffusion)
    : m_diffusion{std::clamp(diffusion.keptSixteenths, 0, 16), std::max(diffusion.errorLimit, 0)}
    ,
    // An unlimited error still stays within what a channel can hold.
    m_errorClamp(m_diffusion.errorLimit > 0 ? m_diffusion.errorLimit : 1 << 20)
    , m_colorCount(std::clamp(colorCount, 1, 256))
    , m_nearGap(3 * kCellsPerSide * 256)
    , m_farGap(3 * kCellsPerSide * 256)
    , m_cellStart(kCellsPerSide * kCellsPerSide * kCellsPerSide, -1)
    , m_cellCount(kCellsPerSide * kCellsPerSide * kCellsPerSide, 0)
{
    for (int i = 0; i < m_colorCount; ++i) {
        m_channel[0][i] = qRed(palette[i]);
        m_channel[1][i] = qGreen(palette[i]);
        m_channel[2][i] = qBlue(palette[i]);
    }
    constexpr int span = (1 << kCellBits) - 1;
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < kCellsPerSide; ++k) {
            const int lo = k << kCellBits;
            const int hi = lo + span;
            int *nearRow = m_nearGap.data() + (c * kCellsPerSide + k) * 256;
            int *farRow = m_farGap.data() + (c * kCellsPerSide + k) * 256;
            for (int i = 0; i < m_colorCount; ++i) {
                const int v = m_channel[c][i];
                const int nearGap = v < lo ? lo - v : (v > hi ? v - hi : 0);
                const int farGap = std::max(std::abs(v - lo), std::abs(v - hi));
                nearRow[i] = nearGap * nearGap;
                farRow[i] = farGap * farGap;
            }
        }
    }
    m_pool.reserve(64 * 1024);
}

void FloydSteinbergDitherer::buildCell(int cell)
{
    const int k[3] = {cell / (kCellsPerSide * kCellsPerSide), (cell / kCellsPerSide) % kCellsPerSide,
                      cell % kCellsPerSide};
    const int *near[3];
    const int *far[3];
    for (int c = 0; c < 3; ++c) {
        near[c] = m_nearGap.data() + (c * kCellsPerSide + k[c]) * 256;
        far[c] = m_farGap.data() + (c * kCellsPerSide + k[c]) * 256;
    }
    // An entry whose least distance to the cell exceeds the smallest greatest
    // distance of any entry can never be the nearest inside the cell.
    int minimum[256];
    int bestMaximum = std::numeric_limits<int>::max();
    for (int i = 0; i < m_colorCount; ++i) {
        minimum[i] = near[0][i] + near[1][i] + near[2][i];
        bestMaximum = std::min(bestMaximum, far[0][i] + far[1][i] + far[2][i]);
    }
    m_cellStart[cell] = static_cast<int>(m_pool.size());
    for (int i = 0; i < m_colorCount; ++i)
        if (minimum[i] <= bestMaximum)
            m_pool.push_back(static_cast<quint32>(i) << 24 | static_cast<quint32>(m_channel[0][i]) << 16
                             | static_cast<quint32>(m_channel[1][i]) << 8 | static_cast<quint32>(m_channel[2][i]));
    m_cellCount[cell] = static_cast<uchar>(m_pool.size() - m_cellStart[cell] - 1);
}

uchar FloydSteinbergDitherer::nearest(int r, int g, int b)
{
    const int cell = ((r >> kCellBits) * kCellsPerSide + (g >> kCellBits)) * kCellsPerSide + (b >> kCellBits);
    if (m_cellStart[cell] < 0)
        buildCell(cell);
    const quint32 *candidate = m_pool.data() + m_cellStart[cell];
    const int count = m_cellCount[cell] + 1;
    // The smallest of distance << 8 | index: the nearest entry, and of equally
    // near entries the first, without a branch per candidate.
    int best = std::numeric_limits<int>::max();
    for (int i = 0; i < count; ++i) {
        const quint32 packed = candidate[i];
        const int dr = r - static_cast<int>((packed >> 16) & 0xFF);
        const int dg = g - static_cast<int>((packed >> 8) & 0xFF);
        const int db = b - static_cast<int>(packed & 0xFF);
        const int key = (dr * dr + dg * dg + db * db) << 8 | static_cast<int>(packed >> 24);
        best = std::min(best, key);
    }
    return static_cast<uchar>(best & 0xFF);
}

void FloydSteinbergDitherer::dither(const QImage &picture, uchar *indices)
{
    ditherRows(picture, 0, picture.height(), 0, indices);
}

inline void FloydSteinbergDitherer::ditherPixel(const QRgb *row, uchar *out, int *here, int *below, int x)
{
    here += 3 * x;
    below += 3 * x;
    const int limit = m_errorClamp;
    const QRgb pixel = row[x];
    const int r = clampChannel(qRed(pixel) + std::clamp(wholeError(here[0]), -limit, limit));
    const int g = clampChannel(qGreen(pixel) + std::clamp(wholeError(here[1]), -limit, limit));
    const int b = clampChannel(qBlue(pixel) + std::clamp(wholeError(here[2]), -limit, limit));
    const uchar index = nearest(r, g, b);
    out[x] = index;
    const int kept = m_diffusion.keptSixteenths;
    const int error[3] = {(r - m_channel[0][index]) * kept, (g - m_channel[1][index]) * kept,
                          (b - m_channel[2][index]) * kept};
    for (int c = 0; c < 3; ++c) {
        here[3 + c] += error[c] * 7;
        below[-3 + c] += error[c] * 3;
        below[c] += error[c] * 5;
        below[3 + c] += error[c];
    }
}

void FloydSteinbergDitherer::ditherRows(const QImage &picture, int firstRow, int endRow, int leadRows, uchar *indices)
{
    const int width = picture.width();
    firstRow = std::clamp(firstRow, 0, picture.height());
    endRow = std::clamp(endRow, firstRow, picture.height());
    const int startRow = std::max(0, firstRow - std::max(leadRows, 0));
    // Errors in 256ths (sixteenths kept times sixteenths of each neighbour),
    // three channels per pixel, with one spare pixel at each end of the row
    // so that the edges need no tests; one error row for each of the two
    // rows being dithered and one for the row below them.
    const size_t stride = 3 * (static_cast<size_t>(width) + 2);
    std::vector<int> errors(3 * stride, 0);
    int *rowErrors[3] = {errors.data() + 3, errors.data() + stride + 3, errors.data() + 2 * stride + 3};
    std::vector<uchar> leadIndices(startRow < firstRow ? 2 * static_cast<size_t>(width) : 0);
    const auto output = [&](int y) {
        return y < firstRow ? leadIndices.data() + static_cast<size_t>((y - startRow) & 1) * width
                            : indices + static_cast<size_t>(y) * width;
    };
    const auto scanLine = [&picture](int y) { return reinterpret_cast<const QRgb *>(picture.constScanLine(y)); };

    // Two rows at a time, the lower two pixels behind the upper: by then the
    // upper row has passed on all the error the lower pixel takes, so the
    // result is that of one row after the other, while the processor works
    // on two independent pixels at once.
    for (int y = startRow; y < endRow; y += 2) {
        int *here = rowErrors[0];
        int *below = rowErrors[1];
        int *belowLower = rowErrors[2];
        std::fill(below - 3, below - 3 + stride, 0);
        std::fill(belowLower - 3, belowLower - 3 + stride, 0);
        const QRgb *upper = scanLine(y);
        uchar *upperOut = output(y);
        if (y + 1 == endRow) {
            for (int x = 0; x < width; ++x)
                ditherPixel(upper, upperOut, here, below, x);
            std::swap(rowErrors[0], rowErrors[1]);
            break;
        }
        const QRgb *lower = scanLine(y + 1);
        uchar *lowerOut = output(y + 1);
        for (int x = 0; x < width + 2; ++x) {
            if (x < width)
                ditherPixel(upper, upperOut, here, below, x);
            if (x >= 2)
                ditherPixel(lower, lowerOut, below, belowLower, x - 2);
        }
        rowErrors[0] = belowLower;
        rowErrors[1] = here;
        rowErrors[2] = below;
    }
}
