// Feeds arbitrary bytes to the ADIF reader. Whatever the bytes, the reader
// must not read past the end, allocate by a declared length or crash; every
// field it reports must lie where it says in the bytes; and a log read without
// problems must mark as sent and read back with only the marked fields changed.

#include "core/log/AdifReader.h"
#include "core/log/AdifSentMarker.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkField(const QByteArray &bytes, const AdifField &field)
{
    check(field.tagOffset >= 0 && field.tagOffset < field.valueOffset);
    check(field.valueLength >= 0 && field.valueOffset + field.valueLength <= bytes.size());
    check(bytes[field.tagOffset] == '<' && bytes[field.valueOffset - 1] == '>');
    check(!field.name.isEmpty() && field.name == field.name.toUpper());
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
    check(markQslSentInBytes(bytes, log, every, {QDate(2026, 12, 12), QStringLiteral("B")}, marked).isOk());
    const AdifLog again = parseAdif(marked);
    check(again.isComplete() && again.records.size() == log.records.size());
    check(again.headerFields.size() == log.headerFields.size());
    for (qsizetype i = 0; i < log.records.size(); ++i) {
        const QsoRecord &after = again.records[i];
        check(after.value(QLatin1StringView("QSL_SENT")) == QLatin1StringView("Y"));
        check(after.value(QLatin1StringView("QSLSDATE")) == QLatin1StringView("20261212"));
        check(after.value(QLatin1StringView("QSL_SENT_VIA")) == QLatin1StringView("B"));
        qsizetype kept = 0;
        for (const AdifField &field : log.records[i].fields) {
            if (isMarkField(field.name))
                continue;
            check(kept < after.fields.size());
            while (isMarkField(after.fields[kept].name))
                check(++kept < after.fields.size());
            check(after.fields[kept].name == field.name && after.fields[kept].value == field.value);
            ++kept;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size));
    const AdifLog log = parseAdif(bytes);
    check(log.fileSize == bytes.size());
    for (const AdifField &field : log.headerFields)
        checkField(bytes, field);
    qint64 previousEnd = 0;
    for (const QsoRecord &record : log.records) {
        check(!record.fields.isEmpty());
        for (const AdifField &field : record.fields) {
            checkField(bytes, field);
            check(field.tagOffset >= previousEnd); // in file order, never overlapping
            previousEnd = field.valueOffset + field.valueLength;
        }
        if (record.eorOffset >= 0) {
            check(record.eorOffset >= previousEnd && record.eorOffset + 5 <= bytes.size());
            check(bytes.mid(record.eorOffset, 5).toUpper() == "<EOR>");
        } else {
            check(&record == &log.records.constLast() && !log.isComplete());
        }
    }
    for (const AdifProblem &problem : log.problems)
        check(problem.byteOffset >= 0 && problem.byteOffset <= bytes.size() && !problem.message.isEmpty());
    if (log.isComplete())
        checkMarking(bytes, log);
    return 0;
}
