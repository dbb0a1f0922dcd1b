// Writes the QSOs of arbitrary logs as the ADIF text that $$ADIF prints
// and reads that text back. Whatever the log: the text reads back as one
// record per QSO that has any of the fields written (a QSO without them is
// a bare <EOR>, which a reader skips), each holding exactly the values the
// QSO had for those fields: every length counts the value's UTF-8 bytes,
// and no value, whatever it holds, ends a field or a record early. (A value
// that begins with a byte order mark reads back without it, as any ADIF
// value read from UTF-8 does.)

#include "FuzzCheck.h"

#include "core/log/AdifLog.h"
#include "core/log/AdifReader.h"
#include "core/log/QsoAdifText.h"

namespace {

bool readsBackAs(const QString &back, const QString &value)
{
    return back == value || (value.startsWith(QChar(0xFEFF)) && back == value.mid(1));
}

const char *const kWritten[] = {"CALL", "QSO_DATE", "TIME_ON", "BAND", "MODE", "SUBMODE", "RST_SENT"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const AdifLog log = parseAdif(fuzzBytes(data, size));
    const QString text = qsoAdifText(log.records);
    const AdifLog read = parseAdif(text.toUtf8());
    qsizetype next = 0;
    for (const QsoRecord &qso : log.records) {
        qsizetype written = 0;
        for (const char *name : kWritten)
            written += qso.value(QLatin1StringView(name)).isEmpty() ? 0 : 1;
        if (written == 0)
            continue;
        fuzzCheck(next < read.records.size());
        const QsoRecord &back = read.records[next++];
        for (const char *name : kWritten)
            fuzzCheck(readsBackAs(back.value(QLatin1StringView(name)), qso.value(QLatin1StringView(name))));
        fuzzCheck(back.fieldCount() == written);
    }
    fuzzCheck(next == read.records.size());
    return 0;
}
