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

// A chosen QSO, its group (own station and call) and where it sorts.
struct GroupedQso
{
    SortKey sortKey;
    quint32 index; // into the log's records
    quint32 group;

    bool operator<(const GroupedQso &other) const
    {
        return sortKey != other.sortKey ? sortKey < other.sortKey : index < other.index;
    }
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
    explicit Groups(qsizetype expected)
    {
        size_t size = 64;
        while (size < 2 * static_cast<size_t>(expected))
            size *= 2;
        m_slots.assign(size, kEmpty);
        m_groups.reserve(static_cast<size_t>(expected));
    }

    // The number of the own station's group, with or without a name.
    quint32 stationNumber(const QString &station)
    {
        if (!m_stations.isEmpty() && m_stations.at(m_lastStation) == station)
            return m_lastStation;
        auto found = m_stationNumbers.constFind(station);
        if (found == m_stationNumbers.constEnd()) {
            found = m_stationNumbers.insert(station, static_cast<quint32>(m_stations.size()));
            m_stations.append(station);
        }
        m_lastStation = *found;
        return m_lastStation;
    }

    quint32 groupOf(quint32 station, QString call)
    {
        const auto hash = static_cast<quint32>(qHash(call, size_t(0)) ^ (station * 0x9E3779B9u));
        const size_t mask = m_slots.size() - 1;
        size_t slot = hash & mask;
        for (; m_slots[slot] != kEmpty; slot = (slot + 1) & mask) {
            const Group &group = m_groups[m_slots[slot]];
            if (group.hash == hash && group.station == station && group.call == call)
                return m_slots[slot];
        }
        const auto number = static_cast<quint32>(m_groups.size());
        m_slots[slot] = number;
        m_groups.push_back(Group{std::move(call), hash, station});
        if (m_groups.size() * 2 > m_slots.size())
            grow();
        return number;
    }

    // Once every QSO has its group: the table that finds them is let go.
    void closeTable() { m_slots = {}; }

    size_t size() const { return m_groups.size(); }
    const QString &stationOf(quint32 group) const { return m_stations.at(m_groups[group].station); }
    const QString &callOf(quint32 group) const { return m_groups[group].call; }

private:
    static constexpr quint32 kEmpty = 0xFFFFFFFFu;

    struct Group
    {
        QString call;
        quint32 hash;
        quint32 station;
    };

    void grow()
    {
        std::vector<quint32> table(m_slots.size() * 2, kEmpty);
        const size_t mask = table.size() - 1;
        for (size_t number = 0; number < m_groups.size(); ++number) {
            size_t slot = m_groups[number].hash & mask;
            while (table[slot] != kEmpty)
                slot = (slot + 1) & mask;
            table[slot] = static_cast<quint32>(number);
        }
        m_slots.swap(table);
    }

    std::vector<quint32> m_slots; // group numbers, or kEmpty; a power of two
    std::vector<Group> m_groups;
    QList<QString> m_stations;
    QHash<QString, quint32> m_stationNumbers;
    quint32 m_lastStation = 0;
};

} // namespace

CardGrouping CardGrouping::group(const AdifLog &log, const QList<qsizetype> &chosen, qsizetype perCard,
                                 qint64 firstNumber)
{
    // Record numbers and groups fit in 32 bits: a record takes at least
    // 5 bytes of a log of at most 4 GB.
    Groups groups(chosen.size());
    std::vector<GroupedQso> qsos;
    qsos.reserve(static_cast<size_t>(chosen.size()));
    for (qsizetype index : chosen) {
        const QsoRecord &record = log.records.at(index);
        const quint32 station = groups.stationNumber(ownStationOf(record));
        const quint32 group = groups.groupOf(station, record.value(QLatin1StringView("CALL")).trimmed().toUpper());
        qsos.push_back(GroupedQso{sortKeyOf(record), static_cast<quint32>(index), group});
    }
    groups.closeTable();
    // In time order, each group's QSOs come in their order, and a group's
    // first QSO is the one that places the group among the others.
    std::sort(qsos.begin(), qsos.end());
    constexpr quint32 kNoPlace = 0xFFFFFFFFu;
    std::vector<quint32> place(groups.size(), kNoPlace); // group number -> place
    std::vector<quint32> groupAt; // place -> group number
    groupAt.reserve(place.size());
    for (const GroupedQso &qso : qsos) {
        if (place[qso.group] == kNoPlace) {
            place[qso.group] = static_cast<quint32>(groupAt.size());
            groupAt.push_back(qso.group);
        }
    }
    // The QSOs of group after group, each group's in time order: from[g]
    // is where the group at place g begins.
    std::vector<quint32> from(groupAt.size() + 1, 0);
    for (const GroupedQso &qso : qsos)
        ++from[place[qso.group] + 1];
    for (size_t g = 1; g < from.size(); ++g)
        from[g] += from[g - 1];
    std::vector<quint32> ordered(qsos.size()); // record indexes
    {
        std::vector<quint32> next(from.begin(), from.end() - 1);
        for (const GroupedQso &qso : qsos)
            ordered[next[place[qso.group]]++] = qso.index;
    }
    qsos = {};
    place = {};

    CardGrouping grouping;
    qint64 number = firstNumber;
    const qsizetype rows = std::max<qsizetype>(1, perCard);
    qsizetype cardCount = 0;
    for (size_t g = 0; g + 1 < from.size(); ++g)
        cardCount += (from[g + 1] - from[g] + rows - 1) / rows;
    grouping.cards.reserve(cardCount);
    for (size_t g = 0; g < groupAt.size(); ++g) {
        const qsizetype begin = from[g];
        const qsizetype end = from[g + 1];
        const quint32 group = groupAt[g];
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
