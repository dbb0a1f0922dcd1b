#pragma once

#include <QString>

#include <array>
#include <cstdint>

// What was worked out from a value, remembered by the value's string itself.
// The log hands out one shared string for a short value that repeats (a band,
// a mode, a date, the own call), so a repeat is found by the string's address
// and length, without hashing or comparing its text. The memo keeps the
// strings it remembers, so that an address it holds always has the same text.
template <typename Result> class ValueMemo
{
public:
    template <typename Make> Result get(const QString &value, const Make &make)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(value.constData());
        Entry &entry = m_entries[(address * 0x9E3779B97F4A7C15ull) >> (64 - kBits)];
        if (!entry.used || entry.value.constData() != value.constData() || entry.value.size() != value.size()) {
            entry.value = value;
            entry.result = make(value);
            entry.used = true;
        }
        return entry.result;
    }

private:
    static constexpr int kBits = 6;
    struct Entry
    {
        QString value;
        Result result{};
        bool used = false;
    };
    std::array<Entry, size_t(1) << kBits> m_entries;
};
