/*
 * Locates and decodes the values of a read log on demand. A QsoRecord turns a field's place into a
 * tag index plus a name number. AdifLogText then gets the tag's byte offset from AdifTagOffsets,
 * parses the tag at that offset to find the value, and decodes it through a per-thread cache. Name
 * lookups are cached per thread by each text's serial, so entries from different texts never
 * answer for each other.
 */
#include "core/log/AdifLog.h"

#include "core/log/AdifStrings.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

namespace {

// Decoded short values of this thread, which repeat from QSO to QSO.
AdifValueCache &valueCache()
{
    // Being thread_local, each thread has its own cache, so no lock is needed.
    thread_local AdifValueCache cache;
    return cache;
}

// The numbers of the names asked for lately on this thread, by text: a
// record is asked for the same few names over and over.
class NameLookups
{
public:
    static constexpr qsizetype kMaxLength = 24;

    // The number of name in the text of serial, when asked for before.
    bool find(quint64 serial, QLatin1StringView name, qint64 &id) const
    {
        // Names that hash to the same slot overwrite each other, so an entry counts only when
        // serial, length and bytes all match.
        const Entry &entry = m_entries[slotOf(name)];
        if (entry.serial != serial || entry.length != name.size()
            || std::memcmp(entry.name, name.data(), static_cast<size_t>(name.size())) != 0)
            return false;
        id = entry.id;
        return true;
    }

    void remember(quint64 serial, QLatin1StringView name, qint64 id)
    {
        Entry &entry = m_entries[slotOf(name)];
        entry.serial = serial;
        entry.length = name.size();
        std::memcpy(entry.name, name.data(), static_cast<size_t>(name.size()));
        entry.id = id;
    }

private:
    struct Entry
    {
        // Serials start at 1 (nextTextSerial), so the zeroed entries of a new table never match.
        quint64 serial = 0; // 0: empty
        qsizetype length = 0;
        char name[kMaxLength];
        qint64 id = -1;
    };
    // Being a power of two lets slotOf mask the hash instead of dividing.
    static constexpr size_t kEntries = 64; // a power of two

    static size_t slotOf(QLatin1StringView name)
    {
        // For "AB": 2*31+65 = 127, then 127*31+66 = 4003, and 4003 & 63 = 35.
        size_t hash = static_cast<size_t>(name.size());
        for (char c : name)
            hash = hash * 31 + static_cast<unsigned char>(c);
        return hash & (kEntries - 1);
    }

    std::array<Entry, kEntries> m_entries{};
};

std::atomic<quint64> nextTextSerial{1};

} // namespace

quint32 AdifTagOffsets::at(qsizetype index) const
{
    // The high half lies between that of the offset's block and that of the
    // next block: most often the same.
    const qsizetype block = index / kBlock;
    // The search runs from the block's high half up to and including the next block's high half.
    // With m_highFrom {0, 300}, index 299 gives upper_bound at 300, so high 0. Index 300 gives the
    // end, so high 1.
    const auto from = m_highFrom.cbegin() + m_blockHigh.at(block);
    const auto to =
        block + 1 < m_blockHigh.size() ? m_highFrom.cbegin() + m_blockHigh.at(block + 1) + 1 : m_highFrom.cend();
    const auto high = std::upper_bound(from, to, static_cast<quint32>(index)) - m_highFrom.cbegin() - 1;
    return (static_cast<quint32>(high) << 16) | m_low.at(index);
}

void AdifTagOffsets::truncate(qsizetype count)
{
    m_low.resize(count);
    m_blockHigh.resize((count + kBlock - 1) / kBlock);
    // Those that name a later first offset are set anew as offsets come.
    while (!m_highFrom.isEmpty() && m_highFrom.last() > static_cast<quint32>(count))
        m_highFrom.removeLast();
}

AdifLogText::AdifLogText()
    : m_serial(nextTextSerial.fetch_add(1, std::memory_order_relaxed))
{
}

qint64 AdifLogText::nameIdOf(QLatin1StringView name) const
{
    thread_local NameLookups lookups;
    // Longer names are not cached, since an Entry holds only kMaxLength bytes of name.
    const bool cached = name.size() <= NameLookups::kMaxLength;
    qint64 id = -1;
    if (cached && lookups.find(m_serial, name, id))
        return id;
    id = names.indexOf(name);
    // Misses (-1) are remembered too, so asking again for a name no field has skips the linear
    // indexOf.
    if (cached)
        lookups.remember(m_serial, name, id);
    return id;
}

std::pair<qint64, qint64> AdifLogText::valuePlace(qsizetype index, quint32 nameId) const
{
    return valuePlaceAt(bytes, tagOffsets.at(index), names.at(nameId).size());
}

std::pair<qint64, qint64> AdifLogText::valuePlaceAt(QByteArrayView bytes, qsizetype tag, qsizetype nameLength)
{
    // The reader kept only tags of the form <NAME:LENGTH> or
    // <NAME:LENGTH:TYPE> whose value lies within the bytes; where the
    // name's length is known, its end need not be looked for.
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    // With the right nameLength this lands on the ':'. For "<CALL:5>" at tag 0 with nameLength 4,
    // i is 5. With nameLength 0 it lands on a name byte, so the name is scanned instead.
    qsizetype i = tag + 1 + nameLength;
    if (i >= size || data[i] != ':') {
        i = tag + 1;
        while (i < size && data[i] != ':')
            ++i;
    }
    ++i;
    qint64 length = 0;
    while (i < size && data[i] >= '0' && data[i] <= '9') {
        // Growth stops once length passes size; the final min clamps it anyway, so qint64 cannot
        // overflow.
        if (length <= size)
            length = length * 10 + (data[i] - '0');
        ++i;
    }
    while (i < size && data[i] != '>')
        ++i;
    // Both the offset and the length are clamped, so the returned place never reaches past the
    // bytes.
    const qint64 valueOffset = std::min<qint64>(i + 1, size);
    return {valueOffset, std::min(length, size - valueOffset)};
}

QByteArrayView AdifLogText::rawValue(qsizetype index, quint32 nameId) const
{
    const auto [offset, length] = valuePlace(index, nameId);
    return QByteArrayView(bytes.constData() + offset, length);
}

QString AdifLogText::value(qsizetype index, quint32 nameId) const
{
    const QByteArrayView raw = rawValue(index, nameId);
    return valueCache().value(raw.data(), raw.size());
}

AdifField AdifLogText::field(qsizetype index, quint32 nameId) const
{
    const auto [offset, length] = valuePlace(index, nameId);
    return AdifField{names.at(nameId), valueCache().value(bytes.constData() + offset, length), tagOffsets.at(index),
                     offset, length};
}

QsoRecord::QsoRecord(std::shared_ptr<const AdifLogText> text, qsizetype firstField, quint32 layout, qint64 eorOffset)
    : eorOffset(eorOffset)
    , m_text(std::move(text))
    , m_first(static_cast<quint32>(firstField))
    , m_layout(layout)
{
}

QsoRecord QsoRecord::fromValues(const QList<std::pair<QString, QString>> &fields)
{
    auto text = std::make_shared<AdifLogText>();
    // Each field is written as <NAME:N>value with N its UTF-8 byte count, followed by a space. A
    // repeated name reuses its number. {"CALL","K1ABC"} gives "<CALL:5>K1ABC <EOR>" with eor 14.
    for (const auto &[name, value] : fields) {
        const QByteArray bytes = value.toUtf8();
        qsizetype id = text->names.indexOf(name);
        if (id < 0) {
            id = text->names.size();
            text->names.append(name);
        }
        text->tagOffsets.append(static_cast<quint32>(text->bytes.size()));
        text->layoutNames.append(static_cast<quint32>(id));
        text->bytes += '<' + name.toLatin1() + ':' + QByteArray::number(bytes.size()) + '>' + bytes + ' ';
    }
    const qint64 eor = text->bytes.size();
    text->bytes += "<EOR>";
    // The fields form one layout, layout 0, running from 0 to their count.
    text->layoutStarts = {0, static_cast<quint32>(text->layoutNames.size())};
    return QsoRecord(std::move(text), 0, 0, eor);
}

QList<AdifField> QsoRecord::fields() const
{
    const qsizetype count = fieldCount();
    QList<AdifField> all;
    all.reserve(count);
    for (qsizetype k = 0; k < count; ++k)
        all.append(fieldAt(k));
    return all;
}

qsizetype QsoRecord::indexOf(QLatin1StringView name) const
{
    // A default-constructed record has no text and so no fields.
    if (!m_text)
        return -1;
    const qint64 id = m_text->nameIdOf(name);
    if (id < 0)
        return -1;
    const qsizetype count = fieldCount();
    // A layout's name numbers lie together, so a linear scan finds the first field of that name.
    const quint32 *ids = m_text->layoutNames.constData() + m_text->layoutStarts.at(m_layout);
    for (qsizetype k = 0; k < count; ++k) {
        if (ids[k] == id)
            return k;
    }
    return -1;
}

std::optional<AdifField> QsoRecord::field(QLatin1StringView name) const
{
    const qsizetype k = indexOf(name);
    return k < 0 ? std::nullopt : std::optional<AdifField>(fieldAt(k));
}

QString QsoRecord::value(QLatin1StringView name) const
{
    const qsizetype k = indexOf(name);
    return k < 0 ? QString() : valueAt(k);
}
