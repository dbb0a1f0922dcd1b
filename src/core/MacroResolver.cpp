#include "core/MacroResolver.h"

#include "core/NumberText.h"
#include "core/log/QsoDateTime.h"

#include <QStringView>

#include <algorithm>
#include <array>

// Among names of equal length, the lower rank wins.
struct MacroResolver::Match
{
    qsizetype length = 0; // of the name in the text; 0 when nothing matches
    int rank = 0;
    qsizetype row = 0; // the QSO row the name stands for; 0 for none
    QString value;
};

namespace {

const QString kMacroStart = QStringLiteral("$$");
const QString kNumMacro = QStringLiteral("$$NUM");

enum Rank { kNumRank, kQsoRank, kTableRank, kMissingRank };

// Rows are read up to this number; a larger one is beyond every card.
constexpr qsizetype kRowLimit = 1'000'000'000;

const std::array<QLatin1StringView, 12> kMonths = {
    QLatin1StringView("JAN"), QLatin1StringView("FEB"), QLatin1StringView("MAR"), QLatin1StringView("APR"),
    QLatin1StringView("MAY"), QLatin1StringView("JUN"), QLatin1StringView("JUL"), QLatin1StringView("AUG"),
    QLatin1StringView("SEP"), QLatin1StringView("OCT"), QLatin1StringView("NOV"), QLatin1StringView("DEC")};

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
std::optional<QString> qsoValue(const QsoRecord &record, const QString &name)
{
    if (name == u"DATE" || name == u"DAY" || name == u"MON" || name == u"YEAR") {
        const QDate date = qsoDate(record);
        if (!date.isValid())
            return std::nullopt;
        if (name == u"DATE")
            return date.toString(QStringLiteral("yyyy-MM-dd"));
        if (name == u"DAY")
            return date.toString(QStringLiteral("dd"));
        if (name == u"MON")
            return QString(kMonths[static_cast<size_t>(date.month() - 1)]);
        return date.toString(QStringLiteral("yyyy"));
    }
    if (name == u"UTC") {
        const QTime time = qsoTimeOn(record);
        if (!time.isValid())
            return std::nullopt;
        return time.toString(QStringLiteral("HH:mm"));
    }
    const QByteArray latin = name.toLatin1(); // names hold ASCII only
    if (const qsizetype k = record.indexOf(QLatin1StringView(latin)); k >= 0)
        return record.valueAt(k);
    return std::nullopt;
}

} // namespace

MacroResolver::MacroResolver(const QStringList &macroName, const QStringList &macroString, const QString &qslText,
                             const QList<QsoRecord> &cardQsos)
    : m_macroName(macroName)
    , m_macroString(macroString)
    , m_qslText(qslText)
    , m_cardQsos(cardQsos)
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
    Match match;
    qsizetype at = nextMatch(text, 0, match);
    if (at < 0)
        return text;
    QString resolved;
    resolved.reserve(text.size());
    qsizetype copied = 0;
    for (; at >= 0; at = nextMatch(text, copied, match)) {
        if (m_rows == Rows::Card && match.row > m_cardQsos.size())
            return std::nullopt;
        resolved.append(QStringView(text).sliced(copied, at - copied)).append(match.value);
        copied = at + match.length;
    }
    resolved.append(QStringView(text).sliced(copied));
    return resolved;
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
        if (std::optional<QString> value = qsoValue(m_cardQsos.at(row - 1), name)) {
            match.rank = kQsoRank;
            match.value = std::move(*value);
        }
    }
    return match;
}
