#include "core/log/AdifReader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <vector>

namespace {

// ---- names -------------------------------------------------------------------

bool isNameByte(unsigned char c)
{
    // Printable ASCII without the bytes that delimit tags and lists.
    return c > 0x20 && c < 0x7F && c != '<' && c != '>' && c != ':' && c != ','
        && c != '{' && c != '}';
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

// The upper-cased field names of one log. Every field of a name shares one
// QString, so a log of a million fields holds a few dozen name strings.
class FieldNames
{
public:
    FieldNames() : m_slots(64, -1) {}

    const QString &intern(const char *name, qsizetype length)
    {
        quint32 hash = 2166136261u; // FNV-1a over the upper-cased bytes
        for (qsizetype i = 0; i < length; ++i)
            hash = (hash ^ upperAscii(static_cast<unsigned char>(name[i]))) * 16777619u;
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const qint32 index = m_slots[slot];
            if (index < 0)
                return insert(slot, hash, name, length);
            const Entry &entry = m_entries[static_cast<size_t>(index)];
            if (entry.hash == hash && matches(entry.upper, name, length))
                return entry.name;
        }
    }

private:
    struct Entry
    {
        quint32 hash;
        QByteArray upper;
        QString name;
    };

    static bool matches(const QByteArray &upper, const char *name, qsizetype length)
    {
        if (upper.size() != length)
            return false;
        for (qsizetype i = 0; i < length; ++i) {
            if (static_cast<unsigned char>(upper[i]) != upperAscii(static_cast<unsigned char>(name[i])))
                return false;
        }
        return true;
    }

    const QString &insert(size_t slot, quint32 hash, const char *name, qsizetype length)
    {
        QByteArray upper(name, length);
        for (char &c : upper)
            c = static_cast<char>(upperAscii(static_cast<unsigned char>(c)));
        m_entries.push_back({hash, upper, QString::fromLatin1(upper)});
        m_slots[slot] = static_cast<qint32>(m_entries.size() - 1);
        if (m_entries.size() * 2 > m_slots.size())
            grow();
        return m_entries.back().name;
    }

    void grow()
    {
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

    std::vector<qint32> m_slots; // index into m_entries, or -1
    // A deque would keep references stable; a vector is fine because a name
    // is copied (shared) into the field before the next intern() call.
    std::vector<Entry> m_entries;
};

// ---- values ------------------------------------------------------------------

bool isAscii(const char *data, qsizetype length)
{
    qsizetype i = 0;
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

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no cut-off sequence.
bool isValidUtf8(const unsigned char *p, qsizetype length)
{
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
        if (length - i <= extra)
            return false;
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

QString decodeValue(const char *data, qsizetype length)
{
    if (length == 0)
        return QString();
    if (isAscii(data, length))
        return QString::fromLatin1(data, length);
    if (isValidUtf8(reinterpret_cast<const unsigned char *>(data), length))
        return QString::fromUtf8(data, length);
    return QString::fromLatin1(data, length);
}

// Short values that repeat from QSO to QSO (band, mode, report, own call,
// date) share one string rather than each allocating its own.
class ValueCache
{
public:
    QString value(const char *data, qsizetype length)
    {
        if (length == 0 || length > kMaxBytes)
            return decodeValue(data, length);
        quint32 hash = 2166136261u;
        for (qsizetype i = 0; i < length; ++i)
            hash = (hash ^ static_cast<unsigned char>(data[i])) * 16777619u;
        Entry &entry = m_entries[hash & (kEntries - 1)];
        if (entry.length != length || std::memcmp(entry.bytes, data, static_cast<size_t>(length)) != 0) {
            entry.value = decodeValue(data, length);
            entry.length = length;
            std::memcpy(entry.bytes, data, static_cast<size_t>(length));
        }
        return entry.value;
    }

private:
    static constexpr qsizetype kMaxBytes = 16;
    static constexpr size_t kEntries = 1024; // a power of two
    struct Entry
    {
        QString value;
        qsizetype length = -1;
        char bytes[kMaxBytes];
    };
    std::vector<Entry> m_entries = std::vector<Entry>(kEntries);
};

// ---- the reader ----------------------------------------------------------------

// One pass over the bytes: find the next '<', read the tag there, take the
// value by its length, and carry on after it.
class Parser
{
public:
    explicit Parser(const QByteArray &bytes)
        : m_data(bytes.constData()), m_size(bytes.size()) {}

    AdifLog run()
    {
        m_log.fileSize = m_size;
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
        finish();
        return std::move(m_log);
    }

private:
    bool inHeader() const { return m_headerText && !m_seenEoh && m_log.records.isEmpty(); }

    void problem(qsizetype offset, const QString &message)
    {
        m_log.problems.append(
            {offset, inHeader() ? 0 : m_log.records.size() + 1, message});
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
            while (i < m_size && ((m_data[i] >= 'A' && m_data[i] <= 'Z')
                                  || (m_data[i] >= 'a' && m_data[i] <= 'z')))
                ++i;
        }
        if (i == m_size) {
            problem(at, QStringLiteral("the file ends inside the tag of field “%1”")
                            .arg(nameAt(at + 1, nameLength)));
            return m_size;
        }
        if (!hasDigits || m_data[i] != '>') {
            problem(at, QStringLiteral("field “%1” has a tag that is not <NAME:LENGTH> or "
                                       "<NAME:LENGTH:TYPE>").arg(nameAt(at + 1, nameLength)));
            return i; // not '<'-free: the search for the next tag starts here
        }
        const qsizetype valueOffset = i + 1;
        if (length > m_size - valueOffset) {
            problem(at, QStringLiteral("field “%1” is longer than the rest of the file")
                            .arg(nameAt(at + 1, nameLength)));
            return valueOffset;
        }
        if (m_pending.isEmpty())
            m_pending.reserve(m_expectedFields);
        m_pending.emplaceBack(AdifField{m_names.intern(m_data + at + 1, nameLength),
                                        m_values.value(m_data + valueOffset, length), at,
                                        valueOffset, length});
        return valueOffset + static_cast<qsizetype>(length);
    }

    void endRecord(qsizetype at)
    {
        if (m_pending.isEmpty())
            return; // <EOR><EOR>: nothing to keep
        m_expectedFields = m_pending.size();
        QsoRecord record;
        record.fields = std::move(m_pending);
        record.eorOffset = at;
        m_log.records.append(std::move(record));
        m_pending = QList<AdifField>();
    }

    void endHeader()
    {
        if (!m_seenEoh && m_log.records.isEmpty())
            m_log.headerFields = std::move(m_pending);
        // else: the header of a second log appended to the first; its fields
        // describe that export, not a QSO.
        m_pending = QList<AdifField>();
        m_seenEoh = true;
    }

    void finish()
    {
        if (inHeader()) {
            problem(m_size, QStringLiteral("the header is not closed by <EOH>"));
            m_log.headerFields = std::move(m_pending);
            return;
        }
        if (m_pending.isEmpty())
            return;
        problem(m_size, QStringLiteral("the last record is not closed by <EOR>"));
        QsoRecord record;
        record.fields = std::move(m_pending);
        m_log.records.append(std::move(record));
    }

    const char *m_data;
    qsizetype m_size;
    AdifLog m_log;
    FieldNames m_names;
    ValueCache m_values;
    QList<AdifField> m_pending; // fields of the record (or header) being read
    qsizetype m_expectedFields = 16;
    bool m_headerText = false;
    bool m_seenEoh = false;
};

} // namespace

AdifLog parseAdif(const QByteArray &bytes)
{
    return Parser(bytes).run();
}

QByteArray adifContentHash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256);
}

Result readAdifFile(const QString &path, AdifLog &log)
{
    const QString name = QFileInfo(path).fileName();
    const QFileInfo info(path);
    if (!info.exists())
        return Result::failure(QStringLiteral("Could not open “%1”: there is no such file.").arg(name));
    // A folder, a pipe or a device could block or stream without end.
    if (!info.isFile())
        return Result::failure(QStringLiteral("Could not open “%1”: it is not a file.").arg(name));
    const auto tooLarge = [&] {
        return Result::failure(QStringLiteral("Could not open “%1”: it is larger than %2 MB, "
                                              "the largest log that can be read.")
                                   .arg(name).arg(kMaxAdifFileBytes / (1024 * 1024)));
    };
    if (info.size() > kMaxAdifFileBytes)
        return tooLarge();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("Could not open “%1”: %2.").arg(name, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Result::failure(QStringLiteral("Could not read “%1”: %2.").arg(name, file.errorString()));
    if (bytes.size() > kMaxAdifFileBytes)
        return tooLarge(); // it grew while being read

    log = parseAdif(bytes);
    log.path = path;
    log.contentHash = adifContentHash(bytes);
    return Result::success();
}
