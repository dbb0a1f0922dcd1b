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

SendingPlan SendingPlan::make(const AdifLog &log, const QList<QslCard> &cards, const BureauTable &table,
                              const SendingChoice &choice)
{
    SendingPlan plan;
    QList<CardDestination> destinations;
    qint64 firstNumber = cards.isEmpty() ? 0 : cards.first().number;
    for (const QslCard &card : cards) {
        firstNumber = std::min(firstNumber, card.number);
        QslCard planned = card;
        planned.route = CardRoutes::routeOf(log, card.records, choice.defaultRoute);
        if (!choice.via.isEmpty() && planned.route != choice.via)
            continue;
        CardDestination destination = cardDestination(log, card.records, table);
        planned.bureauKey = destination.bureauKey;
        plan.problems += destination.problems;
        if (planned.route == CardRoutes::kBureau && !destination.hasBureau) {
            plan.noBureau.append(planned);
            if (!choice.includeNoBureau && choice.via == CardRoutes::kBureau)
                continue;
        }
        plan.cards.append(planned);
        destinations.append(std::move(destination));
    }
    plan.noBureauIncluded = choice.includeNoBureau || choice.via != CardRoutes::kBureau;

    plan.bureauOrder = choice.bureauOrder;
    if (choice.bureauOrder) {
        QList<QslCard> sorted;
        sorted.reserve(plan.cards.size());
        for (qsizetype index : ::bureauOrder(destinations))
            sorted.append(plan.cards.at(index));
        plan.cards = std::move(sorted);
    }
    // Numbered in the order they go out, without gaps for the cards left out.
    for (qsizetype i = 0; i < plan.cards.size(); ++i)
        plan.cards[i].number = firstNumber + i;

    QHash<QString, QString> countryOf;
    for (const CardDestination &destination : destinations)
        countryOf.insert(destination.bureauKey, destination.country);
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
