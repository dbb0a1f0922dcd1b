#include "render/GifLzwEncoder.h"

#include <algorithm>
#include <utility>

namespace {

constexpr qsizetype kBlockBytes = 255;
constexpr qsizetype kChunkBytes = 64 * 1024; // handed to the sink at a time

inline quint32 slotOf(quint32 key, int tableBits)
{
    return (key * 2654435761u) >> (32 - tableBits);
}

} // namespace

GifLzwEncoder::GifLzwEncoder(std::function<bool(const QByteArray &)> sink) : m_sink(std::move(sink))
{
    m_data.reserve(kChunkBytes + 16);
    m_blocks.reserve(kChunkBytes + kChunkBytes / kBlockBytes + 16);
    resetTable();
    putCode(kClearCode);
}

void GifLzwEncoder::resetTable()
{
    m_table.fill(kEmpty);
    m_nextCode = kFirstFreeCode;
    m_codeBits = kMinimumCodeSize + 1;
}

void GifLzwEncoder::putCode(int code)
{
    m_bits |= static_cast<quint64>(code) << m_bitCount;
    m_bitCount += m_codeBits;
    while (m_bitCount >= 8) {
        m_data.append(static_cast<char>(m_bits & 0xFF));
        m_bits >>= 8;
        m_bitCount -= 8;
    }
    // A decoder widens its codes once the next free code no longer fits.
    if (m_nextCode >= (1 << m_codeBits) && m_codeBits < 12)
        ++m_codeBits;
}

bool GifLzwEncoder::flushBlocks(bool all)
{
    qsizetype at = 0;
    while (m_data.size() - at >= kBlockBytes || (all && at < m_data.size())) {
        const qsizetype length = std::min(kBlockBytes, m_data.size() - at);
        m_blocks.append(static_cast<char>(length));
        m_blocks.append(m_data.constData() + at, length);
        at += length;
    }
    m_data.remove(0, at);
    if (!m_blocks.isEmpty() && (all || m_blocks.size() >= kChunkBytes)) {
        if (!m_sink(m_blocks))
            m_failed = true;
        m_blocks.clear();
    }
    return !m_failed;
}

bool GifLzwEncoder::add(const uchar *indices, qsizetype count)
{
    if (m_failed)
        return false;
    qsizetype i = 0;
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
            if (entry >> 12 == key) {
                found = static_cast<int>(entry & 0xFFF);
                break;
            }
            slot = (slot + 1) & ((1u << kTableBits) - 1);
        }
        if (found >= 0) {
            prefix = found;
            continue;
        }
        putCode(prefix);
        prefix = index;
        if (m_nextCode >= kMaxCode) {
            putCode(kClearCode);
            resetTable();
        } else {
            m_table[slot] = key << 12 | static_cast<quint32>(m_nextCode++);
        }
        if (m_data.size() >= kChunkBytes && !flushBlocks(false))
            return false;
    }
    m_prefix = prefix;
    return true;
}

bool GifLzwEncoder::finish()
{
    if (m_failed)
        return false;
    if (m_prefix >= 0)
        putCode(m_prefix);
    putCode(kEndCode);
    if (m_bitCount > 0) {
        m_data.append(static_cast<char>(m_bits & 0xFF));
        m_bits = 0;
        m_bitCount = 0;
    }
    if (!flushBlocks(true))
        return false;
    return m_sink(QByteArray(1, '\0'));
}
