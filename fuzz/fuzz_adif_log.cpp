// Looks fields up in the records of arbitrary logs. Whatever the log, a
// record gives for each of its field names the first field of that name and
// its value, and for a name it does not hold (made of the input's own bytes,
// upper-cased as the reader upper-cases names) nothing and an empty value.

#include "FuzzCheck.h"

#include "core/log/AdifLog.h"
#include "core/log/AdifReader.h"

#include <algorithm>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const AdifLog log = parseAdif(bytes);
    // A name from the input's first bytes, as the reader would make it.
    const QByteArray foreignName = bytes.left(12).toUpper();
    for (const QsoRecord &record : log.records)
        checkLookups(record, foreignName);
    return 0;
}
