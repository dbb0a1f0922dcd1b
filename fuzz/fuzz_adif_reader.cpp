// Feeds arbitrary bytes to the ADIF reader. Whatever the bytes, the reader
// must not read past the end, allocate by a declared length or crash; every
// field it reports must lie where it says in the bytes; and a log read without
// problems must mark as sent and read back with only the marked fields changed.
// A reading of only some fields gives those fields of the whole reading.

#include "FuzzCheck.h"

#include "core/log/AdifReader.h"
#include "core/log/AdifSentMarker.h"

#include <algorithm>
#include <array>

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

// A reading that keeps only some fields has the records, problems and header
// of the whole reading, and of each record the fields of those names.
void checkChosenFields(const QByteArray &bytes, const AdifLog &whole)
{
    const std::array<QLatin1StringView, 3> chosen{QLatin1StringView("CALL"), QLatin1StringView("QSL_SENT"),
                                                  QLatin1StringView("BAND")};
    const AdifLog part = parseAdifFields(bytes, chosen);
    fuzzCheck(part.records.size() == whole.records.size() && part.problems.size() == whole.problems.size());
    fuzzCheck(part.headerFields.size() == whole.headerFields.size());
    for (qsizetype i = 0; i < whole.records.size(); ++i) {
        const QsoRecord &kept = part.records[i];
        const QsoRecord &read = whole.records[i];
        fuzzCheck(kept.eorOffset == read.eorOffset);
        qsizetype k = 0;
        for (qsizetype r = 0; r < read.fieldCount(); ++r) {
            if (std::find(chosen.begin(), chosen.end(), read.nameAt(r)) == chosen.end())
                continue;
            fuzzCheck(k < kept.fieldCount() && kept.nameAt(k) == read.nameAt(r));
            fuzzCheck(kept.rawValueAt(k) == read.rawValueAt(r));
            ++k;
        }
        fuzzCheck(k == kept.fieldCount());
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
    checkChosenFields(bytes, log);
    if (log.isComplete())
        checkMarking(bytes, log);
    return 0;
}
