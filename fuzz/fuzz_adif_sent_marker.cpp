// Marks arbitrary logs as sent, in memory. The first bytes choose the via,
// the date, whether cards sent already are marked again, and which records
// to mark (and whether to name a record that is not there); the rest is the
// log. Whatever the log, marking refuses exactly
// an index out of range, a record without <EOR> or one that ends behind
// bytes the reader could not read; otherwise the marked
// records read back with Y, the date and the via and every other field as it
// was, records sent already stay as they were unless marked again, the other records and the header read back unchanged, and the bytes
// before the first marked record and after the last one stay as they were.

#include "FuzzCheck.h"

#include "core/log/AdifReader.h"
#include "core/log/AdifSentMarker.h"

#include <QDate>

#include <algorithm>

namespace {

constexpr size_t kControlBytes = 4;

bool isMarkField(const QString &name)
{
    return name == QLatin1StringView("QSL_SENT") || name == QLatin1StringView("QSLSDATE")
        || name == QLatin1StringView("QSL_SENT_VIA");
}

// The fields other than the marked ones, in order, name and value.
QList<std::pair<QString, QString>> keptFields(const QsoRecord &record)
{
    QList<std::pair<QString, QString>> kept;
    for (const AdifField &field : record.fields())
        if (!isMarkField(field.name))
            kept.append({field.name, field.value});
    return kept;
}

QList<std::pair<QString, QString>> allFields(const QList<AdifField> &fields)
{
    QList<std::pair<QString, QString>> all;
    for (const AdifField &field : fields)
        all.append({field.name, field.value});
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < kControlBytes)
        return 0;
    static const char *const vias[] = {"", "B", "D", "E", "M"};
    const SentMark mark{QDate(2000, 1, 1).addDays((data[1] & 0x7f) * 73),
                        QString::fromLatin1(vias[(data[0] & 0x7f) % 5]), (data[1] & 0x80) != 0};
    const bool nameOneMore = data[0] & 0x80;
    const unsigned choice = data[2] | (data[3] << 8);

    const QByteArray bytes = fuzzBytes(data + kControlBytes, size - kControlBytes);
    const AdifLog log = parseAdif(bytes);
    QList<qsizetype> chosen;
    bool refusable = false;
    for (qsizetype i = 0; i < log.records.size(); ++i) {
        if (!(choice & (1u << (i % 16))))
            continue;
        chosen.append(i);
        const qint64 end = log.records[i].eorOffset;
        const bool behindProblem = std::any_of(log.problems.cbegin(), log.problems.cend(),
                                               [end](const AdifProblem &problem) { return problem.byteOffset < end; });
        refusable = refusable || end < 0 || behindProblem;
    }
    if (nameOneMore) {
        chosen.append(log.records.size());
        refusable = true;
    }

    QByteArray marked;
    MarkCounts counts;
    const Result result = markQslSentInBytes(bytes, log, chosen, mark, marked, &counts);
    fuzzCheck(result.isOk() != refusable);
    if (!result.isOk())
        return 0;
    const qsizetype sentAlready =
        std::count_if(chosen.cbegin(), chosen.cend(), [&log](qsizetype i) { return isMarkedSent(log.records[i]); });
    fuzzCheck(counts.alreadySent == (mark.markAgain ? 0 : sentAlready));
    fuzzCheck(counts.marked + counts.alreadySent == chosen.size());
    if (counts.marked == 0) {
        fuzzCheck(marked == bytes);
        return 0;
    }

    // Bytes outside the marked records stay.
    const QsoRecord &first = log.records[chosen.constFirst()];
    const QsoRecord &last = log.records[chosen.constLast()];
    const qsizetype before = first.hasFields() ? first.fieldAt(0).tagOffset : first.eorOffset;
    fuzzCheck(marked.left(before) == bytes.left(before));
    fuzzCheck(marked.endsWith(bytes.mid(last.eorOffset)));

    const AdifLog again = parseAdif(marked);
    fuzzCheck(again.records.size() == log.records.size());
    fuzzCheck(allFields(again.headerFields) == allFields(log.headerFields));
    for (qsizetype i = 0; i < log.records.size(); ++i) {
        const QsoRecord &after = again.records[i];
        // A card sent already keeps its date and route unless marked again.
        if (!chosen.contains(i) || (!mark.markAgain && isMarkedSent(log.records[i]))) {
            fuzzCheck(allFields(after.fields()) == allFields(log.records[i].fields()));
            continue;
        }
        fuzzCheck(after.value(QLatin1StringView("QSL_SENT")) == QLatin1StringView("Y"));
        fuzzCheck(after.value(QLatin1StringView("QSLSDATE")) == mark.date.toString(QStringLiteral("yyyyMMdd")));
        if (!mark.via.isEmpty())
            fuzzCheck(after.value(QLatin1StringView("QSL_SENT_VIA")) == mark.via);
        fuzzCheck(keptFields(after) == keptFields(log.records[i]));
    }
    return 0;
}
