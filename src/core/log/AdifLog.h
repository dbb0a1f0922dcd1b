#pragma once

#include <QByteArray>
#include <QByteArrayView>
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

// Byte offsets that only ever grow, as the tags of a log follow each other,
// in 2 bytes each: the low 16 bits of each, and for each value of the high
// 16 bits where its first offset stands. Where that is, is found from the
// high half of the first offset of each block of offsets.
class AdifTagOffsets
{
public:
    qsizetype size() const { return m_low.size(); }
    void reserve(qsizetype count) { m_low.reserve(count); }
    // offset: not below any offset appended before.
    void append(quint32 offset)
    {
        const quint32 high = offset >> 16;
        while (static_cast<quint32>(m_highFrom.size()) <= high)
            m_highFrom.append(static_cast<quint32>(m_low.size()));
        if (m_low.size() % kBlock == 0)
            m_blockHigh.append(high);
        m_low.append(static_cast<quint16>(offset));
    }
    quint32 at(qsizetype index) const;
    // Calls f with every offset in turn, without looking up each one's high
    // half.
    template <typename F> void forEach(F &&f) const
    {
        qsizetype high = 0;
        for (qsizetype i = 0; i < m_low.size(); ++i) {
            while (high + 1 < m_highFrom.size() && m_highFrom.at(high + 1) <= static_cast<quint32>(i))
                ++high;
            f(static_cast<quint32>(high) << 16 | m_low.at(i));
        }
    }
    // Keeps the first count offsets; the next appended lie beyond those dropped.
    void truncate(qsizetype count);

private:
    static constexpr qsizetype kBlock = 256;

    QList<quint16> m_low;
    QList<quint32> m_highFrom; // [high]: the index of the first offset of that high half or above
    QList<quint32> m_blockHigh; // [block]: the high half of its first offset
};

// The bytes of a log as read, kept whole, and where each of its fields lies:
// the '<' of each field's tag, in one flat array for the whole log (the tag
// itself gives the value's place and length). The records of a log mostly
// name the same fields in the same order: each such run of names, a layout,
// is kept once, and a record names its layout. Values are decoded when asked
// for. Never changed once read, so that any thread may read it.
class AdifLogText
{
public:
    AdifLogText();

    QByteArray bytes;
    AdifTagOffsets tagOffsets; // every field of every record, in file order
    QList<QString> names; // upper-cased field names, by number
    QList<quint32> layoutNames; // the name numbers of every layout, one layout after the other
    QList<quint32> layoutStarts; // where each layout begins in layoutNames, and where the last ends

    qsizetype layoutSize(quint32 layout) const { return layoutStarts.at(layout + 1) - layoutStarts.at(layout); }
    quint32 nameIdIn(quint32 layout, qsizetype k) const { return layoutNames.at(layoutStarts.at(layout) + k); }
    // The field at index of tagOffsets, named by nameId.
    AdifField field(qsizetype index, quint32 nameId) const;
    QString value(qsizetype index, quint32 nameId) const;
    // The value's bytes as the file holds them.
    QByteArrayView rawValue(qsizetype index, quint32 nameId) const;
    // Where the value lies: its offset and length.
    std::pair<qint64, qint64> valuePlace(qsizetype index, quint32 nameId) const;
    // Where the value of the tag at that offset of bytes lies; nameLength:
    // the length of its name where known, else 0.
    static std::pair<qint64, qint64> valuePlaceAt(QByteArrayView bytes, qsizetype tag, qsizetype nameLength);
    // The number of a name (upper case), or -1 when no field has it.
    qint64 nameIdOf(QLatin1StringView name) const;

private:
    quint64 m_serial; // tells texts apart in the lookups of names
};

// One QSO: the fields of one record in file order, read from the log's text
// when asked for. Copying a record copies no field.
class QsoRecord
{
public:
    QsoRecord() = default;
    // The record whose fields begin at firstField of text's tagOffsets and
    // are named as layout has it.
    QsoRecord(std::shared_ptr<const AdifLogText> text, qsizetype firstField, quint32 layout, qint64 eorOffset);
    // A record of these names and values, for records made in memory; its
    // offsets count in a text of its own.
    static QsoRecord fromValues(const QList<std::pair<QString, QString>> &fields);

    // Byte offset of the '<' of this record's <EOR>; -1 when the file ended
    // before the record was closed.
    qint64 eorOffset = -1;

    qsizetype fieldCount() const { return m_text ? m_text->layoutSize(m_layout) : 0; }
    bool hasFields() const { return fieldCount() > 0; }
    AdifField fieldAt(qsizetype k) const { return m_text->field(m_first + k, nameIdAt(k)); }
    const QString &nameAt(qsizetype k) const { return m_text->names.at(nameIdAt(k)); }
    QString valueAt(qsizetype k) const { return m_text->value(m_first + k, nameIdAt(k)); }
    // The value's bytes as the file holds them, within textBytes().
    QByteArrayView rawValueAt(qsizetype k) const { return m_text->rawValue(m_first + k, nameIdAt(k)); }
    const QByteArray &textBytes() const { return m_text->bytes; }
    // Every field, decoded.
    QList<AdifField> fields() const;

    // The number of the first field of that name (upper case), or -1.
    qsizetype indexOf(QLatin1StringView name) const;
    // The first field of that name (upper case), or nothing.
    std::optional<AdifField> field(QLatin1StringView name) const;
    // Its value, or an empty string when the record has no such field.
    QString value(QLatin1StringView name) const;

private:
    friend class LogField;

    quint32 nameIdAt(qsizetype k) const { return m_text->nameIdIn(m_layout, k); }

    std::shared_ptr<const AdifLogText> m_text;
    quint32 m_first = 0;
    quint32 m_layout = 0;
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
