#include "render/CardsSummary.h"

#include "core/NumberText.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

// "1 card", "2 cards": dornvale-batch speaks English without a translator.
QString counted(qsizetype count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

QString CardsSummary::numberRange(const QList<QslCard> &cards)
{
    if (cards.isEmpty())
        return QString();
    const QString first = numberText(cards.first().number);
    return cards.size() == 1 ? QStringLiteral(" (number %1)").arg(first)
                             : QStringLiteral(" (numbers %1–%2)").arg(first, numberText(cards.last().number));
}

QStringList CardsSummary::forCommandLine(const CardsOutcome &outcome)
{
    const QString where = QStringLiteral("“%1”").arg(QDir::toNativeSeparators(outcome.destination));
    const QString next = QStringLiteral(" The next QSL number is %1.").arg(numberText(outcome.nextNumber()));
    const QList<QslCard> written = outcome.finished();
    if (outcome.isComplete())
        return {QStringLiteral("Wrote %1%2 to %3.")
                    .arg(counted(written.size(), "card", "cards"), numberRange(written), where)
                + next};
    if (outcome.wholeFile)
        return {outcome.cancelled ? QStringLiteral("Cancelled: wrote no PDF; %1 is as it was.").arg(where)
                                  : outcome.result.message()};
    QStringList lines;
    if (!outcome.result)
        lines << outcome.result.message();
    lines << QStringLiteral("%1 %2 of %3 cards%4 to %5.")
                 .arg(outcome.cancelled ? QStringLiteral("Cancelled: wrote") : QStringLiteral("Stopped: wrote"))
                 .arg(written.size())
                 .arg(outcome.cards.size())
                 .arg(numberRange(written), where)
            + next;
    return lines;
}

QString CardsSummary::forWindow(const CardsOutcome &outcome)
{
    const QList<QslCard> made = outcome.finished();
    if (made.isEmpty())
        return QString();
    const QString where = outcome.destination.isEmpty()
        ? QStringLiteral(" on the printer")
        : QStringLiteral(" in “%1”").arg(QFileInfo(outcome.destination).fileName());
    qsizetype qsoCount = 0;
    for (const QslCard &card : made)
        qsoCount += card.records.size();
    const QString qsos = tr("%Ln QSO(s)", nullptr, static_cast<int>(qsoCount));
    const QString summary = made.size() == outcome.cards.size()
        ? tr("Made %Ln card(s) for %1%2%3.", nullptr, static_cast<int>(made.size())).arg(qsos, numberRange(made), where)
        : tr("Stopped after %1 of %Ln card(s), for %2%3%4.", nullptr, static_cast<int>(outcome.cards.size()))
              .arg(QLocale().toString(made.size()), qsos, numberRange(made), where);
    return summary + QStringLiteral(" The QSL number is now %1.").arg(numberText(outcome.nextNumber()));
}
