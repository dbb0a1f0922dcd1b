// Feeds arbitrary bytes to the ADIF reader. Whatever the bytes, the reader
// must not read past the end, allocate by a declared length or crash; every
// field it reports must lie where it says in the bytes; and a log read without
// problems must mark as sent and read back with only the marked fields changed.

#include "FuzzCheck.h"

#include "core/log/AdifReader.h"
#include "core/log/AdifSentMarker.h"

namespace {

void checkField(const QByteArray &bytes, const AdifField &field)
{
    fuzzCheck(field.tagOffset >= 0 && field.tagOffset < field.valueOffset);
    fuzzCheck(field.valueLength >= 0 && field.valueOffset + field.valueLength <= bytes.size());
    fuzzCheck(bytes[field.tagOffset] == '<' && bytes[field.valueOffset - 1] == '>');
    fuzzCheck(!field.name.isEmpty() && field.name == field.name.toUpper());
}

bool isMarkField(const QString &name)
{
    return name == QLatin1StringView("QSL_SENT") || name == QLatin1StringView("QSLSDATE")
        || name == QLatin1StringView("QSL_SENT_VIA");
}

void checkMarking(const QByteArray &bytes, const AdifLog &log)
{
    QList<qsizetype> every;
    for (qsizetype i = 0; i < log.records.size(); ++i)
        every.append(i);
    QByteArray marked;
    // Marked again as well: every record, sent already or not, reads back marked.
    fuzzCheck(markQslSentInBytes(bytes, log, every, {QDate(2026, 12, 12), QStringLiteral("B"), true}, marked).isOk());
    const AdifLog again = parseAdif(marked);
    fuzzCheck(again.isComplete() && again.records.size() == log.records.size());
    fuzzCheck(again.headerFields.size() == log.headerFields.size());
    for (qsizetype i = 0; i < log.records.size(); ++i) {
        const QsoRecord &after = again.records[i];
        fuzzCheck(after.value(QLatin1StringView("QSL_SENT")) == QLatin1StringView("Y"));
        fuzzCheck(after.value(QLatin1StringView("QSLSDATE")) == QLatin1StringView("20261212"));
        fuzzCheck(after.value(QLatin1StringView("QSL_SENT_VIA")) == QLatin1StringView("B"));
        qsizetype kept = 0;
        const QList<AdifField> afterFields = after.fields();
        for (const AdifField &field : log.records[i].fields()) {
            if (isMarkField(field.name))
                continue;
            fuzzCheck(kept < afterFields.size());
            while (isMarkField(afterFields[kept].name))
                fuzzCheck(++kept < afterFields.size());
            fuzzCheck(afterFields[kept].name == field.name && afterFields[kept].value == field.value);
            ++kept;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const AdifLog log = parseAdif(bytes);
    fuzzCheck(log.fileSize == bytes.size());
    for (const AdifField &field : log.headerFields)
        checkField(bytes, field);
    qint64 previousEnd = 0;
    for (const QsoRecord &record : log.records) {
        fuzzCheck(!record.fields().isEmpty());
        for (const AdifField &field : record.fields()) {
            checkField(bytes, field);
            fuzzCheck(field.tagOffset >= previousEnd); // in file order, never overlapping
            previousEnd = field.valueOffset + field.valueLength;
        }
        if (record.eorOffset >= 0) {
            fuzzCheck(record.eorOffset >= previousEnd && record.eorOffset + 5 <= bytes.size());
            fuzzCheck(bytes.mid(record.eorOffset, 5).toUpper() == "<EOR>");
        } else {
            fuzzCheck(&record == &log.records.constLast() && !log.isComplete());
        }
    }
    for (const AdifProblem &problem : log.problems)
        fuzzCheck(problem.byteOffset >= 0 && problem.byteOffset <= bytes.size() && !problem.message.isEmpty());
    if (log.isComplete())
        checkMarking(bytes, log);
    return 0;
}
