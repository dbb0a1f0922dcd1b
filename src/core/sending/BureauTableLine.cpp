// Reading one line of the prefix table: five columns, the last running to the
// end of the line.
//
//     D[A-R],Y[2-9]   DL   230   yes   Germany

#include "core/sending/BureauTable.h"

#include <algorithm>

namespace {

constexpr qsizetype kMaxKeyLength = 12;
constexpr qsizetype kMaxCountryLength = 100;
constexpr int kMaxDxcc = 999;

// The first count words of text, separated by spaces or tabs; rest is what
// follows them.
QList<QStringView> leadingWords(QStringView text, qsizetype count, QStringView &rest)
{
    QList<QStringView> words;
    qsizetype at = 0;
    while (words.size() < count) {
        while (at < text.size() && text[at].isSpace())
            ++at;
        const qsizetype start = at;
        while (at < text.size() && !text[at].isSpace())
            ++at;
        if (start == at)
            break;
        words.append(text.sliced(start, at - start));
    }
    rest = text.sliced(at).trimmed();
    return words;
}

bool isKey(const QString &key)
{
    if (key.isEmpty() || key == u"#" || key.size() > kMaxKeyLength || key.count(u'#') > 1)
        return false;
    return std::all_of(key.cbegin(), key.cend(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'/' || c == u'#';
    });
}

} // namespace

void BureauTable::readLine(QStringView text, qsizetype line)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
        return; // a blank line or a comment
    QStringView country;
    const QList<QStringView> words = leadingWords(trimmed, 4, country);
    if (words.size() < 4 || country.isEmpty()) {
        addProblem(line, tr("it needs five columns: blocks, key, DXCC, bureau and country."));
        return;
    }

    QList<PrefixPattern> patterns;
    const QString blocks = words[0].toString().toUpper();
    for (QStringView block : QStringView(blocks).split(u',')) {
        PrefixPattern pattern;
        QString error;
        if (!PrefixPattern::parse(block, pattern, error)) {
            addProblem(line, tr("the block “%1” has %2.").arg(block.toString(), error));
            return;
        }
        patterns.append(pattern);
    }

    BureauRow row;
    row.line = line;
    row.key = words[1].toString().toUpper();
    if (!isKey(row.key)) {
        addProblem(line, tr("the key “%1” is not a prefix (letters, digits, at most one #).").arg(words[1]));
        return;
    }
    if (words[2] != u"-") {
        for (QStringView number : words[2].split(u',')) {
            bool ok = false;
            const int dxcc = number.toInt(&ok);
            if (!ok || dxcc < 1 || dxcc > kMaxDxcc) {
                addProblem(line, tr("“%1” is not a DXCC entity number (or “-” for none).").arg(words[2]));
                return;
            }
            row.dxcc.append(dxcc);
        }
    }
    if (words[3].compare(u"yes", Qt::CaseInsensitive) == 0) {
        row.hasBureau = true;
    } else if (words[3].compare(u"no", Qt::CaseInsensitive) == 0) {
        row.hasBureau = false;
    } else {
        addProblem(line, tr("the bureau column says “%1”, not yes or no.").arg(words[3]));
        return;
    }
    if (country.size() > kMaxCountryLength) {
        addProblem(line, tr("the country's name is longer than %1 characters.").arg(kMaxCountryLength));
        return;
    }
    row.country = country.toString();

    for (const PrefixPattern &pattern : patterns)
        m_blocks.append(Block{pattern, m_rows.size()});
    m_rows.append(row);
}
