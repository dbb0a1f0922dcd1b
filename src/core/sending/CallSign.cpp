#include "core/sending/CallSign.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

bool isLetter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number of characters from position at that pass test, at most limit.
qsizetype runOf(QStringView text, qsizetype at, qsizetype limit, bool (*test)(QChar))
{
    qsizetype n = 0;
    while (at + n < text.size() && n < limit && test(text[at + n]))
        ++n;
    return n;
}

// Letters after the last digit: "AB" of "W1AB" gives 2.
qsizetype suffixLength(QStringView part)
{
    qsizetype n = 0;
    while (n < part.size() && isLetter(part[part.size() - 1 - n]))
        ++n;
    return n;
}

bool isDesignator(QStringView part)
{
    static const std::array<QStringView, 8> designators = {u"P", u"M", u"MM", u"AM", u"QRP", u"QRPP", u"A", u"LH"};
    if (part.size() == 1 && isDigit(part[0]))
        return true; // a call area: W1ABC/4
    return std::find(designators.cbegin(), designators.cend(), part) != designators.cend();
}

bool isRouteWord(QStringView word)
{
    static const std::array<QStringView, 22> words = {
        u"QSL",  u"VIA",  u"MGR",     u"MANAGER", u"DIRECT", u"BURO", u"BUREAU", u"OR",   u"AND", u"ONLY", u"LOTW",
        u"EQSL", u"OQRS", u"CLUBLOG", u"PSE",     u"PLS",    u"TO",   u"HOME",   u"CALL", u"E",   u"ALSO", u"THE"};
    return std::find(words.cbegin(), words.cend(), word) != words.cend();
}

bool isSeparator(QChar c)
{
    return c.isSpace() || QStringView(u",;:()[]{}<>\"'.!?-").contains(c);
}

} // namespace

bool looksLikeCall(QStringView text)
{
    if (text.size() < 3 || text.size() > 12)
        return false;
    qsizetype at = 0;
    if (isDigit(text[0]))
        at = 1;
    const auto upperLetter = [](QChar c) { return isLetter(c.toUpper()); };
    const auto digit = [](QChar c) { return isDigit(c); };
    const qsizetype prefixLetters = runOf(text, at, 3, upperLetter);
    if (prefixLetters == 0)
        return false;
    at += prefixLetters;
    const qsizetype digits = runOf(text, at, 4, digit);
    if (digits == 0)
        return false;
    at += digits;
    const qsizetype suffix = runOf(text, at, 7, upperLetter);
    return suffix > 0 && at + suffix == text.size();
}

PortableCall splitPortableCall(const QString &call)
{
    const QString upper = call.trimmed().toUpper();
    // Without a slash the call is its own home and place, also when it is
    // empty or a designator alone.
    if (!upper.contains(u'/'))
        return {upper, upper};
    QList<QStringView> parts;
    for (QStringView part : QStringView(upper).split(u'/', Qt::SkipEmptyParts)) {
        if (!isDesignator(part))
            parts.append(part);
    }
    if (parts.isEmpty()) // nothing but designators, or no text: keep it as it is
        return {upper, upper};
    if (parts.size() == 1)
        return {parts[0].toString(), parts[0].toString()};

    qsizetype best = -1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!looksLikeCall(parts[i]))
            continue;
        if (best < 0 || suffixLength(parts[i]) > suffixLength(parts[best])
            || (suffixLength(parts[i]) == suffixLength(parts[best]) && parts[i].size() > parts[best].size()))
            best = i;
    }
    if (best < 0) { // no part is shaped like a call: the longest stands for it
        best = 0;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            if (parts[i].size() > parts[best].size())
                best = i;
        }
    }
    const QString home = parts[best].toString();
    const QString location = parts[best == 0 ? 1 : 0].toString();
    return {home, location};
}

QslVia readQslVia(const QString &text)
{
    const QString upper = text.toUpper();
    QString call;
    bool understood = true;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= upper.size(); ++i) {
        const bool atSeparator = i == upper.size() || isSeparator(upper[i]);
        if (!atSeparator) {
            if (start < 0)
                start = i;
            continue;
        }
        if (start < 0)
            continue;
        const QStringView word = QStringView(upper).sliced(start, i - start);
        start = -1;
        if (isRouteWord(word))
            continue;
        if (looksLikeCall(splitPortableCall(word.toString()).home)) {
            if (!call.isEmpty() && call != word)
                understood = false; // two managers: which one is meant?
            call = word.toString();
            continue;
        }
        understood = false;
    }
    if (!understood)
        return {QString(), false};
    return {call, true};
}
