#pragma once

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstdint>

// A quick hash of a short text (a call, a band): FNV-1a over its UTF-16
// units from seed, then mixed so that its low bits can pick a slot. A table
// that probes on collisions seeds it at random (QHashSeed::globalSeed()), so
// that a log cannot be written to make its calls collide.
inline quint32 shortTextHash(QStringView text, size_t seed = 0)
{
    quint32 hash = 2166136261u ^ static_cast<quint32>(seed) ^ static_cast<quint32>(quint64(seed) >> 32);
    for (const QChar c : text)
        hash = (hash ^ c.unicode()) * 16777619u;
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    return hash;
}

// The same hash of a Latin-1 text, which is the hash of that text as a QString.
inline quint32 shortTextHash(QLatin1StringView text, size_t seed = 0)
{
    quint32 hash = 2166136261u ^ static_cast<quint32>(seed) ^ static_cast<quint32>(quint64(seed) >> 32);
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    return hash;
}

// How a memo finds a value: by its text, or by its shared string alone for
// values that always come as the same string (the log's field names).
enum class MemoKey { Text, SharedString };

// What was worked out from a value, remembered by the value: a log's short
// values repeat (a band, a mode, a date, the own call), so that most are
// found by a quick hash and one comparison of a few characters. It remembers
// 2^Bits values; a newer value takes an older one's place. It keeps the
// strings it remembers, so that an address it holds always has the same text.
template <typename Result, int Bits = 6, MemoKey Key = MemoKey::Text> class ValueMemo
{
public:
    template <typename Make> Result get(const QString &value, const Make &make)
    {
        Entry &entry = m_entries[slotOf(value)];
        const bool sameString = entry.value.constData() == value.constData();
        const bool known = entry.used && entry.value.size() == value.size()
            && (sameString || (Key == MemoKey::Text && entry.value == value));
        if (!known) {
            entry.value = value;
            entry.result = make(value);
            entry.used = true;
        }
        return entry.result;
    }

private:
    static constexpr int kBits = Bits;
    static size_t slotOf(const QString &value)
    {
        if constexpr (Key == MemoKey::Text)
            return shortTextHash(value) >> (32 - kBits);
        const auto address = reinterpret_cast<std::uintptr_t>(value.constData());
        return (address * 0x9E3779B97F4A7C15ull) >> (64 - kBits);
    }

    struct Entry
    {
        QString value;
        Result result{};
        bool used = false;
    };
    std::array<Entry, size_t(1) << kBits> m_entries;
};

// What was worked out from a value, remembered by the value's bytes as the
// file holds them, so that a value met again is neither decoded nor worked
// out anew. Values of up to kMaxBytes bytes are remembered (2^Bits of them,
// a newer taking an older one's place); longer ones are worked out each time.
template <typename Result, int Bits = 6> class RawValueMemo
{
public:
    static constexpr qsizetype kMaxBytes = 22;

    template <typename Make> Result get(QByteArrayView raw, const Make &make)
    {
        if (raw.size() > kMaxBytes)
            return make(raw);
        Entry &entry = m_entries[shortTextHash(QLatin1StringView(raw)) >> (32 - Bits)];
        if (entry.length != raw.size() || !sameBytes(entry.bytes, raw)) {
            entry.result = make(raw);
            entry.length = static_cast<qint8>(raw.size());
            std::copy_n(raw.data(), raw.size(), entry.bytes);
        }
        return entry.result;
    }

private:
    // Byte by byte: the values are short, too short for a call of memcmp().
    static bool sameBytes(const char *bytes, QByteArrayView raw)
    {
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (bytes[i] != raw[i])
                return false;
        }
        return true;
    }

    struct Entry
    {
        Result result{};
        qint8 length = -1; // -1: unused
        char bytes[kMaxBytes];
    };
    std::array<Entry, size_t(1) << Bits> m_entries;
};
