/*
 * Codes 8-bit indices with LZW. add() extends the current prefix while the (prefix, index) pair is
 * in an open-addressed hash table; otherwise it emits the prefix's code and stores the pair under
 * the next free code. putCode() packs the codes least significant bit first into m_data, which
 * reserveFor() grows beforehand, and resetTable() follows each clear code.
 */
#include "render/GifLzwEncoder.h"

#include <algorithm>

namespace {

inline quint32 slotOf(quint32 key, int tableBits)
{
    // The top tableBits bits of the product pick the slot, in 0..8191 for 13 bits.
    return (key * 2654435761u) >> (32 - tableBits);
}

} // namespace

GifLzwEncoder::GifLzwEncoder(bool firstSegment)
{
    // Sets m_out before the first putCode(), which writes through it.
    reserveFor(0);
    resetTable();
    if (firstSegment)
        putCode(kClearCode);
}

void GifLzwEncoder::resetTable()
{
    m_table.fill(kEmpty);
    m_nextCode = kFirstFreeCode;
    m_codeBits = kMinimumCodeSize + 1;
}

void GifLzwEncoder::reserveFor(qsizetype count)
{
    const qsizetype needed = m_size + 3 * count + 16;
    if (m_data.size() < needed)
        m_data.resize(std::max(needed, 2 * m_data.size()));
    m_out = m_data.data();
}

void GifLzwEncoder::putCode(int code)
{
    m_bits |= static_cast<quint64>(code) << m_bitCount;
    m_bitCount += m_codeBits;
    while (m_bitCount >= 8) {
        m_out[m_size++] = static_cast<char>(m_bits & 0xFF);
        m_bits >>= 8;
        m_bitCount -= 8;
    }
    // A decoder widens its codes once the next free code no longer fits.
    if (m_nextCode >= (1 << m_codeBits) && m_codeBits < 12)
        ++m_codeBits;
}

void GifLzwEncoder::add(const uchar *indices, qsizetype count)
{
    reserveFor(count);
    qsizetype i = 0;
    // The stream's first index only starts the prefix and has no code of its own.
    if (m_prefix < 0 && count > 0)
        m_prefix = indices[i++];
    int prefix = m_prefix;
    for (; i < count; ++i) {
        const int index = indices[i];
        const quint32 key = static_cast<quint32>(prefix) << 8 | static_cast<quint32>(index);
        quint32 slot = slotOf(key, kTableBits);
        int found = -1;
        for (;;) {
            const quint32 entry = m_table[slot];
            if (entry == kEmpty)
                break;
            // The key takes the upper 20 bits and the code the low 12; a key of at most 4095 << 8
            // | 255 fits.
            if (entry >> 12 == key) {
                found = static_cast<int>(entry & 0xFFF);
                break;
            }
            // The probe wraps at the table's end; since the table is at most half full, an empty
            // slot ends the search.
            slot = (slot + 1) & ((1u << kTableBits) - 1);
        }
        if (found >= 0) {
            prefix = found;
            continue;
        }
        putCode(prefix);
        prefix = index;
        // At code 4095 the pair is not stored: a clear code follows the emitted prefix.
        if (m_nextCode >= kMaxCode) {
            putCode(kClearCode);
            resetTable();
        } else {
            m_table[slot] = key << 12 | static_cast<quint32>(m_nextCode++);
        }
    }
    m_prefix = prefix;
}

void GifLzwEncoder::finish(int finalCode)
{
    reserveFor(1);
    // Skipped when add() saw no index, so the segment then holds finalCode alone.
    if (m_prefix >= 0)
        putCode(m_prefix);
    m_prefix = -1;
    putCode(finalCode);
}
