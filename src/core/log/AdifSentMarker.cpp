#include "core/log/AdifSentMarker.h"

#include "core/log/AdifReader.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

struct Edit
{
    qint64 begin; // bytes [begin, end) of the original are replaced
    qint64 end;
    QByteArray replacement;
};

struct NewField
{
    QLatin1StringView name;
    QByteArray value;
};

Result mismatch()
{
    return Result::failure(QStringLiteral("the log in memory does not match the file"));
}

bool fieldLiesInFile(const QByteArray &bytes, const AdifField &field)
{
    return field.tagOffset >= 0 && field.tagOffset < field.valueOffset
        && field.valueLength >= 0 && field.valueOffset <= bytes.size()
        && field.valueLength <= bytes.size() - field.valueOffset
        && bytes[field.tagOffset] == '<' && bytes[field.valueOffset - 1] == '>';
}

// The field's tag and value with a new value: the name as the file writes it
// and its type indicator are kept.
bool rewriteField(const QByteArray &bytes, const AdifField &field, const QByteArray &value,
                  Edit &edit)
{
    const qsizetype colon = bytes.indexOf(':', field.tagOffset);
    if (colon < 0 || colon >= field.valueOffset)
        return false;
    const qsizetype typeColon = bytes.indexOf(':', colon + 1);
    QByteArray text = bytes.mid(field.tagOffset, colon + 1 - field.tagOffset);
    text += QByteArray::number(value.size());
    if (typeColon >= 0 && typeColon < field.valueOffset)
        text += bytes.mid(typeColon, field.valueOffset - typeColon); // ":D>"
    else
        text += '>';
    text += value;
    edit = {field.tagOffset, field.valueOffset + field.valueLength, text};
    return true;
}

// What separates added fields: the line end that the record puts before its
// <EOR>, a space when it puts other text there, nothing when it puts nothing.
QByteArray separatorBeforeEor(const QByteArray &bytes, const QsoRecord &record)
{
    qint64 lastEnd = 0;
    for (const AdifField &field : record.fields)
        lastEnd = std::max(lastEnd, field.valueOffset + field.valueLength);
    const QByteArray gap = bytes.mid(lastEnd, std::max<qint64>(0, record.eorOffset - lastEnd));
    if (gap.contains("\r\n"))
        return QByteArrayLiteral("\r\n");
    if (gap.contains('\n'))
        return QByteArrayLiteral("\n");
    if (gap.contains('\r'))
        return QByteArrayLiteral("\r");
    return gap.isEmpty() ? QByteArray() : QByteArrayLiteral(" ");
}

// Whether the record writes its field names in lower case (as WSJT-X does), so
// that added names follow suit.
bool writesLowerCase(const QByteArray &bytes, const QsoRecord &record)
{
    const AdifField &first = record.fields.constFirst();
    const QByteArray name = bytes.mid(first.tagOffset + 1, first.name.size());
    return name == name.toLower() && name != name.toUpper();
}

Result editsForRecord(const QByteArray &bytes, const QsoRecord &record,
                      const QList<NewField> &newFields, QList<Edit> &edits)
{
    if (record.eorOffset < 0 || record.eorOffset > bytes.size() - 5
        || bytes.mid(record.eorOffset, 5).toUpper() != "<EOR>" || record.fields.isEmpty())
        return mismatch();
    const QByteArray separator = separatorBeforeEor(bytes, record);
    const bool lowerCase = writesLowerCase(bytes, record);
    QByteArray added;
    for (const NewField &newField : newFields) {
        bool found = false;
        for (const AdifField &field : record.fields) {
            if (field.name != newField.name)
                continue;
            Edit edit;
            if (!fieldLiesInFile(bytes, field) || !rewriteField(bytes, field, newField.value, edit))
                return mismatch();
            edits.append(edit);
            found = true;
        }
        if (found)
            continue;
        QByteArray name(newField.name.data(), newField.name.size());
        if (lowerCase)
            name = name.toLower();
        added += '<' + name + ':' + QByteArray::number(newField.value.size()) + '>' + newField.value
            + separator;
    }
    if (!added.isEmpty())
        edits.append({record.eorOffset, record.eorOffset, added});
    return Result::success();
}

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

Result writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    const auto failed = [&](const QString &why) {
        return Result::failure(QStringLiteral("Could not write “%1”: %2.").arg(displayName(path), why));
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failed(why);
    }
    if (!file.commit())
        return failed(file.errorString());
    return Result::success();
}

bool samePlace(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

Result markQslSentInBytes(const QByteArray &original, const AdifLog &log,
                          const QList<qsizetype> &recordIndexes, const SentMark &mark,
                          QByteArray &marked)
{
    if (!mark.date.isValid())
        return Result::failure(QStringLiteral("the date of sending is not a valid date"));
    static const QStringList vias = {QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("E"),
                                     QStringLiteral("M")};
    const QString via = mark.via.toUpper();
    if (!via.isEmpty() && !vias.contains(via))
        return Result::failure(QStringLiteral("“%1” is not a way of sending a card (B, D, E or M)")
                                   .arg(mark.via));
    QList<NewField> newFields = {
        {QLatin1StringView("QSL_SENT"), QByteArrayLiteral("Y")},
        {QLatin1StringView("QSLSDATE"), mark.date.toString(QStringLiteral("yyyyMMdd")).toLatin1()},
    };
    if (!via.isEmpty())
        newFields.append({QLatin1StringView("QSL_SENT_VIA"), via.toLatin1()});

    QList<qsizetype> indexes = recordIndexes;
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    const auto firstProblem = std::min_element(
        log.problems.cbegin(), log.problems.cend(),
        [](const AdifProblem &a, const AdifProblem &b) { return a.byteOffset < b.byteOffset; });
    QList<Edit> edits;
    for (const qsizetype index : indexes) {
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
                    .arg(index + 1).arg(firstProblem->byteOffset).arg(firstProblem->message));
        if (const Result result = editsForRecord(original, record, newFields, edits); !result)
            return result;
    }
    std::sort(edits.begin(), edits.end(),
              [](const Edit &a, const Edit &b) { return a.begin < b.begin; });

    QByteArray out;
    out.reserve(original.size() + edits.size() * 16);
    qint64 copied = 0;
    for (const Edit &edit : std::as_const(edits)) {
        if (edit.begin < copied)
            return mismatch(); // overlapping fields
        out.append(original.constData() + copied, edit.begin - copied);
        out.append(edit.replacement);
        copied = edit.end;
    }
    out.append(original.constData() + copied, original.size() - copied);
    marked = out;
    return Result::success();
}

Result markQslSent(const AdifLog &log, const QList<qsizetype> &recordIndexes,
                   const SentMark &mark, const QString &outputPath)
{
    if (log.path.isEmpty())
        return Result::failure(QStringLiteral("Could not mark QSOs as sent: the log was not read from a file."));
    const QString name = displayName(log.path);
    const auto failed = [&](const QString &why) {
        return Result::failure(QStringLiteral("Could not mark QSOs as sent in “%1”: %2.").arg(name, why));
    };

    // The file must still be the one that was read: offsets and the user's
    // latest edits both depend on it.
    const QFileInfo info(log.path);
    if (!info.isFile())
        return failed(QStringLiteral("it is no longer there as a file"));
    if (info.size() != log.fileSize)
        return failed(QStringLiteral("it has changed since it was read; read it again"));
    QFile file(log.path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    const QByteArray original = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    file.close();
    if (original.size() != log.fileSize || adifContentHash(original) != log.contentHash)
        return failed(QStringLiteral("it has changed since it was read; read it again"));

    QByteArray marked;
    if (const Result result = markQslSentInBytes(original, log, recordIndexes, mark, marked); !result)
        return failed(result.message());

    if (!outputPath.isEmpty() && !samePlace(outputPath, log.path))
        return writeAtomically(outputPath, marked);
    if (const Result result = writeAtomically(log.path + QStringLiteral(".bak"), original); !result)
        return result;
    return writeAtomically(log.path, marked);
}
