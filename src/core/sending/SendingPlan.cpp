#include "core/sending/SendingPlan.h"

#include "core/sending/BureauOrder.h"
#include "core/log/QsoFilter.h"
#include "core/sending/CardDestination.h"

#include <QHash>

#include <algorithm>

bool CardRoutes::isRoute(const QString &text)
{
    return text == kBureau || text == kDirect || text == kElectronic || text == kManager;
}

QString CardRoutes::routeOf(const AdifLog &log, const QList<qsizetype> &records, const QString &fallback)
{
    for (qsizetype index : records) {
        if (const QString via = QsoFilter::routeOf(log.records.at(index), QString()); !via.isEmpty())
            return via;
    }
    return fallback;
}

namespace {

// A CSV field: quoted when it holds a comma, a quote or a line break.
QString csvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

SendingPlan SendingPlan::make(const AdifLog &log, QList<QslCard> cards, const BureauTable &table,
                              const SendingChoice &choice)
{
    SendingPlan plan;
    const DestinationProblems wording = choice.wordProblems ? DestinationProblems::Word : DestinationProblems::Skip;
    // The destinations of the cards kept, for the bureau's order.
    QList<CardDestination> destinations;
    if (choice.bureauOrder)
        destinations.reserve(cards.size());
    QHash<QString, QString> countryOf; // bureau key -> the country of the last card under it
    qint64 firstNumber = cards.isEmpty() ? 0 : cards.first().number;
    // The cards kept move to the front, in their order.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        QslCard &card = cards[i];
        firstNumber = std::min(firstNumber, card.number);
        card.route = CardRoutes::routeOf(log, card.records, choice.defaultRoute);
        if (!choice.via.isEmpty() && card.route != choice.via)
            continue;
        CardDestination destination = cardDestination(log, card.records, table, wording);
        card.bureauKey = destination.bureauKey;
        plan.problems += destination.problems;
        if (card.route == CardRoutes::kBureau && !destination.hasBureau) {
            plan.noBureau.append(card);
            if (!choice.includeNoBureau && choice.via == CardRoutes::kBureau)
                continue;
        }
        if (const auto known = countryOf.find(destination.bureauKey); known == countryOf.end())
            countryOf.insert(destination.bureauKey, destination.country);
        else if (*known != destination.country)
            *known = destination.country;
        if (kept != i)
            cards[kept] = std::move(card);
        ++kept;
        if (choice.bureauOrder)
            destinations.append(std::move(destination));
    }
    cards.resize(kept);
    plan.cards = std::move(cards);
    plan.noBureauIncluded = choice.includeNoBureau || choice.via != CardRoutes::kBureau;

    plan.bureauOrder = choice.bureauOrder;
    if (choice.bureauOrder) {
        QList<QslCard> sorted;
        sorted.reserve(plan.cards.size());
        for (qsizetype index : ::bureauOrder(destinations))
            sorted.append(std::move(plan.cards[index]));
        plan.cards = std::move(sorted);
    }
    // Numbered in the order they go out, without gaps for the cards left out.
    for (qsizetype i = 0; i < plan.cards.size(); ++i)
        plan.cards[i].number = firstNumber + i;

    QHash<QString, qsizetype> bundleOf;
    for (qsizetype i = 0; i < plan.cards.size(); ++i) {
        const QString &key = plan.cards.at(i).bureauKey;
        const auto found = bundleOf.constFind(key);
        if (found != bundleOf.constEnd()) {
            ++plan.bundles[*found].cards;
            continue;
        }
        bundleOf.insert(key, plan.bundles.size());
        plan.bundles.append(BureauBundle{key, countryOf.value(key), 1});
    }
    return plan;
}

QString SendingPlan::noBureauWarning() const
{
    if (noBureau.isEmpty())
        return QString();
    QStringList calls;
    for (const QslCard &card : noBureau)
        calls << card.call;
    return (noBureauIncluded ? tr("%1 go to countries without a QSL bureau: %2.")
                             : tr("%1 go to countries without a QSL bureau and are left out: %2."))
        .arg(cardCount(noBureau.size()), calls.join(QStringLiteral(", ")));
}

QString SendingPlan::cardCount(qsizetype count)
{
    return count == 1 ? tr("1 card") : tr("%1 cards").arg(count);
}

QByteArray SendingPlan::bundlesCsv() const
{
    QString csv = QStringLiteral("bureau,country,cards\r\n");
    for (const BureauBundle &bundle : bundles)
        csv += QStringLiteral("%1,%2,%3\r\n").arg(csvField(bundle.key), csvField(bundle.country)).arg(bundle.cards);
    return csv.toUtf8();
}

QStringList SendingPlan::bundleLines() const
{
    QStringList lines;
    for (const BureauBundle &bundle : bundles) {
        const QString key = bundle.key.isEmpty() ? tr("no bureau key") : bundle.key;
        lines << (bundle.country.isEmpty() ? tr("%1: %2").arg(key, cardCount(bundle.cards))
                                           : tr("%1 (%2): %3").arg(key, bundle.country, cardCount(bundle.cards)));
    }
    return lines;
}
