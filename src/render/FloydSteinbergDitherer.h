#pragma once

#include <QImage>
#include <QtGlobal>

#include <array>
#include <vector>

// Maps a picture onto a palette by Floyd–Steinberg error diffusion: each pixel,
// with the errors spread to it so far, takes the nearest palette colour (by
// distance in RGB), and its error goes 7/16 to the right, 3/16 below left,
// 5/16 below and 1/16 below right. Rows run top to bottom, each left to right.
//
// The classic diffusion passes on the whole error. A tempered diffusion
// passes on part of it and caps the error a pixel takes on, as libimagequant
// does: a photograph then keeps most of the smoothness of dithering with far
// less of its noise (some 3 dB more PSNR), and a colour the palette lacks
// cannot pile up an error that bursts out as a streak of wrong pixels.
//
// The nearest colour is found through a grid over the colour cube: each cell
// keeps the few palette entries that can be nearest to any colour inside it,
// found the first time the cell is used.
class FloydSteinbergDitherer
{
public:
    struct Diffusion
    {
        int keptSixteenths; // the part of each pixel's error passed on
        int errorLimit; // the most error per channel a pixel takes on; 0: no limit
    };
    static constexpr Diffusion kClassic{16, 0};
    static constexpr Diffusion kTempered{15, 16};

    // palette: colourCount entries (1 to 256), alpha ignored.
    FloydSteinbergDitherer(const QRgb *palette, int colorCount, Diffusion diffusion = kClassic);

    // Writes one index per pixel into indices (width * height bytes, rows in
    // order). picture must be Format_RGB32 or Format_ARGB32 holding opaque
    // pixels.
    void dither(const QImage &picture, uchar *indices);

    // Dithers rows firstRow to endRow - 1 only, into the same places of
    // indices. The error diffusion starts leadRows rows higher (their indices
    // are not written), so that the error arriving from above at firstRow is
    // much like that of dithering the whole picture: stripes dithered apart
    // show no seam.
    void ditherRows(const QImage &picture, int firstRow, int endRow, int leadRows, uchar *indices);

    // The palette entry nearest to (r, g, b).
    uchar nearest(int r, int g, int b);

private:
    static constexpr int kCellBits = 2; // cells of 4 x 4 x 4 colours
    static constexpr int kCellsPerSide = 256 >> kCellBits;

    // Finds the candidates of a cell and appends them to m_pool.
    void buildCell(int cell);
    // Dithers pixel x of row into out[x], taking the error in here[x] and
    // passing it on to here[x + 1] and below[x - 1] to below[x + 1].
    void ditherPixel(const QRgb *row, uchar *out, int *here, int *below, int x);

    Diffusion m_diffusion;
    int m_errorClamp; // the limit, or one that never takes effect
    int m_colorCount = 0;
    std::array<std::array<int, 256>, 3> m_channel{}; // red, green, blue of each entry
    // Per channel and cell coordinate: each entry's least and greatest squared
    // distance along that channel to the cell's colours.
    std::vector<int> m_nearGap;
    std::vector<int> m_farGap;
    std::vector<int> m_cellStart; // offset into m_pool, -1 while not built
    std::vector<uchar> m_cellCount; // candidates in the cell, less one
    // Candidates packed as index << 24 | red << 16 | green << 8 | blue, so
    // that one load gives an entry's colour and index.
    std::vector<quint32> m_pool;
};
