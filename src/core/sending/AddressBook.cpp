#include "core/sending/AddressBook.h"

#include "core/BoundedFile.h"
#include "core/TextLines.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The fields of one CSV line; false when a quote is left open.
bool csvFields(QStringView line, QStringList &fields)
{
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == u'"')
                field += line[++i];
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return !quoted;
}

bool isCallCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'/';
}

} // namespace

QStringList addressLines(const QString &text)
{
    QStringList lines;
    for (QStringView line : QStringView(text).split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed.toString();
    }
    return lines;
}

AddressBook AddressBook::parse(const QByteArray &bytes)
{
    AddressBook book;
    readTextLines(
        bytes, kMaxLineLength, [&book](QStringView text, qsizetype line) { book.readLine(text, line); },
        [&book](qsizetype line, const QString &problem) { book.addProblem(line, problem); });
    return book;
}

void AddressBook::readLine(QStringView text, qsizetype line)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
        return;
    QStringList fields;
    if (!csvFields(trimmed, fields)) {
        addProblem(line, tr("a quote is not closed."));
        return;
    }
    const QString call = fields.takeFirst().trimmed().toUpper();
    if (call.isEmpty() || call.size() > 20 || !std::all_of(call.begin(), call.end(), isCallCharacter)) {
        addProblem(line, tr("“%1” is not a call.").arg(call.left(20)));
        return;
    }
    QStringList lines;
    for (const QString &field : fields) {
        if (const QString value = field.trimmed(); !value.isEmpty())
            lines << value;
    }
    if (lines.isEmpty()) {
        addProblem(line, tr("%1 has no address.").arg(call));
        return;
    }
    if (lines.size() > kMaxLines) {
        addProblem(line, tr("%1 has more than %2 address lines.").arg(call).arg(kMaxLines));
        return;
    }
    m_addresses.insert(call, lines);
}

void AddressBook::addProblem(qsizetype line, const QString &message)
{
    ++m_problemCount;
    if (m_problemCount <= kMaxProblems)
        m_problems.append(tr("Line %1: %2").arg(line).arg(message));
    else if (m_problemCount == kMaxProblems + 1)
        m_problems.append(tr("More lines could not be read."));
}

Result AddressBook::readFile(const QString &path, AddressBook &book)
{
    const BoundedRead read = readBoundedFile(path, kMaxFileBytes);
    if (read.fault != BoundedRead::None)
        return Result::failure(
            boundedReadProblem(read, tr("address book"), path, tr("%1 MB").arg(kMaxFileBytes / (1024 * 1024))));
    book = parse(read.bytes);
    return Result::success();
}

QStringList AddressBook::address(QStringView call) const
{
    return m_addresses.value(call.trimmed().toString().toUpper());
}
