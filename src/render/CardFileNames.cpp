#include "render/CardFileNames.h"

#include "core/NumberText.h"
#include "core/Utf8Text.h"
#include "core/log/QsoDateTime.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace CardFileNames {

namespace {

const QStringList kFields = {QStringLiteral("num"),  QStringLiteral("call"),   QStringLiteral("station"),
                             QStringLiteral("date"), QStringLiteral("band"),   QStringLiteral("mode"),
                             QStringLiteral("n"),    QStringLiteral("bureau"), QStringLiteral("via")};

const QRegularExpression &fieldExpression()
{
    static const QRegularExpression expression(QStringLiteral("\\{([^{}]*)\\}"));
    return expression;
}

bool isUnsafe(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\:*?\"<>|").contains(c);
}

bool isReservedOnWindows(const QString &name)
{
    // Every reserved name starts with one of these letters: most names need
    // no expression.
    if (name.size() < 3 || !QStringView(u"CPANLcpanl").contains(name.front()))
        return false;
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}

// A name that cannot be longer than kMaxBaseBytes in UTF-8 (no character
// takes more than three bytes per UTF-16 unit) and has no surrogate to mend.
bool fitsWhole(const QString &name)
{
    if (name.size() * 3 > kMaxBaseBytes)
        return false;
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isSurrogate(); });
}

QString fieldValue(const QString &field, const QslCard &card, const AdifLog &log, qsizetype place, qsizetype count)
{
    const QsoRecord *first = card.records.isEmpty() ? nullptr : &log.records.at(card.records.first());
    if (field == u"num")
        return numberText(card.number);
    if (field == u"call")
        return card.call;
    if (field == u"station")
        return card.ownStation;
    if (field == u"bureau")
        return card.bureauKey;
    if (field == u"via")
        return card.route;
    if (field == u"n")
        return numberText(place + 1).rightJustified(numberText(count).size(), u'0');
    if (!first)
        return QString();
    if (field == u"date") {
        const QDate date = qsoDate(*first);
        return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    }
    return first->value(field == u"band" ? QLatin1StringView("BAND") : QLatin1StringView("MODE")).trimmed();
}

// A pattern split once into its pieces: text kept as it is, and fields.
struct PatternPiece
{
    QString text;
    bool isField = false;
};

QList<PatternPiece> piecesOf(const QString &pattern)
{
    QList<PatternPiece> pieces;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator fields = fieldExpression().globalMatch(pattern);
    while (fields.hasNext()) {
        const QRegularExpressionMatch field = fields.next();
        pieces.append({pattern.sliced(copied, field.capturedStart() - copied), false});
        pieces.append({field.captured(1), true});
        copied = field.capturedEnd();
    }
    pieces.append({pattern.sliced(copied), false});
    return pieces;
}

QString expand(const QList<PatternPiece> &pieces, const QslCard &card, const AdifLog &log, qsizetype place,
               qsizetype count)
{
    QString name;
    for (const PatternPiece &piece : pieces)
        name += piece.isField ? fieldValue(piece.text, card, log, place, count) : piece.text;
    return name;
}

} // namespace

QString patternProblem(const QString &pattern)
{
    if (pattern.trimmed().isEmpty())
        return QStringLiteral("the name pattern is empty");
    QRegularExpressionMatchIterator fields = fieldExpression().globalMatch(pattern);
    while (fields.hasNext()) {
        const QString field = fields.next().captured(1);
        if (!kFields.contains(field))
            return QStringLiteral("the name pattern has the unknown field {%1}; the fields are {%2}")
                .arg(field, kFields.join(QStringLiteral("}, {")));
    }
    return QString();
}

QString safeBaseName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    for (QChar c : name)
        safe += isUnsafe(c) ? QChar(u'_') : c;
    safe = safe.trimmed();
    for (qsizetype i = 0; i < safe.size() && safe[i] == u'.'; ++i)
        safe[i] = u'_';
    if (!fitsWhole(safe))
        safe = QString::fromUtf8(utf8Prefix(safe, kMaxBaseBytes));
    while (!safe.isEmpty() && (safe.back() == u'.' || safe.back() == u' '))
        safe.chop(1);
    if (safe.isEmpty())
        return QStringLiteral("card");
    if (isReservedOnWindows(safe))
        safe += u'_';
    return safe;
}

QStringList forCards(const QString &pattern, ExportFormat format, const QList<QslCard> &cards, const AdifLog &log)
{
    const QString extension = exportFileType(format).extensions.section(u';', 0, 0);
    QStringList names;
    names.reserve(cards.size());
    const QList<PatternPiece> pieces = piecesOf(pattern);
    QSet<QString> taken; // case-folded, for file systems that ignore case
    taken.reserve(cards.size());
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const QString base = safeBaseName(expand(pieces, cards.at(i), log, i, cards.size()));
        QString name = base + u'.' + extension;
        QString folded = name.toCaseFolded();
        for (int n = 2; taken.contains(folded); ++n) {
            name = QStringLiteral("%1-%2.%3").arg(base).arg(n).arg(extension);
            folded = name.toCaseFolded();
        }
        taken.insert(folded);
        names.append(name);
    }
    return names;
}

} // namespace CardFileNames
