#include "core/log/AdifReader.h"

#include "core/BoundedFile.h"
#include "core/log/AdifStrings.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <cstring>

namespace {

// ---- tags --------------------------------------------------------------------

bool isNameByte(unsigned char c)
{
    // Printable ASCII without the bytes that delimit tags and lists.
    return c > 0x20 && c < 0x7F && c != '<' && c != '>' && c != ':' && c != ',' && c != '{' && c != '}';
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

// ---- the reader ----------------------------------------------------------------

// One pass over the bytes: find the next '<', read the tag there, take the
// value by its length, and carry on after it.
class Parser
{
public:
    explicit Parser(const QByteArray &bytes)
        : m_data(bytes.constData())
        , m_size(bytes.size())
    {
    }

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
        if (m_pending.isEmpty())
            m_pending.reserve(m_expectedFields);
        m_pending.emplaceBack(AdifField{m_names.intern(m_data + at + 1, nameLength),
                                        m_values.value(m_data + valueOffset, length), at, valueOffset, length});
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
    AdifFieldNames m_names;
    AdifValueCache m_values;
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
    const BoundedRead read = readBoundedFile(path, kMaxAdifFileBytes);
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

    log = parseAdif(read.bytes);
    log.path = path;
    log.contentHash = adifContentHash(read.bytes);
    return Result::success();
}
