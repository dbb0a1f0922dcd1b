/*
 * Caches coded JPEG pieces under a hash of their pixels. keyOf hashes an area's 32-bit pixels.
 * find looks the key up under the mutex and then compares every row with the stored copy, so a
 * hash collision yields an empty result, never another piece's bytes. offer only records a key in
 * m_seen on its first offer. On a second offer it stores a copy of the pixels and the coded bytes,
 * staying within kMaxBytes. Callers pass the same key, picture and area to find and offer.
 */
#include "core/KeptJpegPieces.h"

#include <cstring>

namespace {

constexpr quint64 kSeed = 0x243f6a8885a308d3ULL;
constexpr quint64 kMultiplier = 0x9e3779b97f4a7c15ULL;

// Widened before multiplying so that a large width does not overflow int.
qsizetype rowBytes(const QRect &area)
{
    return qsizetype(area.width()) * 4;
}

// Row y of area, counted from area.top(); area must lie inside picture.
const uchar *rowOf(const QImage &picture, const QRect &area, int y)
{
    return picture.constScanLine(area.top() + y) + qsizetype(area.left()) * 4;
}

} // namespace

size_t KeptJpegPieces::keyOf(const QImage &picture, const QRect &area)
{
    // Rotate and add the pixels' 64-bit words in four lanes, which the
    // compiler keeps in vector registers, then mix the lanes by multiplying:
    // quick, and spread well enough for a key, as find() compares the
    // pixels too.
    quint64 lanes[4] = {kSeed ^ quint64(area.width()), kSeed ^ quint64(area.height()), kSeed, ~kSeed};
    // Rotating before each add makes a word's position count, so reordered words usually change
    // the key.
    const auto add = [](quint64 &lane, quint64 word) { lane = ((lane << 7) | (lane >> 57)) + word; };
    const auto mix = [](quint64 &lane, quint64 word) {
        lane = (lane ^ word) * kMultiplier;
        lane ^= lane >> 32;
    };
    const qsizetype bytes = rowBytes(area);
    for (int y = 0; y < area.height(); ++y) {
        const uchar *row = rowOf(picture, area, y);
        qsizetype at = 0;
        // Each 32-byte step gives one 8-byte word to each lane. A 10-pixel row (40 bytes) takes
        // one step, and its last 8 bytes go to lane 0 as two 4-byte words.
        for (; at + 32 <= bytes; at += 32) {
            for (int lane = 0; lane < 4; ++lane) {
                quint64 word;
                std::memcpy(&word, row + at + lane * 8, 8);
                add(lanes[lane], word);
            }
        }
        for (; at < bytes; at += 4) {
            quint32 word;
            std::memcpy(&word, row + at, 4);
            add(lanes[0], word);
        }
    }
    quint64 key = 0;
    for (quint64 lane : lanes)
        mix(key, lane);
    return static_cast<size_t>(key);
}

QByteArray KeptJpegPieces::find(size_t key, const QImage &picture, const QRect &area) const
{
    std::shared_ptr<const Piece> piece;
    {
        const std::lock_guard lock(m_mutex);
        // value() gives a null pointer for an absent key. Holding the shared_ptr lets the row
        // comparison run outside the lock.
        piece = m_kept.value(key);
    }
    if (!piece || piece->size != area.size())
        return {};
    const qsizetype bytes = rowBytes(area);
    for (int y = 0; y < area.height(); ++y) {
        if (std::memcmp(rowOf(picture, area, y), piece->pixels.constData() + y * bytes, static_cast<size_t>(bytes))
            != 0)
            return {};
    }
    return piece->coded;
}

void KeptJpegPieces::offer(size_t key, const QImage &picture, const QRect &area, QByteArrayView coded)
{
    const qsizetype bytes = rowBytes(area);
    const qsizetype size = bytes * area.height() + coded.size();
    {
        const std::lock_guard lock(m_mutex);
        // size counts the pixel copy plus the coded bytes, the same amount m_bytes grows by below.
        if (m_kept.contains(key) || m_bytes + size > kMaxBytes)
            return;
        if (!m_seen.contains(key)) {
            // A full m_seen is emptied all at once, so keys seen before the clear need two more
            // offers.
            if (m_seen.size() >= kMaxSeen)
                m_seen.clear();
            m_seen.insert(key);
            return;
        }
        m_seen.remove(key);
    }
    // The copy is built without the lock, so the checks are repeated after relocking in case
    // another thread inserted the key or used the budget meanwhile.
    auto piece = std::make_shared<Piece>();
    piece->size = area.size();
    piece->pixels.resize(bytes * area.height());
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(piece->pixels.data() + y * bytes, rowOf(picture, area, y), static_cast<size_t>(bytes));
    piece->coded = coded.toByteArray();
    const std::lock_guard lock(m_mutex);
    if (m_kept.contains(key) || m_bytes + size > kMaxBytes)
        return;
    m_kept.insert(key, std::move(piece));
    m_bytes += size;
}
