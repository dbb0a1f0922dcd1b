#include "core/log/CardGrouping.h"

#include "core/MacroResolver.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// qsoSortKey() of a QSO, held without allocating: 8 characters of the
// date, then 6 of the time, each padded with '0'.
using SortKey = std::array<char16_t, 14>;

SortKey sortKeyOf(const QsoRecord &record)
{
    SortKey key;
    key.fill(u'0');
    const auto put = [&key](const QString &text, size_t from, qsizetype width) {
        const qsizetype length = std::min(text.size(), width);
        for (qsizetype i = 0; i < length; ++i)
            key[from + static_cast<size_t>(i)] = text.at(i).unicode();
    };
    put(record.value(QLatin1StringView("QSO_DATE")).trimmed(), 0, 8);
    put(record.value(QLatin1StringView("TIME_ON")).trimmed(), 8, 6);
    return key;
}

struct Qso
{
    qsizetype index;
    SortKey sortKey;

    bool operator<(const Qso &other) const
    {
        return sortKey != other.sortKey ? sortKey < other.sortKey : index < other.index;
    }
};

// A chosen QSO and the group (own station and call) it belongs to.
struct GroupedQso
{
    Qso qso;
    qsizetype group;
};

QString ownStationOf(const QsoRecord &record)
{
    QString station = record.value(QLatin1StringView("STATION_CALLSIGN")).trimmed();
    if (station.isEmpty())
        station = record.value(QLatin1StringView("OPERATOR")).trimmed();
    return station.toUpper();
}

// The groups of the chosen QSOs, numbered in the order first met: an own
// station (by number) and a call. Calls are found by their hash in an open
// table, without a key string per QSO.
class Groups
{
public:
    struct Group
    {
        size_t hash;
        qsizetype station;
        QString call;
    };

    explicit Groups(qsizetype expected)
    {
        size_t size = 64;
        while (size < 2 * static_cast<size_t>(expected))
            size *= 2;
        m_slots.assign(size, -1);
        m_groups.reserve(static_cast<size_t>(expected));
    }

    // The number of the own station's group, with or without a name.
    qsizetype stationNumber(const QString &station)
    {
        if (!m_stations.isEmpty() && m_stations.at(m_lastStation) == station)
            return m_lastStation;
        auto found = m_stationNumbers.constFind(station);
        if (found == m_stationNumbers.constEnd()) {
            found = m_stationNumbers.insert(station, m_stations.size());
            m_stations.append(station);
        }
        m_lastStation = *found;
        return m_lastStation;
    }

    qsizetype groupOf(qsizetype station, QString call)
    {
        const size_t hash = qHash(call, size_t(0)) ^ (static_cast<size_t>(station) * 0x9E3779B97F4A7C15ull);
        const size_t mask = m_slots.size() - 1;
        size_t slot = hash & mask;
        for (; m_slots[slot] >= 0; slot = (slot + 1) & mask) {
            const Group &group = m_groups[static_cast<size_t>(m_slots[slot])];
            if (group.hash == hash && group.station == station && group.call == call)
                return m_slots[slot];
        }
        const auto number = static_cast<qsizetype>(m_groups.size());
        m_slots[slot] = number;
        m_groups.push_back(Group{hash, station, std::move(call)});
        if (m_groups.size() * 2 > m_slots.size())
            grow();
        return number;
    }

    size_t size() const { return m_groups.size(); }
    const QString &stationOf(qsizetype group) const
    {
        return m_stations.at(m_groups[static_cast<size_t>(group)].station);
    }
    const QString &callOf(qsizetype group) const { return m_groups[static_cast<size_t>(group)].call; }

private:
    void grow()
    {
        std::vector<qsizetype> table(m_slots.size() * 2, -1);
        const size_t mask = table.size() - 1;
        for (size_t number = 0; number < m_groups.size(); ++number) {
            size_t slot = m_groups[number].hash & mask;
            while (table[slot] >= 0)
                slot = (slot + 1) & mask;
            table[slot] = static_cast<qsizetype>(number);
        }
        m_slots.swap(table);
    }

    std::vector<qsizetype> m_slots; // group numbers, or -1; a power of two
    std::vector<Group> m_groups;
    QList<QString> m_stations;
    QHash<QString, qsizetype> m_stationNumbers;
    qsizetype m_lastStation = 0;
};

} // namespace

CardGrouping CardGrouping::group(const AdifLog &log, const QList<qsizetype> &chosen, qsizetype perCard,
                                 qint64 firstNumber)
{
    Groups groups(chosen.size());
    std::vector<GroupedQso> qsos;
    qsos.reserve(static_cast<size_t>(chosen.size()));
    for (qsizetype index : chosen) {
        const QsoRecord &record = log.records.at(index);
        const qsizetype station = groups.stationNumber(ownStationOf(record));
        const qsizetype group = groups.groupOf(station, record.value(QLatin1StringView("CALL")).trimmed().toUpper());
        qsos.push_back(GroupedQso{Qso{index, sortKeyOf(record)}, group});
    }
    // In time order, each group's QSOs come in their order, and a group's
    // first QSO is the one that places the group among the others.
    std::sort(qsos.begin(), qsos.end(), [](const GroupedQso &a, const GroupedQso &b) { return a.qso < b.qso; });
    std::vector<qsizetype> place(groups.size(), -1); // group number -> place
    std::vector<qsizetype> groupAt; // place -> group number
    std::vector<qsizetype> sizes;
    groupAt.reserve(place.size());
    sizes.reserve(place.size());
    for (const GroupedQso &qso : qsos) {
        qsizetype &at = place[static_cast<size_t>(qso.group)];
        if (at < 0) {
            at = static_cast<qsizetype>(sizes.size());
            sizes.push_back(0);
            groupAt.push_back(qso.group);
        }
        ++sizes[static_cast<size_t>(at)];
    }
    // The QSOs of group after group, each group's in time order.
    std::vector<qsizetype> from(sizes.size() + 1, 0);
    for (size_t i = 0; i < sizes.size(); ++i)
        from[i + 1] = from[i] + sizes[i];
    std::vector<qsizetype> ordered(qsos.size()); // record indexes
    {
        std::vector<qsizetype> next(from.begin(), from.end() - 1);
        for (const GroupedQso &qso : qsos)
            ordered[static_cast<size_t>(next[static_cast<size_t>(place[static_cast<size_t>(qso.group)])]++)] =
                qso.qso.index;
    }
    qsos = {};
    place = {};

    CardGrouping grouping;
    qint64 number = firstNumber;
    const qsizetype rows = std::max<qsizetype>(1, perCard);
    qsizetype cardCount = 0;
    for (qsizetype size : sizes)
        cardCount += (size + rows - 1) / rows;
    grouping.cards.reserve(cardCount);
    for (size_t g = 0; g < sizes.size(); ++g) {
        const qsizetype begin = from[g];
        const qsizetype end = from[g + 1];
        const qsizetype group = groupAt[g];
        for (qsizetype start = begin; start < end; start += rows) {
            QslCard card{number++, groups.stationOf(group), groups.callOf(group), {}, {}, {}};
            const qsizetype last = std::min(end, start + rows);
            card.records.reserve(last - start);
            for (qsizetype i = start; i < last; ++i)
                card.records.append(ordered[static_cast<size_t>(i)]);
            grouping.cards.append(std::move(card));
        }
    }
    grouping.nextNumber = number;
    return grouping;
}

qsizetype designRowsPerCard(const QList<TextObjectClass> &textObjects, const QStringList &macroName)
{
    qsizetype rows = 1;
    for (const TextObjectClass &object : textObjects)
        rows = std::max(rows, MacroResolver::highestRow(object.text, macroName));
    return rows;
}
