#include "render/ColorOver.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Each byte of pixel times alpha / 255, rounded as the painter rounds it.
quint32 timesAlpha(quint32 pixel, quint32 alpha)
{
    quint64 t = ((quint64(pixel) | (quint64(pixel) << 24)) & 0x00ff00ff00ff00ffULL) * alpha;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

void blendRow(const quint32 *under, quint32 *row, int count, quint32 color)
{
    const quint32 rest = 255 - qAlpha(color);
    int x = 0;
#ifdef __SSE2__
    const __m128i colors = _mm_set1_epi32(static_cast<int>(color));
    const __m128i restAlpha = _mm_set1_epi16(static_cast<short>(rest));
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i zero = _mm_setzero_si128();
    // Per 16-bit lane, as timesAlpha(): t = c × a; (t + (t >> 8) + 0x80) >> 8.
    const auto times = [&](__m128i bytes) {
        const __m128i t = _mm_mullo_epi16(bytes, restAlpha);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
    };
    for (; x + 4 <= count; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(under + x));
        const __m128i low = times(_mm_unpacklo_epi8(pixels, zero));
        const __m128i high = times(_mm_unpackhi_epi8(pixels, zero));
        const __m128i blended = _mm_add_epi8(colors, _mm_packus_epi16(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(row + x), blended);
    }
#endif
    for (; x < count; ++x)
        row[x] = color + timesAlpha(under[x], rest);
}

} // namespace

void colorOver(const QImage &under, QImage &picture, const QRect &area, QRgb color)
{
    if (area.isEmpty())
        return;
    if (qAlpha(color) == 255) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            auto *row = reinterpret_cast<quint32 *>(picture.scanLine(y)) + area.left();
            std::fill(row, row + area.width(), color);
        }
        return;
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *from = reinterpret_cast<const quint32 *>(under.constScanLine(y)) + area.left();
        blendRow(from, reinterpret_cast<quint32 *>(picture.scanLine(y)) + area.left(), area.width(), color);
    }
}
