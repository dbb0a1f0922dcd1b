// Reads arbitrary address books. Whatever the bytes: at most one problem
// more than the limit; every known call has one to a bounded number of
// lines, none of them blank; and a lookup, taken from the input's own words
// or from a few real calls, gives such lines or none. Multi-line texts come
// apart into trimmed lines without line breaks.

#include "FuzzCheck.h"

#include "core/sending/AddressBook.h"

#include <QString>
#include <QStringList>

namespace {

void checkLines(const QStringList &lines)
{
    fuzzCheck(lines.size() <= AddressBook::kMaxLines);
    for (const QString &line : lines) {
        fuzzCheck(!line.trimmed().isEmpty());
        fuzzCheck(line.size() <= AddressBook::kMaxLineLength);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const AddressBook book = AddressBook::parse(bytes);
    fuzzCheck(book.problems().size() <= AddressBook::kMaxProblems + 1);
    fuzzCheck(book.size() <= bytes.count('\n') + 1);

    QStringList calls = {QStringLiteral("DL1ABC"), QStringLiteral("dl1abc"), QStringLiteral("W1AW"), QString()};
    for (const QByteArray &line : bytes.left(4000).split('\n')) {
        const qsizetype comma = line.indexOf(',');
        if (comma > 0 && calls.size() < 16)
            calls << QString::fromUtf8(line.left(comma));
    }
    for (const QString &call : calls)
        checkLines(book.address(call));

    for (const QString &line : addressLines(QString::fromUtf8(bytes.left(4000)))) {
        fuzzCheck(!line.isEmpty() && line == line.trimmed());
        fuzzCheck(!line.contains(u'\n') && !line.contains(u'\r'));
    }
    return 0;
}
