#include "core/log/CardGrouping.h"

#include "core/MacroResolver.h"
#include "core/Prefetch.h"
#include "core/log/LogField.h"
#include "core/log/SharedIndexes.h"
#include "core/log/ValueMemo.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <array>
#include <vector>

namespace {

// qsoSortKey() of a QSO, held without allocating: 8 characters of the
// date, then 6 of the time, each padded with '0'.
using SortKey = std::array<char16_t, 14>;

// The fields a grouping reads from every chosen QSO.
struct GroupFields
{
    LogField station{QLatin1StringView("STATION_CALLSIGN")};
    LogField op{QLatin1StringView("OPERATOR")};
    LogField call{QLatin1StringView("CALL")};
    LogField date{QLatin1StringView("QSO_DATE")};
    LogField time{QLatin1StringView("TIME_ON")};
};

// Puts up to width characters of a value, trimmed, into the key from place
// from on.
void putInKey(SortKey &key, size_t from, qsizetype width, LogField &field, const QsoRecord &record)
{
    const QByteArrayView raw = field.raw(record);
    if (const std::optional<QByteArrayView> ascii = trimmedAscii(raw)) {
        const qsizetype length = std::min(ascii->size(), width);
        for (qsizetype i = 0; i < length; ++i)
            key[from + static_cast<size_t>(i)] = static_cast<char16_t>(ascii->at(i));
        return;
    }
    const QString text = field.value(record).trimmed();
    const qsizetype length = std::min(text.size(), width);
    for (qsizetype i = 0; i < length; ++i)
        key[from + static_cast<size_t>(i)] = text.at(i).unicode();
}

SortKey sortKeyOf(const QsoRecord &record, GroupFields &fields)
{
    SortKey key;
    key.fill(u'0');
    putInKey(key, 0, 8, fields.date, record);
    putInKey(key, 8, 6, fields.time, record);
    return key;
}

// A chosen QSO, its group (own station and call) and where it sorts: its
// sort key packed four characters to a word, most significant first, and
// its record index in the low half of the last word, so that comparing the
// words compares the keys, then the indexes.
struct GroupedQso
{
    std::array<quint64, 4> order;
    quint32 group;

    GroupedQso(const SortKey &key, quint32 index, quint32 group)
        : group(group)
    {
        for (size_t word = 0; word < 3; ++word)
            order[word] = quint64(key[4 * word]) << 48 | quint64(key[4 * word + 1]) << 32
                | quint64(key[4 * word + 2]) << 16 | key[4 * word + 3];
        order[3] = quint64(key[12]) << 48 | quint64(key[13]) << 32 | index;
    }

    quint32 index() const { return static_cast<quint32>(order[3]); }

    bool operator<(const GroupedQso &other) const
    {
        for (size_t word = 0; word < 3; ++word) {
            if (order[word] != other.order[word])
                return order[word] < other.order[word];
        }
        return order[3] < other.order[3];
    }
};

// The own station of a QSO, upper case: STATION_CALLSIGN, else OPERATOR.
// It follows from the two values' bytes alone, so that a QSO whose bytes are
// those of the QSO before has that QSO's station.
class OwnStations
{
public:
    QString of(const QsoRecord &record, GroupFields &fields)
    {
        const QByteArrayView station = fields.station.raw(record);
        const QByteArrayView op = fields.op.raw(record);
        if (m_known && station == QByteArrayView(m_station) && op == QByteArrayView(m_operator))
            return m_last;
        QString own = fields.station.value(record).trimmed();
        if (own.isEmpty())
            own = fields.op.value(record).trimmed();
        m_last = own.toUpper();
        m_station = station.toByteArray();
        m_operator = op.toByteArray();
        m_known = true;
        return m_last;
    }

private:
    bool m_known = false;
    QByteArray m_station;
    QByteArray m_operator;
    QString m_last;
};

// The call of a QSO, trimmed and upper case, in buffer; ASCII calls (nearly
// all) without making a string.
QStringView callOf(const QsoRecord &record, LogField &field, std::array<char16_t, 32> &buffer, QString &made)
{
    if (const std::optional<QByteArrayView> ascii = trimmedAscii(field.raw(record));
        ascii && ascii->size() <= static_cast<qsizetype>(buffer.size())) {
        for (qsizetype i = 0; i < ascii->size(); ++i) {
            const char c = ascii->at(i);
            buffer[static_cast<size_t>(i)] = static_cast<char16_t>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
        }
        return QStringView(buffer.data(), ascii->size());
    }
    made = field.value(record).trimmed().toUpper();
    return made;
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

    quint32 hashOf(quint32 station, QStringView call) const
    {
        return shortTextHash(call, m_seed) ^ (station * 0x9E3779B9u);
    }

    // Asks the processor to fetch where the group of hash is looked for.
    void prefetch(quint32 hash) const { prefetchMemory(m_slots.data() + (hash & (m_slots.size() - 1))); }

    // hash: hashOf(station, call).
    quint32 groupOf(quint32 station, QStringView call, quint32 hash)
    {
        const size_t mask = m_slots.size() - 1;
        size_t slot = hash & mask;
        for (; m_slots[slot] != kEmpty; slot = (slot + 1) & mask) {
            const Group &group = m_groups[m_slots[slot]];
            if (group.hash == hash && group.station == station && group.call == call)
                return m_slots[slot];
        }
        const auto number = static_cast<quint32>(m_groups.size());
        m_slots[slot] = number;
        m_groups.push_back(Group{call.toString(), hash, station});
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
    size_t m_seed = QHashSeed::globalSeed();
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
    GroupFields fields;
    OwnStations stations;
    // The call of the next QSO is read, and where its group is looked for
    // fetched, while the QSO before it is placed: the table of groups is
    // too large to stay in the processor's cache.
    struct QsoCall
    {
        std::array<char16_t, 32> buffer;
        QString made;
        QStringView call;
        quint32 station = 0;
        quint32 hash = 0;
    };
    std::array<QsoCall, 2> calls;
    const auto readCall = [&](qsizetype at, QsoCall &next) {
        const QsoRecord &record = log.records.at(chosen.at(at));
        next.station = groups.stationNumber(stations.of(record, fields));
        next.call = callOf(record, fields.call, next.buffer, next.made);
        next.hash = groups.hashOf(next.station, next.call);
        groups.prefetch(next.hash);
    };
    if (!chosen.isEmpty())
        readCall(0, calls[0]);
    for (qsizetype at = 0; at < chosen.size(); ++at) {
        if (at + kPrefetchAhead < chosen.size()) {
            const QsoRecord &ahead = log.records.at(chosen.at(at + kPrefetchAhead));
            fields.call.prefetch(ahead);
            fields.station.prefetch(ahead);
        }
        if (at + 1 < chosen.size())
            readCall(at + 1, calls[static_cast<size_t>(at + 1) % 2]);
        const QsoCall &current = calls[static_cast<size_t>(at) % 2];
        const quint32 group = groups.groupOf(current.station, current.call, current.hash);
        const qsizetype index = chosen.at(at);
        qsos.emplace_back(sortKeyOf(log.records.at(index), fields), static_cast<quint32>(index), group);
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
    SharedIndexes ordered(static_cast<qsizetype>(qsos.size())); // record indexes, which the cards share
    {
        std::vector<quint32> next(from.begin(), from.end() - 1);
        for (const GroupedQso &qso : qsos)
            ordered.data()[next[place[qso.group]]++] = qso.index();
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
            const qsizetype last = std::min(end, start + rows);
            grouping.cards.append(QslCard{
                number++, groups.stationOf(group), groups.callOf(group), ordered.part(start, last - start), {}, {}});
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
