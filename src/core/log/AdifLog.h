#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <utility>

// One field of an ADIF record or header, with where its value lies in the file,
// so that the log can be rewritten later changing only what must change.
struct AdifField
{
    QString name; // upper case: "QSL_SENT"
    QString value; // decoded: UTF-8, or Latin-1 where the bytes are not valid UTF-8
    qint64 tagOffset = 0; // byte offset of the '<' that opens the field's tag
    qint64 valueOffset = 0; // byte offset of the value's first byte
    qint64 valueLength = 0; // the value's length in bytes, as the tag gives it
};

// Where one field of a log lies: the '<' of its tag, and its name by number.
// The tag itself gives the value's place and length.
struct AdifFieldSpan
{
    quint32 tagOffset = 0;
    quint32 nameId = 0;
};
Q_DECLARE_TYPEINFO(AdifFieldSpan, Q_PRIMITIVE_TYPE);

// The bytes of a log as read, kept whole, and where each of its fields lies:
// one flat array for the whole log. Values are decoded when asked for. Never
// changed once read, so that any thread may read it.
class AdifLogText
{
public:
    QByteArray bytes;
    QList<AdifFieldSpan> spans; // every field of every record, in file order
    QList<QString> names; // upper-cased field names, by number

    const QString &nameOf(qsizetype span) const { return names.at(spans.at(span).nameId); }
    AdifField field(qsizetype span) const;
    QString value(qsizetype span) const;
    // The value's bytes as the file holds them.
    QByteArrayView rawValue(qsizetype span) const;
    // Where the value lies: its offset and length.
    std::pair<qint64, qint64> valuePlace(qsizetype span) const;
};

// One QSO: the fields of one record in file order, read from the log's text
// when asked for. Copying a record copies no field.
class QsoRecord
{
public:
    QsoRecord() = default;
    QsoRecord(std::shared_ptr<const AdifLogText> text, qsizetype firstSpan, qsizetype fieldCount, qint64 eorOffset);
    // A record of these names and values, for records made in memory; its
    // offsets count in a text of its own.
    static QsoRecord fromValues(const QList<std::pair<QString, QString>> &fields);

    // Byte offset of the '<' of this record's <EOR>; -1 when the file ended
    // before the record was closed.
    qint64 eorOffset = -1;

    qsizetype fieldCount() const { return m_count; }
    bool hasFields() const { return m_count > 0; }
    AdifField fieldAt(qsizetype k) const { return m_text->field(m_first + k); }
    const QString &nameAt(qsizetype k) const { return m_text->nameOf(m_first + k); }
    QString valueAt(qsizetype k) const { return m_text->value(m_first + k); }
    // Every field, decoded.
    QList<AdifField> fields() const;

    // The number of the first field of that name (upper case), or -1.
    qsizetype indexOf(QLatin1StringView name) const;
    // The first field of that name (upper case), or nothing.
    std::optional<AdifField> field(QLatin1StringView name) const;
    // Its value, or an empty string when the record has no such field.
    QString value(QLatin1StringView name) const;

private:
    std::shared_ptr<const AdifLogText> m_text;
    qsizetype m_first = 0;
    qsizetype m_count = 0;
};

// Something the reader could not read; the records before it are kept.
struct AdifProblem
{
    qint64 byteOffset = 0; // where in the file
    qint64 recordNumber = 0; // 1-based number of the record it belongs to
    QString message; // for a person: "field length is not a number"
};

// A log as read: its header and its records in file order.
struct AdifLog
{
    QString path; // the file it was read from; empty for bytes in memory
    QList<AdifField> headerFields;
    QList<QsoRecord> records;
    QList<AdifProblem> problems; // empty when the whole file was read
    qint64 fileSize = 0; // bytes read
    QByteArray contentHash; // of the bytes read, to detect a file changed since

    bool isComplete() const { return problems.isEmpty(); }
};
