/*
 * Builds the byte edits that mark QSO records as having a card sent, without rewriting the rest of
 * the file. sentMarkEdits() first validates the mark and the chosen records. It then reads each
 * record's own bytes through the supplied reader into a RecordBytes. It rewrites QSL_SENT,
 * QSLSDATE and QSL_SENT_VIA where they exist and inserts missing ones before <EOR>. All edits use
 * offsets into the whole file and come back sorted by begin, so a caller can apply them in one
 * pass. growthOf() says how much the file changes size.
 */
#include "core/log/SentMarkEdits.h"

#include <algorithm>

namespace {

// name is compared against the parsed field names, and value holds the exact bytes to write.
struct NewField
{
    QLatin1StringView name;
    QByteArray value;
};

// The bytes of one record as the file holds them, from its first tag to the
// end of its <EOR>; offsets stay those of the whole file.
class RecordBytes
{
public:
    bool load(const LogByteReader &read, const QsoRecord &record)
    {
        if (!record.hasFields() || record.eorOffset < 0)
            return false;
        // The record starts at its earliest tag. The range ends 5 bytes past eorOffset, so it
        // includes the "<EOR>" text itself.
        m_begin = record.eorOffset;
        for (qsizetype k = 0; k < record.fieldCount(); ++k)
            m_begin = std::min(m_begin, record.fieldAt(k).tagOffset);
        return m_begin >= 0 && read(m_begin, record.eorOffset + 5 - m_begin, m_bytes);
    }
    bool holds(qint64 offset, qint64 length) const
    {
        // The comparison is written as differences from m_begin, so adding offset and length
        // cannot overflow.
        return offset >= m_begin && length >= 0 && offset - m_begin <= m_bytes.size()
            && length <= m_bytes.size() - (offset - m_begin);
    }
    char at(qint64 offset) const { return m_bytes.at(offset - m_begin); }
    QByteArray mid(qint64 offset, qint64 length) const { return m_bytes.mid(offset - m_begin, length); }
    // Offset of c in [from, to), or -1.
    qint64 find(char c, qint64 from, qint64 to) const
    {
        const qsizetype at = m_bytes.indexOf(c, from - m_begin);
        // A match at or beyond `to` counts as absent, so a search stays within one tag.
        return at < 0 || at + m_begin >= to ? -1 : at + m_begin;
    }

private:
    QByteArray m_bytes;
    qint64 m_begin = 0;
};

Result mismatch()
{
    return Result::failure(QStringLiteral("the log in memory does not match the file"));
}

bool fieldLiesInRecord(const RecordBytes &bytes, const AdifField &field)
{
    // A field is trusted only if its tag starts with '<', the byte before its value is '>', and
    // the whole span is among the loaded bytes. Any other case is reported as a mismatch.
    return field.tagOffset < field.valueOffset && field.valueLength >= 0
        && bytes.holds(field.tagOffset, field.valueOffset + field.valueLength - field.tagOffset)
        && bytes.at(field.tagOffset) == '<' && bytes.at(field.valueOffset - 1) == '>';
}

// The field's tag and value with a new value: the name as the file writes it
// and its type indicator are kept.
bool rewriteField(const RecordBytes &bytes, const AdifField &field, const QByteArray &value, LogEdit &edit)
{
    // The first colon ends the name. The name's bytes, as the file spells them, are kept up to and
    // including that colon.
    const qint64 colon = bytes.find(':', field.tagOffset, field.valueOffset);
    if (colon < 0)
        return false;
    const qint64 typeColon = bytes.find(':', colon + 1, field.valueOffset);
    QByteArray text = bytes.mid(field.tagOffset, colon + 1 - field.tagOffset);
    // The length is the new value's byte count. For "20261212" the tag becomes, e.g.,
    // "<QSLSDATE:8>".
    text += QByteArray::number(value.size());
    if (typeColon >= 0)
        text += bytes.mid(typeColon, field.valueOffset - typeColon); // ":D>"
    else
        text += '>';
    text += value;
    // The edit replaces everything from '<' through the old value's last byte.
    edit = {field.tagOffset, field.valueOffset + field.valueLength, text};
    return true;
}

// What separates added fields: the line end that the record puts before its
// <EOR>, a space when it puts other text there, nothing when it puts nothing.
QByteArray separatorBeforeEor(const RecordBytes &bytes, const QsoRecord &record)
{
    // lastEnd is where the last field's value ends. The bytes from there to <EOR> show how this
    // record separates its fields.
    qint64 lastEnd = 0;
    for (const AdifField &field : record.fields())
        lastEnd = std::max(lastEnd, field.valueOffset + field.valueLength);
    const QByteArray gap = bytes.mid(lastEnd, std::max<qint64>(0, record.eorOffset - lastEnd));
    if (gap.contains("\r\n"))
        return QByteArrayLiteral("\r\n");
    if (gap.contains('\n'))
        return QByteArrayLiteral("\n");
    if (gap.contains('\r'))
        return QByteArrayLiteral("\r");
    // A record with only spaces or tabs before <EOR> gets a single space. One with nothing there
    // gets no separator.
    return gap.isEmpty() ? QByteArray() : QByteArrayLiteral(" ");
}

// Whether the record writes its field names in lower case (as WSJT-X does), so
// that added names follow suit.
bool writesLowerCase(const RecordBytes &bytes, const QsoRecord &record)
{
    // load() has already refused records without fields, so field 0 exists.
    const AdifField first = record.fieldAt(0);
    const QByteArray name = bytes.mid(first.tagOffset + 1, first.name.size());
    // A name with no letters at all equals both its lower and upper case, so it does not count as
    // lower case.
    return name == name.toLower() && name != name.toUpper();
}

Result editsForRecord(const RecordBytes &bytes, const QsoRecord &record, const QList<NewField> &newFields,
                      QList<LogEdit> &edits)
{
    // The tag at eorOffset must really read <EOR>, in any case, or the parsed log no longer fits
    // the file.
    if (!bytes.holds(record.eorOffset, 5) || bytes.mid(record.eorOffset, 5).toUpper() != "<EOR>")
        return mismatch();
    const QByteArray separator = separatorBeforeEor(bytes, record);
    const bool lowerCase = writesLowerCase(bytes, record);
    const QList<AdifField> fields = record.fields();
    QByteArray added;
    for (const NewField &newField : newFields) {
        bool found = false;
        // Every field with the name is rewritten, so a record that holds QSL_SENT twice gets both
        // changed.
        for (const AdifField &field : fields) {
            if (field.name != newField.name)
                continue;
            LogEdit edit;
            if (!fieldLiesInRecord(bytes, field) || !rewriteField(bytes, field, newField.value, edit))
                return mismatch();
            edits.append(edit);
            found = true;
        }
        if (found)
            continue;
        QByteArray name(newField.name.data(), newField.name.size());
        if (lowerCase)
            name = name.toLower();
        // Each added field ends with the separator, so the existing <EOR> follows it as the
        // record's other fields precede it.
        added += '<' + name + ':' + QByteArray::number(newField.value.size()) + '>' + newField.value + separator;
    }
    // An empty range at eorOffset is an insertion: nothing is removed.
    if (!added.isEmpty())
        edits.append({record.eorOffset, record.eorOffset, added});
    return Result::success();
}

Result newFieldsFor(const SentMark &mark, QList<NewField> &fields)
{
    if (!mark.date.isValid())
        return Result::failure(QStringLiteral("the date of sending is not a valid date"));
    static const QStringList vias = {QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("E"),
                                     QStringLiteral("M")};
    const QString via = mark.via.toUpper();
    // Lower-case routes are accepted and written in upper case. "d" becomes "D".
    if (!via.isEmpty() && !vias.contains(via))
        return Result::failure(QStringLiteral("“%1” is not a way of sending a card (B, D, E or M)").arg(mark.via));
    // QSL_SENT and QSLSDATE are always written. QSL_SENT_VIA is written only when a route is
    // given.
    fields = {
        {QLatin1StringView("QSL_SENT"), QByteArrayLiteral("Y")},
        {QLatin1StringView("QSLSDATE"), mark.date.toString(QStringLiteral("yyyyMMdd")).toLatin1()},
    };
    if (!via.isEmpty())
        fields.append({QLatin1StringView("QSL_SENT_VIA"), via.toLatin1()});
    return Result::success();
}

QList<qsizetype> sortedUnique(QList<qsizetype> indexes)
{
    // Sorting and removing duplicates makes each record get checked and marked once, in file
    // order.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

} // namespace

bool isMarkedSent(const QsoRecord &record)
{
    return record.value(QLatin1StringView("QSL_SENT")).trimmed().compare(QLatin1StringView("Y"), Qt::CaseInsensitive)
        == 0;
}

Result checkRecordsCanBeMarked(const AdifLog &log, const QList<qsizetype> &recordIndexes)
{
    // Only the problem with the lowest byte offset matters: any record ending after it is refused.
    const auto firstProblem =
        std::min_element(log.problems.cbegin(), log.problems.cend(),
                         [](const AdifProblem &a, const AdifProblem &b) { return a.byteOffset < b.byteOffset; });
    for (const qsizetype index : sortedUnique(recordIndexes)) {
        // Record numbers in messages are one-based, so index 0 is reported as record 1.
        if (index < 0 || index >= log.records.size())
            return Result::failure(QStringLiteral("the log has no record number %1").arg(index + 1));
        const QsoRecord &record = log.records.at(index);
        if (record.eorOffset < 0)
            return Result::failure(QStringLiteral("record %1 is not closed by <EOR>").arg(index + 1));
        // Nothing is changed behind bytes the reader could not read: a tag it
        // skipped (a length past the end of the file, say) may read quite
        // differently once the file has grown before the end.
        if (firstProblem != log.problems.cend() && firstProblem->byteOffset < record.eorOffset)
            return Result::failure(
                QStringLiteral("the log could not be read in full before record %1 (byte %2: %3), so it is not changed")
                    .arg(index + 1)
                    .arg(firstProblem->byteOffset)
                    .arg(firstProblem->message));
    }
    return Result::success();
}

Result sentMarkEdits(const LogByteReader &read, const AdifLog &log, const QList<qsizetype> &recordIndexes,
                     const SentMark &mark, QList<LogEdit> &edits, MarkCounts &counts)
{
    QList<NewField> newFields;
    if (const Result valid = newFieldsFor(mark, newFields); !valid)
        return valid;
    if (const Result markable = checkRecordsCanBeMarked(log, recordIndexes); !markable)
        return markable;
    // The outputs are reset only after both checks pass. A validation failure therefore leaves the
    // caller's lists unchanged.
    edits.clear();
    counts = {};
    for (const qsizetype index : sortedUnique(recordIndexes)) {
        const QsoRecord &record = log.records.at(index);
        // Records already marked Y are counted and left unchanged unless markAgain is set.
        if (!mark.markAgain && isMarkedSent(record)) {
            ++counts.alreadySent;
            continue;
        }
        RecordBytes bytes;
        if (!bytes.load(read, record))
            return mismatch();
        if (const Result result = editsForRecord(bytes, record, newFields, edits); !result)
            return result;
        ++counts.marked;
    }
    // Edits for one record come out in field order, and inserts at <EOR> are appended last.
    // Sorting by begin gives a single ascending list for the whole file.
    std::sort(edits.begin(), edits.end(), [](const LogEdit &a, const LogEdit &b) { return a.begin < b.begin; });
    // Two edits may share a boundary, where one's end equals the next one's begin. An edit that
    // starts inside the previous one means two fields claimed the same bytes.
    for (qsizetype i = 1; i < edits.size(); ++i)
        if (edits.at(i).begin < edits.at(i - 1).end)
            return mismatch(); // overlapping fields
    return Result::success();
}

qint64 growthOf(const QList<LogEdit> &edits)
{
    qint64 growth = 0;
    for (const LogEdit &edit : edits)
        growth += edit.replacement.size() - (edit.end - edit.begin);
    return growth;
}
