#include "core/log/AdifReader.h"

#include "core/BoundedFile.h"
#include "core/log/AdifStrings.h"
#include "core/log/LogContentHash.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// ---- tags --------------------------------------------------------------------

// Printable ASCII without the bytes that delimit tags and lists.
constexpr std::array<bool, 256> kNameBytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0x21; c < 0x7F; ++c)
        table[static_cast<size_t>(c)] = c != '<' && c != '>' && c != ':' && c != ',' && c != '{' && c != '}';
    return table;
}();

bool isNameByte(unsigned char c)
{
    return kNameBytes[c];
}

unsigned char upperAscii(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

bool isMarker(const char *name, qsizetype length, const char (&marker)[4])
{
    return length == 3 && upperAscii(name[0]) == marker[0] && upperAscii(name[1]) == marker[1]
        && upperAscii(name[2]) == marker[2];
}

// Offsets are kept in 32 bits.
constexpr qsizetype kMaxLogBytes = std::numeric_limits<quint32>::max();

// ---- the reader ----------------------------------------------------------------

// One pass over the bytes: find the next '<', read the tag there, take the
// value by its length, and carry on after it.
class Parser
{
public:
    Parser(QByteArray bytes, const AdifRecordObserver &observer)
        : m_bytes(std::move(bytes))
        , m_data(m_bytes.constData())
        , m_size(std::min<qsizetype>(m_bytes.size(), kMaxLogBytes))
        , m_text(std::make_shared<AdifLogText>())
        , m_observer(observer)
    {
    }

    // A parser that keeps only the fields of these names (upper case).
    Parser(QByteArray bytes, std::span<const QLatin1StringView> chosen)
        : Parser(std::move(bytes), kNoObserver)
    {
        m_choosing = true;
        m_chosen = chosen;
    }

    AdifLog run()
    {
        m_log.fileSize = m_size;
        m_text->bytes = m_bytes;
        // Room for the fields of a typical log, whose fields take 12 bytes or
        // more: pages that stay unused are never touched, so they take no
        // memory.
        m_text->tagOffsets.reserve(m_size / 12);
        // Likewise room for records of 64 bytes or more (real ones take 150
        // to 400), so that a large log is never copied to a larger list
        // while the whole file is held.
        m_log.records.reserve(m_size / 64);
        m_text->layoutStarts.append(0);
        qsizetype pos = 0;
        if (m_size >= 3 && std::memcmp(m_data, "\xEF\xBB\xBF", 3) == 0)
            pos = 3;
        // A file that starts with '<' has no header; anything else opens one.
        m_headerText = pos < m_size && m_data[pos] != '<';
        while (pos < m_size) {
            const void *found = std::memchr(m_data + pos, '<', static_cast<size_t>(m_size - pos));
            if (!found)
                break;
            pos = readTag(static_cast<const char *>(found) - m_data);
        }
        if (m_size < m_bytes.size())
            problem(m_size, QStringLiteral("the log is larger than 4 GB, the most that can be read"));
        finish();
        m_text->names = m_names.names();
        if (m_choosing)
            keepOnlyChosenBytes();
        return std::move(m_log);
    }

private:
    bool inHeader() const { return m_headerText && !m_seenEoh && m_log.records.isEmpty(); }

    void problem(qsizetype offset, const QString &message)
    {
        m_log.problems.append({offset, inHeader() ? 0 : m_log.records.size() + 1, message});
    }

    QString nameAt(qsizetype begin, qsizetype length) const
    {
        return QString::fromLatin1(m_data + begin, length).toUpper();
    }

    // Reads what starts at the '<' at `at`; returns where to go on.
    qsizetype readTag(qsizetype at)
    {
        qsizetype i = at + 1;
        while (i < m_size && isNameByte(static_cast<unsigned char>(m_data[i])))
            ++i;
        const qsizetype nameLength = i - at - 1;
        if (i == m_size) {
            problem(at, QStringLiteral("the file ends inside a tag"));
            return m_size;
        }
        if (nameLength == 0)
            return at + 1; // a '<' in text between fields
        if (m_data[i] == '>') {
            const char *name = m_data + at + 1;
            if (isMarker(name, nameLength, "EOR"))
                endRecord(at);
            else if (isMarker(name, nameLength, "EOH"))
                endHeader();
            // Other tags without a length (such as <APP_LoTW_EOF>) carry no data.
            return i + 1;
        }
        if (m_data[i] != ':')
            return at + 1; // not a tag: text such as "<see below"
        return readField(at, nameLength, i + 1);
    }

    // The field whose name ends before `i`, where its length begins.
    qsizetype readField(qsizetype at, qsizetype nameLength, qsizetype i)
    {
        // Lengths beyond the rest of the file are refused below; counting
        // stops growing long before qint64 could overflow.
        constexpr qint64 kCap = qint64(1) << 50;
        qint64 length = 0;
        const qsizetype digitsBegin = i;
        while (i < m_size && m_data[i] >= '0' && m_data[i] <= '9') {
            if (length < kCap)
                length = length * 10 + (m_data[i] - '0');
            ++i;
        }
        const bool hasDigits = i > digitsBegin;
        if (i < m_size && m_data[i] == ':' && hasDigits) {
            ++i; // a type indicator: letters
            while (i < m_size && ((m_data[i] >= 'A' && m_data[i] <= 'Z') || (m_data[i] >= 'a' && m_data[i] <= 'z')))
                ++i;
        }
        if (i == m_size) {
            problem(at, QStringLiteral("the file ends inside the tag of field “%1”").arg(nameAt(at + 1, nameLength)));
            return m_size;
        }
        if (!hasDigits || m_data[i] != '>') {
            problem(at,
                    QStringLiteral("field “%1” has a tag that is not <NAME:LENGTH> or "
                                   "<NAME:LENGTH:TYPE>")
                        .arg(nameAt(at + 1, nameLength)));
            return i; // the search for the next tag goes on from here
        }
        const qsizetype valueOffset = i + 1;
        if (length > m_size - valueOffset) {
            problem(at,
                    QStringLiteral("field “%1” is longer than the rest of the file").arg(nameAt(at + 1, nameLength)));
            return valueOffset;
        }
        noteName(at + 1, nameLength); // before the field counts as pending
        if (!m_choosing || m_chosenIds[m_namesNow.back().id] || mayBeHeader())
            m_text->tagOffsets.append(static_cast<quint32>(at));
        m_valuesNow.push_back({static_cast<quint32>(valueOffset), static_cast<quint32>(length)});
        return valueOffset + static_cast<qsizetype>(length);
    }

    // The fields kept of the record (or header) being read: all of them,
    // unless only chosen fields are kept.
    qsizetype pendingCount() const { return m_text->tagOffsets.size() - m_pendingFrom; }
    // Whether the fields being read may yet turn out to be the header.
    bool mayBeHeader() const { return !m_seenEoh && m_log.records.isEmpty(); }

    // Notes the number of the name at `begin` for the record being read.
    // Records of one log name their fields alike and in the same order: the name in the same place of the
    // record before, spelt the same, is the same name.
    void noteName(qsizetype begin, qsizetype length)
    {
        const auto place = static_cast<qsizetype>(m_namesNow.size());
        if (place < static_cast<qsizetype>(m_namesBefore.size())) {
            const SpeltName &before = m_namesBefore[static_cast<size_t>(place)];
            if (before.length == length && std::memcmp(m_data + before.begin, m_data + begin, length) == 0) {
                m_namesNow.push_back({before.id, begin, length});
                return;
            }
        }
        const quint32 id = m_names.idOf(m_data + begin, length);
        if (id == static_cast<quint32>(m_text->names.size())) { // a new name: the observer may read it
            m_text->names.append(m_names.intern(m_data + begin, length));
            m_chosenIds.push_back(std::find(m_chosen.begin(), m_chosen.end(), m_text->names.constLast())
                                  != m_chosen.end());
        }
        m_namesNow.push_back({id, begin, length});
    }

    void startRecord()
    {
        m_pendingFrom = m_text->tagOffsets.size();
        m_namesBefore.swap(m_namesNow);
        m_namesNow.clear();
        m_valuesNow.clear();
    }

    void closeRecord(qint64 eorOffset)
    {
        if (m_choosing && mayBeHeader())
            forgetUnchosenFields();
        const quint32 layout = layoutOfRecord();
        m_log.records.append(QsoRecord(m_text, m_pendingFrom, layout, eorOffset));
        if (m_observer)
            m_observer(AdifClosedRecord{m_log.records.constLast(), m_bytes, m_valuesNow, m_reading, layout});
        startRecord();
    }

    // The number of the layout that names the record's fields as read: most
    // often the layout of the record before, else one met before, else a new one.
    quint32 layoutOfRecord()
    {
        m_ids.clear();
        for (const SpeltName &name : m_namesNow) {
            if (!m_choosing || m_chosenIds[name.id])
                m_ids.push_back(name.id);
        }
        if (m_lastLayout >= 0 && sameIds(static_cast<quint32>(m_lastLayout)))
            return static_cast<quint32>(m_lastLayout);
        size_t hash = m_ids.size();
        for (quint32 id : m_ids)
            hash = (hash ^ id) * 0x100000001B3ull;
        for (auto [at, end] = m_layouts.equal_range(hash); at != end; ++at) {
            if (sameIds(at->second)) {
                m_lastLayout = at->second;
                return at->second;
            }
        }
        QList<quint32> &starts = m_text->layoutStarts;
        const auto layout = static_cast<quint32>(starts.size() - 1);
        for (quint32 id : m_ids)
            m_text->layoutNames.append(id);
        starts.append(static_cast<quint32>(m_text->layoutNames.size()));
        m_layouts.emplace(hash, layout);
        m_lastLayout = layout;
        return layout;
    }

    bool sameIds(quint32 layout) const
    {
        return m_text->layoutSize(layout) == static_cast<qsizetype>(m_ids.size())
            && std::equal(m_ids.begin(), m_ids.end(),
                          m_text->layoutNames.constBegin() + m_text->layoutStarts.at(layout));
    }

    // The fields read since the last record as header fields, decoded: they
    // are few, and read once.
    void takeHeader()
    {
        m_text->names = m_names.names();
        for (qsizetype k = 0; k < pendingCount(); ++k)
            m_log.headerFields.append(m_text->field(m_pendingFrom + k, m_namesNow[static_cast<size_t>(k)].id));
        dropPending();
    }

    void dropPending()
    {
        m_text->tagOffsets.truncate(m_pendingFrom);
        startRecord();
    }

    void endRecord(qsizetype at)
    {
        if (!m_namesNow.empty()) // else <EOR><EOR>: nothing to keep
            closeRecord(at);
    }

    void endHeader()
    {
        if (!m_seenEoh && m_log.records.isEmpty())
            takeHeader();
        else // the header of a second log appended to the first; its fields
            // describe that export, not a QSO.
            dropPending();
        m_seenEoh = true;
    }

    void finish()
    {
        if (inHeader()) {
            problem(m_size, QStringLiteral("the header is not closed by <EOH>"));
            takeHeader();
            return;
        }
        if (m_namesNow.empty())
            return;
        problem(m_size, QStringLiteral("the last record is not closed by <EOR>"));
        closeRecord(-1);
    }

    // Of the record being closed, whose fields were all kept in case they
    // were the header, forgets those whose names are not chosen; their bytes
    // go when the reading ends.
    void forgetUnchosenFields()
    {
        m_pendingNow.clear();
        for (qsizetype k = 0; k < pendingCount(); ++k)
            m_pendingNow.push_back(m_text->tagOffsets.at(m_pendingFrom + k));
        m_text->tagOffsets.truncate(m_pendingFrom);
        for (size_t k = 0; k < m_pendingNow.size(); ++k) {
            if (m_chosenIds[m_namesNow[k].id])
                m_text->tagOffsets.append(m_pendingNow[k]);
        }
    }

    // Moves the tags and values of the fields kept to the front of the
    // bytes, in file order, and lets the bytes beyond go: every offset only
    // gets smaller, so that each field is read before anything is written
    // over it.
    void keepOnlyChosenBytes()
    {
        AdifLogText &text = *m_text;
        m_bytes = QByteArray(); // the text's bytes are the only copy left, to change in place
        char *data = text.bytes.data();
        AdifTagOffsets offsets;
        offsets.reserve(text.tagOffsets.size());
        qsizetype kept = 0;
        text.tagOffsets.forEach([&](quint32 from) {
            const auto [value, length] = AdifLogText::valuePlaceAt(text.bytes, from, 0);
            const qsizetype to = value + length;
            std::memmove(data + kept, data + from, static_cast<size_t>(to - from));
            offsets.append(static_cast<quint32>(kept));
            kept += to - from;
        });
        text.tagOffsets = std::move(offsets);
        text.bytes.resize(kept);
        text.bytes.squeeze();
    }

    QByteArray m_bytes;
    const char *m_data;
    qsizetype m_size;
    AdifLog m_log;
    std::shared_ptr<AdifLogText> m_text;
    const AdifRecordObserver &m_observer;
    static inline const AdifRecordObserver kNoObserver;
    bool m_choosing = false;
    std::span<const QLatin1StringView> m_chosen;
    std::vector<bool> m_chosenIds; // by name number
    std::vector<quint32> m_pendingNow; // the tag offsets of the record being closed
    const quint64 m_reading = ++s_readings;
    static inline std::atomic<quint64> s_readings = 0;
    AdifFieldNames m_names;
    // The names of the record before and of this one, by place.
    struct SpeltName
    {
        quint32 id;
        qsizetype begin;
        qsizetype length;
    };
    std::vector<SpeltName> m_namesBefore, m_namesNow;
    std::vector<AdifValueSpan> m_valuesNow; // where the values of this record lie
    std::vector<quint32> m_ids; // the name numbers of the record being closed
    std::unordered_multimap<size_t, quint32> m_layouts; // by the hash of their names
    qint64 m_lastLayout = -1;
    qsizetype m_pendingFrom = 0; // the first span of the record (or header) being read
    bool m_headerText = false;
    bool m_seenEoh = false;
};

} // namespace

AdifLog parseAdif(const QByteArray &bytes, const AdifRecordObserver &observer)
{
    return Parser(bytes, observer).run();
}

QByteArray adifContentHash(const QByteArray &bytes)
{
    return LogContentHash::of(bytes);
}

namespace {

// The bytes of the log file at path, or why they could not be read.
Result readLogBytes(const QString &path, QByteArray &bytes)
{
    const QString name = QFileInfo(path).fileName();
    BoundedRead read = readBoundedFile(path, kMaxAdifFileBytes);
    switch (read.fault) {
    case BoundedRead::None: break;
    case BoundedRead::Missing:
        return Result::failure(QStringLiteral("Could not open “%1”: there is no such file.").arg(name));
    case BoundedRead::NotAFile:
        return Result::failure(QStringLiteral("Could not open “%1”: it is not a file.").arg(name));
    case BoundedRead::TooLarge:
        return Result::failure(QStringLiteral("Could not open “%1”: it is larger than %2 MB, "
                                              "the largest log that can be read.")
                                   .arg(name)
                                   .arg(kMaxAdifFileBytes / (1024 * 1024)));
    case BoundedRead::CannotOpen:
        return Result::failure(QStringLiteral("Could not open “%1”: %2.").arg(name, read.systemError));
    case BoundedRead::CannotRead:
        return Result::failure(QStringLiteral("Could not read “%1”: %2.").arg(name, read.systemError));
    }
    bytes = std::move(read.bytes);
    return Result::success();
}

} // namespace

Result readAdifFile(const QString &path, AdifLog &log, LogHashing hashing, const AdifRecordObserver &observer)
{
    QByteArray bytes;
    if (const Result read = readLogBytes(path, bytes); !read)
        return read;
    log = parseAdif(bytes, observer);
    log.path = path;
    if (hashing == LogHashing::Hash)
        log.contentHash = adifContentHash(bytes);
    return Result::success();
}

AdifLog parseAdifFields(QByteArray bytes, std::span<const QLatin1StringView> names)
{
    return Parser(std::move(bytes), names).run();
}

Result readAdifFields(const QString &path, AdifLog &log, std::span<const QLatin1StringView> names)
{
    QByteArray bytes;
    if (const Result read = readLogBytes(path, bytes); !read)
        return read;
    log = parseAdifFields(std::move(bytes), names);
    log.path = path;
    return Result::success();
}
