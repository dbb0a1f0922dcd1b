// Looks fields up in the records of arbitrary logs. Whatever the log, a
// record gives for each of its field names the first field of that name and
// its value, and for a name it does not hold (made of the input's own bytes,
// upper-cased as the reader upper-cases names) nothing and an empty value;
// a field read by name over many records reads the same, and its bytes trim
// as its text does. Grouped into cards, every chosen QSO is on one card, that
// of its call.

#include "FuzzCheck.h"

#include "core/log/AdifLog.h"
#include "core/log/AdifReader.h"
#include "core/log/CardGrouping.h"
#include "core/log/LogField.h"
#include "core/log/QsoFilter.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

void checkLookups(const QsoRecord &record, const QByteArray &foreignName)
{
    const QList<AdifField> fields = record.fields();
    fuzzCheck(fields.size() == record.fieldCount());
    for (qsizetype k = 0; k < fields.size(); ++k) {
        const QByteArray name = fields[k].name.toLatin1();
        const qsizetype found = record.indexOf(QLatin1StringView(name));
        fuzzCheck(found >= 0 && found <= k && fields[found].name == fields[k].name);
        for (qsizetype earlier = 0; earlier < found; ++earlier)
            fuzzCheck(fields[earlier].name != fields[found].name);
        fuzzCheck(record.value(QLatin1StringView(name)) == fields[found].value);
        const std::optional<AdifField> field = record.field(QLatin1StringView(name));
        fuzzCheck(field && field->tagOffset == fields[found].tagOffset && field->value == fields[found].value);
    }
    const QString foreign = QString::fromLatin1(foreignName);
    const bool held =
        std::any_of(fields.cbegin(), fields.cend(), [&](const AdifField &field) { return field.name == foreign; });
    const std::optional<AdifField> found = record.field(QLatin1StringView(foreignName));
    fuzzCheck(held ? found && found->name == foreign : !found);
    if (!held)
        fuzzCheck(record.value(QLatin1StringView(foreignName)).isEmpty());
}

// Each name's field read over every record: the same as the record reads.
void checkFieldsByName(const AdifLog &log)
{
    std::map<QByteArray, LogField> byName;
    for (const QsoRecord &record : log.records) {
        for (qsizetype k = 0; k < record.fieldCount(); ++k) {
            const QByteArray name = record.nameAt(k).toLatin1();
            auto field = byName.find(name);
            if (field == byName.end()) {
                field = byName.emplace(name, LogField(QLatin1StringView())).first;
                // The key's own bytes name the field, as long as the map lives.
                field->second = LogField(QLatin1StringView(field->first));
            }
            LogField &reader = field->second;
            const qsizetype first = record.indexOf(QLatin1StringView(name));
            fuzzCheck(reader.isIn(record) && reader.raw(record) == record.rawValueAt(first));
            const QString value = reader.value(record);
            fuzzCheck(value == record.valueAt(first));
            const QByteArrayView raw = reader.raw(record);
            if (const std::optional<QByteArrayView> ascii = trimmedAscii(raw))
                fuzzCheck(QString::fromLatin1(*ascii) == value.trimmed());
            fuzzCheck(isBlankValue(raw) == value.trimmed().isEmpty());
        }
    }
}

void checkCards(const AdifLog &log)
{
    QsoFilter pending;
    pending.pendingOnly = true;
    const QList<qsizetype> chosen = pending.chosen(log);
    std::vector<int> seen(static_cast<size_t>(log.records.size()), 0);
    for (const QslCard &card : CardGrouping::group(log, chosen, 2, 1).cards) {
        fuzzCheck(!card.records.isEmpty() && card.records.size() <= 2);
        for (qsizetype index : card.records) {
            fuzzCheck(index >= 0 && index < log.records.size());
            ++seen[static_cast<size_t>(index)];
            fuzzCheck(card.call == log.records.at(index).value(QLatin1StringView("CALL")).trimmed().toUpper());
        }
    }
    for (qsizetype i = 0; i < log.records.size(); ++i)
        fuzzCheck(seen[static_cast<size_t>(i)] == (chosen.contains(i) ? 1 : 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const AdifLog log = parseAdif(bytes);
    // A name from the input's first bytes, as the reader would make it.
    const QByteArray foreignName = bytes.left(12).toUpper();
    for (const QsoRecord &record : log.records)
        checkLookups(record, foreignName);
    checkFieldsByName(log);
    checkCards(log);
    return 0;
}
