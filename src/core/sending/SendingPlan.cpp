#include "core/sending/SendingPlan.h"

#include "core/Prefetch.h"
#include "core/sending/BureauOrder.h"
#include "core/log/QsoFilter.h"
#include "core/sending/CardDestination.h"
#include "core/log/LogField.h"
#include "core/log/ValueMemo.h"

#include <QHash>

#include <algorithm>
#include <vector>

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

// Bureau keys numbered in the order first met. A plan meets a few hundred
// keys, each again and again: a quick hash of their few characters finds
// them.
class KeyNumbers
{
public:
    // The key's number; added as the next when new.
    qsizetype numberOf(const QString &key)
    {
        const quint32 hash = shortTextHash(key, m_seed);
        const size_t mask = m_slots.size() - 1;
        size_t slot = hash & mask;
        for (; m_slots[slot] >= 0; slot = (slot + 1) & mask) {
            const Key &known = m_keys[static_cast<size_t>(m_slots[slot])];
            if (known.hash == hash && known.text == key)
                return m_slots[slot];
        }
        const auto number = static_cast<qint32>(m_keys.size());
        m_slots[slot] = number;
        m_keys.push_back(Key{key, hash});
        if (m_keys.size() * 2 > m_slots.size())
            grow();
        return number;
    }

    qsizetype size() const { return static_cast<qsizetype>(m_keys.size()); }

private:
    struct Key
    {
        QString text;
        quint32 hash;
    };

    void grow()
    {
        std::vector<qint32> table(m_slots.size() * 2, -1);
        const size_t mask = table.size() - 1;
        for (size_t number = 0; number < m_keys.size(); ++number) {
            size_t slot = m_keys[number].hash & mask;
            while (table[slot] >= 0)
                slot = (slot + 1) & mask;
            table[slot] = static_cast<qint32>(number);
        }
        m_slots.swap(table);
    }

    std::vector<qint32> m_slots = std::vector<qint32>(64, -1); // key numbers, or -1; a power of two
    std::vector<Key> m_keys;
    size_t m_seed = QHashSeed::globalSeed();
};

// The route of the card of these records, as CardRoutes::routeOf() has it,
// with the field found by name once for all cards.
QString routeOfCard(const AdifLog &log, const QList<qsizetype> &records, const QString &fallback, LogField &sentVia)
{
    for (qsizetype index : records) {
        const QByteArrayView raw = sentVia.raw(log.records.at(index));
        if (raw.isEmpty())
            continue;
        if (const QString via = QsoFilter::routeOfVia(sentVia.value(log.records.at(index)), QString()); !via.isEmpty())
            return via;
    }
    return fallback;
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
    CardDestinations destinationOf(log, table, wording);
    LogField sentVia(QLatin1StringView("QSL_SENT_VIA"));
    KeyNumbers keyNumbers;
    QList<QString> countryOf; // by key number: the country of the last card under it
    qint64 firstNumber = cards.isEmpty() ? 0 : cards.first().number;
    // The cards kept move to the front, in their order.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        QslCard &card = cards[i];
        firstNumber = std::min(firstNumber, card.number);
        if (i + kPrefetchAhead < cards.size())
            destinationOf.prefetch(cards.at(i + kPrefetchAhead).records);
        card.route = routeOfCard(log, card.records, choice.defaultRoute, sentVia);
        if (!choice.via.isEmpty() && card.route != choice.via)
            continue;
        CardDestination destination = destinationOf.of(card);
        card.bureauKey = destination.bureauKey;
        plan.problems += destination.problems;
        if (card.route == CardRoutes::kBureau && !destination.hasBureau) {
            plan.noBureau.append(card);
            if (!choice.includeNoBureau && choice.via == CardRoutes::kBureau)
                continue;
        }
        if (const qsizetype number = keyNumbers.numberOf(destination.bureauKey); number == countryOf.size())
            countryOf.append(destination.country);
        else if (countryOf.at(number) != destination.country)
            countryOf[number] = destination.country;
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

    // Bundles come in the order of their first card, which the bureau's
    // order may have changed: numbered anew.
    KeyNumbers bundleOf;
    for (qsizetype i = 0; i < plan.cards.size(); ++i) {
        const QString &key = plan.cards.at(i).bureauKey;
        if (const qsizetype bundle = bundleOf.numberOf(key); bundle < plan.bundles.size()) {
            ++plan.bundles[bundle].cards;
            continue;
        }
        plan.bundles.append(BureauBundle{key, countryOf.at(keyNumbers.numberOf(key)), 1});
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
