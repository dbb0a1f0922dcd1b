#include "core/MacroResolver.h"

#include "core/NumberText.h"
#include "core/log/QsoAdifText.h"
#include "core/log/QsoDateTime.h"

#include <QStringView>

#include <algorithm>

// Among names of equal length, the lower rank wins.
struct MacroResolver::Match
{
    qsizetype length = 0; // of the name in the text; 0 when nothing matches
    int rank = 0;
    qsizetype row = 0; // the QSO row the name stands for; 0 for none
    QString value;
};

// A text with its macros resolved, and what its macros gave.
struct MacroResolver::Resolved
{
    QString text;
    qsizetype macros = 0;
    bool filled = false; // some macro gave a value
    bool beyondCard = false; // some macro names a row the card does not have
};

namespace {

const QString kMacroStart = QStringLiteral("$$");
const QString kNumMacro = QStringLiteral("$$NUM");
const QString kPartStart = QStringLiteral("$${");

enum Rank { kNumRank, kQsoRank, kTableRank, kMissingRank };

// Rows are read up to this number; a larger one is beyond every card.
constexpr qsizetype kRowLimit = 1'000'000'000;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isNameCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || isDigit(c) || c == u'_';
}

// The value that name stands for in one QSO: a derived value or a field.
// Nothing when the QSO has no such value.
std::optional<QString> qsoValue(const QsoRecord &record, const QString &name, const FieldStyle &style)
{
    // The first of the fields that the QSO holds with a value.
    const auto firstField = [&record](std::initializer_list<const char *> names) -> std::optional<QString> {
        for (const char *fieldName : names) {
            if (const qsizetype k = record.indexOf(QLatin1StringView(fieldName)); k >= 0) {
                QString value = record.valueAt(k);
                if (!value.isEmpty())
                    return value;
            }
        }
        return std::nullopt;
    };
    if (name == u"DATE" || name == u"DAY" || name == u"MON" || name == u"YEAR") {
        const QDate date = qsoDate(record);
        if (!date.isValid())
            return std::nullopt;
        if (name == u"DATE")
            return style.formatDate(date);
        if (name == u"DAY")
            return date.toString(QStringLiteral("dd"));
        if (name == u"MON")
            return monthAbbreviation(date.month());
        return date.toString(QStringLiteral("yyyy"));
    }
    if (name == u"UTC") {
        const QTime time = qsoTimeOn(record);
        if (!time.isValid())
            return std::nullopt;
        return time.toString(QStringLiteral("HH:mm"));
    }
    if (name == u"QSLMODE")
        return firstField({"SUBMODE", "MODE"});
    if (name == u"MHZ")
        return firstField({"FREQ", "BAND"});
    if (name == u"PSE_TNX") {
        const QString received = firstField({"QSL_RCVD"}).value_or(QString()).trimmed().toUpper();
        return received == u"Y" || received == u"V" ? QStringLiteral("TNX") : QStringLiteral("PSE");
    }
    const QByteArray latin = name.toLatin1(); // names hold ASCII only
    if (const qsizetype k = record.indexOf(QLatin1StringView(latin)); k >= 0) {
        const QString value = record.valueAt(k);
        return FieldStyle::isCallField(name) ? style.formatCall(value) : value;
    }
    return std::nullopt;
}

} // namespace

MacroResolver::MacroResolver(const QStringList &macroName, const QStringList &macroString, const QString &qslText,
                             const QList<QsoRecord> &cardQsos, const FieldStyle &style)
    : m_macroName(macroName)
    , m_macroString(macroString)
    , m_qslText(qslText)
    , m_cardQsos(cardQsos)
    , m_style(style)
    , m_rows(cardQsos.isEmpty() ? Rows::None : Rows::Card)
{
}

MacroResolver::MacroResolver(const QStringList &macroName, Rows rows)
    : m_macroName(macroName)
    , m_macroString(macroName)
    , m_rows(rows)
{
}

std::optional<QString> MacroResolver::resolve(const QString &text) const
{
    QString resolved;
    qsizetype copied = 0;
    // Text up to end, outside any optional part; false when it names a row
    // the card does not have.
    const auto appendPlain = [&](qsizetype end) {
        Resolved plain = resolvePlain(copied == 0 && end == text.size() ? text : text.mid(copied, end - copied));
        resolved.append(plain.text);
        copied = end;
        return !plain.beyondCard;
    };
    for (qsizetype open = text.indexOf(kPartStart); open >= 0; open = text.indexOf(kPartStart, open + 1)) {
        const qsizetype close = text.indexOf(u'}', open + kPartStart.size());
        if (close < 0)
            break;
        if (open < copied || matchAt(text, open).length > 0)
            continue;
        if (!appendPlain(open))
            return std::nullopt;
        const qsizetype innerStart = open + kPartStart.size();
        const Resolved part = resolvePlain(text.mid(innerStart, close - innerStart));
        if (part.macros == 0)
            resolved.append(QStringView(text).sliced(open, close + 1 - open));
        else if (part.filled && !part.beyondCard)
            resolved.append(part.text);
        copied = close + 1;
    }
    if (!appendPlain(text.size()))
        return std::nullopt;
    return resolved;
}

MacroResolver::Resolved MacroResolver::resolvePlain(const QString &text) const
{
    Resolved out;
    Match match;
    qsizetype at = nextMatch(text, 0, match);
    if (at < 0) {
        out.text = text;
        return out;
    }
    out.text.reserve(text.size());
    qsizetype copied = 0;
    for (; at >= 0; at = nextMatch(text, copied, match)) {
        ++out.macros;
        out.beyondCard = out.beyondCard || (m_rows == Rows::Card && match.row > m_cardQsos.size());
        out.filled = out.filled || !match.value.isEmpty();
        out.text.append(QStringView(text).sliced(copied, at - copied)).append(match.value);
        copied = at + match.length;
    }
    out.text.append(QStringView(text).sliced(copied));
    return out;
}

qsizetype MacroResolver::highestRow(const QString &text, const QStringList &macroName)
{
    const MacroResolver probe(macroName, Rows::Unlimited);
    qsizetype highest = 0;
    Match match;
    for (qsizetype at = probe.nextMatch(text, 0, match); at >= 0; at = probe.nextMatch(text, at + match.length, match))
        highest = std::max(highest, match.row);
    return highest;
}

qsizetype MacroResolver::nextMatch(const QString &text, qsizetype from, Match &match) const
{
    for (qsizetype at = text.indexOf(kMacroStart, from); at >= 0; at = text.indexOf(kMacroStart, at + 1)) {
        match = matchAt(text, at);
        if (match.length > 0)
            return at;
    }
    return -1;
}

MacroResolver::Match MacroResolver::matchAt(const QString &text, qsizetype at) const
{
    const QStringView rest = QStringView(text).sliced(at);
    Match best;
    const auto consider = [&best](Match &&candidate) {
        if (candidate.length > best.length || (candidate.length == best.length && candidate.rank < best.rank))
            best = std::move(candidate);
    };
    if (rest.startsWith(kNumMacro))
        consider(Match{kNumMacro.size(), kNumRank, 0, m_qslText});
    if (m_rows != Rows::None)
        consider(rowMatch(text, at));
    const qsizetype entries = std::min(m_macroName.size(), m_macroString.size());
    for (qsizetype i = 0; i < entries; ++i) {
        const QString &name = m_macroName[i];
        if (name.startsWith(kMacroStart) && rest.startsWith(name))
            consider(Match{name.size(), kTableRank, 0, m_macroString[i]});
    }
    return best;
}

MacroResolver::Match MacroResolver::rowMatch(const QString &text, qsizetype at) const
{
    const qsizetype size = text.size();
    const qsizetype nameStart = at + kMacroStart.size();
    qsizetype end = nameStart;
    while (end < size && isNameCharacter(text[end]))
        ++end;
    // "$$Call" or "$$CALLé" is no field name: a name ends before a character
    // that could not be part of it.
    if (end < size && text[end].isLetterOrNumber())
        return {};
    const QString name = text.mid(nameStart, end - nameStart);
    if (name.isEmpty() || name == u"NUM")
        return {};
    if (name == u"QSOS") // the whole card's, not a row's
        return Match{end - at, kQsoRank, 0, numberText(m_cardQsos.size())};
    if (name == u"ADIF")
        return Match{end - at, kQsoRank, 0, qsoAdifText(m_cardQsos)};

    // ".k" names row k; a dot without digits, or ".0", is plain text.
    qsizetype row = 1;
    if (end + 1 < size && text[end] == u'.' && isDigit(text[end + 1])) {
        qsizetype digitsEnd = end + 1;
        qsizetype number = 0;
        for (; digitsEnd < size && isDigit(text[digitsEnd]); ++digitsEnd)
            number = std::min(kRowLimit, number * 10 + text[digitsEnd].unicode() - u'0');
        if (number > 0) {
            row = number;
            end = digitsEnd;
        }
    }

    Match match{end - at, kMissingRank, row, QString()};
    if (m_rows == Rows::Unlimited) {
        match.rank = kQsoRank;
    } else if (row <= m_cardQsos.size()) {
        if (std::optional<QString> value = qsoValue(m_cardQsos.at(row - 1), name, m_style)) {
            match.rank = kQsoRank;
            match.value = std::move(*value);
        }
    }
    return match;
}
