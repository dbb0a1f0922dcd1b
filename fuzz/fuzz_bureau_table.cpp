// Reads arbitrary prefix tables. Whatever the bytes: every problem but a
// closing count names a line of the text; rows keep their lines in order and
// have a key and a country; and a call, taken from the input's own words or
// from a few real ones, falls under no row or under a row of the table, with
// the area digit filled into its key.

#include "FuzzCheck.h"

#include "core/sending/BureauTable.h"

#include <QString>
#include <QStringList>

namespace {

void checkProblems(const BureauTable &table, qsizetype lines)
{
    const QStringList &problems = table.problems();
    fuzzCheck(problems.size() <= BureauTable::kMaxProblems + 1);
    for (qsizetype i = 0; i < problems.size(); ++i) {
        if (i == BureauTable::kMaxProblems) {
            fuzzCheck(problems[i].endsWith(u"more lines could not be read."));
            continue;
        }
        fuzzCheck(problems[i].startsWith(u"Line "));
        const qsizetype colon = problems[i].indexOf(u':');
        fuzzCheck(colon > 5);
        bool ok = false;
        const qsizetype line = problems[i].sliced(5, colon - 5).toLongLong(&ok);
        fuzzCheck(ok && line >= 1 && line <= lines);
    }
}

void checkRows(const BureauTable &table, qsizetype lines)
{
    qsizetype previous = 0;
    for (const BureauRow &row : table.rows()) {
        fuzzCheck(row.line > previous && row.line <= lines);
        previous = row.line;
        fuzzCheck(!row.key.isEmpty() && row.key != u"#" && row.key.count(u'#') <= 1);
        fuzzCheck(!row.country.trimmed().isEmpty());
    }
}

void checkLookup(const BureauTable &table, const QString &call)
{
    const BureauMatch match = table.find(call);
    if (!match)
        return;
    const QList<BureauRow> &rows = table.rows();
    fuzzCheck(match.row >= rows.constData() && match.row < rows.constData() + rows.size());
    fuzzCheck(!match.key.isEmpty() && !match.key.contains(u'#'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const BureauTable table = BureauTable::parse(bytes);
    const qsizetype lines = bytes.count('\n') + 1;
    checkProblems(table, lines);
    checkRows(table, lines);

    QStringList calls = {QStringLiteral("DL1ABC"), QStringLiteral("KG4AB"),  QStringLiteral("W1AW"),
                         QStringLiteral("UA9ABC"), QStringLiteral("3DA0RU"), QString()};
    const QStringList words = QString::fromLatin1(bytes.left(200)).toUpper().split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size() && i < 8; ++i)
        calls << words[i];
    for (const QString &call : calls)
        checkLookup(table, call);
    return 0;
}
