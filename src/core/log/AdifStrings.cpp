/*
 * Decodes ADIF field bytes into QStrings and shares repeated ones. Field names are numbered
 * case-insensitively in an open-addressing table keyed by an FNV-1a hash of their upper-cased
 * bytes, and short values are kept in a fixed direct-mapped table keyed by their bytes. Decoding
 * tries a fast ASCII test eight bytes at a time, then a strict UTF-8 check, and falls back to
 * Latin-1.
 */
#include "core/log/AdifStrings.h"

#include <cstring>

namespace {

unsigned char upperAscii(unsigned char c)
{
    // Only a–z change; every other byte, including those at or above 0x80, stays as it is.
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

quint32 startHash()
{
    return 2166136261u;
} // FNV-1a
quint32 addToHash(quint32 hash, unsigned char c)
{
    return (hash ^ c) * 16777619u;
}

bool isAscii(const char *data, qsizetype length)
{
    qsizetype i = 0;
    // memcpy loads eight bytes with no alignment rule; the mask tests the high bit of each of them
    // at once.
    for (; i + 8 <= length; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; i < length; ++i) {
        if (static_cast<unsigned char>(data[i]) & 0x80)
            return false;
    }
    return true;
}

} // namespace

bool isValidUtf8(const char *data, qsizetype length)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    qsizetype i = 0;
    while (i < length) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        qsizetype extra;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // Lead bytes 0xC0, 0xC1 and 0xF5–0xFF, and continuation bytes 0x80–0xBF, are not accepted
        // as leads.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0)
                low = 0xA0; // overlong
            else if (c == 0xED)
                high = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0)
                low = 0x90; // overlong
            else if (c == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        // Fewer than extra bytes left means a cut-off sequence: a three-byte lead at length - 2
        // gives 2 <= 2, so false.
        if (length - i <= extra)
            return false;
        // Only the second byte has the narrowed range; later bytes need only the 10xxxxxx pattern.
        if (p[i + 1] < low || p[i + 1] > high)
            return false;
        for (qsizetype k = 2; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

QString decodeAdifValue(const char *data, qsizetype length)
{
    if (length == 0)
        return QString();
    if (isAscii(data, length))
        return QString::fromLatin1(data, length);
    if (isValidUtf8(data, length))
        return QString::fromUtf8(data, length);
    // Latin-1 as the last resort means any byte sequence decodes, with no replacement characters.
    return QString::fromLatin1(data, length);
}

// ---- names -------------------------------------------------------------------

AdifFieldNames::AdifFieldNames()
    : m_slots(64, -1)
{
}

quint32 AdifFieldNames::idOf(const char *name, qsizetype length)
{
    quint32 hash = startHash();
    for (qsizetype i = 0; i < length; ++i)
        hash = addToHash(hash, upperAscii(static_cast<unsigned char>(name[i])));
    const size_t mask = m_slots.size() - 1;
    size_t slot = hash & mask;
    // Linear probing ends at an empty slot, and there always is one, because grow() keeps the
    // table at most half full.
    for (; m_slots[slot] >= 0; slot = (slot + 1) & mask) {
        const Entry &entry = m_entries[static_cast<size_t>(m_slots[slot])];
        // Hash and length are compared before the bytes, case-folded, so most non-matching slots
        // are passed over cheaply.
        if (entry.hash != hash || entry.upper.size() != length)
            continue;
        qsizetype i = 0;
        while (i < length
               && static_cast<unsigned char>(entry.upper[i]) == upperAscii(static_cast<unsigned char>(name[i])))
            ++i;
        if (i == length)
            return static_cast<quint32>(m_slots[slot]);
    }
    QByteArray upper(name, length);
    for (char &c : upper)
        c = static_cast<char>(upperAscii(static_cast<unsigned char>(c)));
    // A new name takes the empty slot where probing stopped, and its id is its position in
    // m_entries.
    m_entries.push_back({hash, upper, QString::fromLatin1(upper)});
    const auto id = static_cast<quint32>(m_entries.size() - 1);
    m_slots[slot] = static_cast<qint32>(id);
    if (m_entries.size() * 2 > m_slots.size())
        grow();
    return id;
}

QList<QString> AdifFieldNames::names() const
{
    QList<QString> all;
    all.reserve(static_cast<qsizetype>(m_entries.size()));
    for (const Entry &entry : m_entries)
        all.append(entry.name);
    return all;
}

void AdifFieldNames::grow()
{
    // Doubles the table and re-places each entry by its stored hash, so no name is hashed again.
    std::vector<qint32> table(m_slots.size() * 2, -1);
    const size_t mask = table.size() - 1;
    for (size_t index = 0; index < m_entries.size(); ++index) {
        size_t slot = m_entries[index].hash & mask;
        while (table[slot] >= 0)
            slot = (slot + 1) & mask;
        table[slot] = static_cast<qint32>(index);
    }
    m_slots.swap(table);
}

// ---- values ------------------------------------------------------------------

QString AdifValueCache::value(const char *data, qsizetype length)
{
    // Empty values and values longer than the 16 bytes an entry holds bypass the cache.
    if (length == 0 || length > kMaxBytes)
        return decodeAdifValue(data, length);
    quint32 hash = startHash();
    for (qsizetype i = 0; i < length; ++i)
        hash = addToHash(hash, static_cast<unsigned char>(data[i]));
    // The low ten bits of the hash pick one entry; a different value landing there replaces it.
    Entry &entry = m_entries[hash & (kEntries - 1)];
    // The bytes themselves are compared, so a hash clash never returns another value's string; a
    // fresh entry's length of -1 never matches.
    if (entry.length != length || std::memcmp(entry.bytes, data, static_cast<size_t>(length)) != 0) {
        entry.value = decodeAdifValue(data, length);
        entry.length = length;
        std::memcpy(entry.bytes, data, static_cast<size_t>(length));
    }
    return entry.value;
}
