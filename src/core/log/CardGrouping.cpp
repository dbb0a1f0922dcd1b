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

} // namespace

CardGrouping CardGrouping::group(const AdifLog &log, const QList<qsizetype> &chosen, qsizetype perCard,
                                 qint64 firstNumber)
{
    struct Station
    {
        QString ownStation;
        QString call;
    };
    QList<Station> stations; // by group number, in the order first met
    QHash<QString, qsizetype> groupIndex; // "STATION\nCALL" -> group number
    std::vector<GroupedQso> qsos;
    qsos.reserve(static_cast<size_t>(chosen.size()));
    for (qsizetype index : chosen) {
        const QsoRecord &record = log.records.at(index);
        QString station = ownStationOf(record);
        QString call = record.value(QLatin1StringView("CALL")).trimmed().toUpper();
        const QString key = station + u'\n' + call;
        auto found = groupIndex.constFind(key);
        if (found == groupIndex.constEnd()) {
            found = groupIndex.insert(key, stations.size());
            stations.append(Station{std::move(station), std::move(call)});
        }
        qsos.push_back(GroupedQso{Qso{index, sortKeyOf(record)}, *found});
    }
    // In time order, each group's QSOs come in their order, and a group's
    // first QSO is the one that places the group among the others.
    std::sort(qsos.begin(), qsos.end(), [](const GroupedQso &a, const GroupedQso &b) { return a.qso < b.qso; });
    std::vector<qsizetype> place(static_cast<size_t>(stations.size()), -1); // group number -> place
    std::vector<qsizetype> sizes;
    sizes.reserve(place.size());
    for (const GroupedQso &qso : qsos) {
        qsizetype &at = place[static_cast<size_t>(qso.group)];
        if (at < 0) {
            at = static_cast<qsizetype>(sizes.size());
            sizes.push_back(0);
        }
        ++sizes[static_cast<size_t>(at)];
    }
    // The QSOs of group after group, each group's in time order.
    std::vector<qsizetype> from(sizes.size() + 1, 0);
    for (size_t i = 0; i < sizes.size(); ++i)
        from[i + 1] = from[i] + sizes[i];
    std::vector<const GroupedQso *> ordered(qsos.size());
    {
        std::vector<qsizetype> next(from.begin(), from.end() - 1);
        for (const GroupedQso &qso : qsos)
            ordered[static_cast<size_t>(next[static_cast<size_t>(place[static_cast<size_t>(qso.group)])]++)] = &qso;
    }

    CardGrouping grouping;
    qint64 number = firstNumber;
    const qsizetype rows = std::max<qsizetype>(1, perCard);
    grouping.cards.reserve(static_cast<qsizetype>(sizes.size()));
    for (size_t g = 0; g < sizes.size(); ++g) {
        const qsizetype begin = from[g];
        const qsizetype end = from[g + 1];
        const Station &station = stations.at(ordered[static_cast<size_t>(begin)]->group);
        for (qsizetype start = begin; start < end; start += rows) {
            QslCard card{number++, station.ownStation, station.call, {}, {}, {}};
            const qsizetype last = std::min(end, start + rows);
            card.records.reserve(last - start);
            for (qsizetype i = start; i < last; ++i)
                card.records.append(ordered[static_cast<size_t>(i)]->qso.index);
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
