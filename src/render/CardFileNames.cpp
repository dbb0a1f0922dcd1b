#include "render/CardFileNames.h"

#include "core/NumberText.h"
#include "core/Utf8Text.h"
#include "core/log/QsoDateTime.h"

#include <QRegularExpression>
#include <QSet>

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
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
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

QString expand(const QString &pattern, const QslCard &card, const AdifLog &log, qsizetype place, qsizetype count)
{
    QString name;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator fields = fieldExpression().globalMatch(pattern);
    while (fields.hasNext()) {
        const QRegularExpressionMatch field = fields.next();
        name += QStringView(pattern).sliced(copied, field.capturedStart() - copied);
        name += fieldValue(field.captured(1), card, log, place, count);
        copied = field.capturedEnd();
    }
    return name.append(QStringView(pattern).sliced(copied));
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
    QSet<QString> taken; // case-folded, for file systems that ignore case
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const QString base = safeBaseName(expand(pattern, cards.at(i), log, i, cards.size()));
        QString name = base + u'.' + extension;
        for (int n = 2; taken.contains(name.toCaseFolded()); ++n)
            name = QStringLiteral("%1-%2.%3").arg(base).arg(n).arg(extension);
        taken.insert(name.toCaseFolded());
        names.append(name);
    }
    return names;
}

} // namespace CardFileNames
