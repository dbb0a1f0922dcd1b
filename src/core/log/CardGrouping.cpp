#include "core/log/CardGrouping.h"

#include "core/MacroResolver.h"

#include <QHash>

#include <algorithm>
#include <array>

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

struct Group
{
    QString ownStation;
    QString call;
    QList<Qso> qsos;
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
    QList<Group> groups;
    QHash<QString, qsizetype> groupIndex; // "STATION\nCALL" -> index into groups
    for (qsizetype index : chosen) {
        const QsoRecord &record = log.records.at(index);
        const QString station = ownStationOf(record);
        const QString call = record.value(QLatin1StringView("CALL")).trimmed().toUpper();
        const QString key = station + u'\n' + call;
        auto found = groupIndex.constFind(key);
        if (found == groupIndex.constEnd()) {
            found = groupIndex.insert(key, groups.size());
            groups.append(Group{station, call, {}});
        }
        groups[*found].qsos.append(Qso{index, sortKeyOf(record)});
    }
    for (Group &group : groups)
        std::sort(group.qsos.begin(), group.qsos.end());
    std::sort(groups.begin(), groups.end(),
              [](const Group &a, const Group &b) { return a.qsos.first() < b.qsos.first(); });

    CardGrouping grouping;
    qint64 number = firstNumber;
    const qsizetype rows = std::max<qsizetype>(1, perCard);
    for (const Group &group : groups) {
        for (qsizetype start = 0; start < group.qsos.size(); start += rows) {
            QslCard card{number++, group.ownStation, group.call, {}, {}, {}};
            const qsizetype end = std::min(group.qsos.size(), start + rows);
            for (qsizetype i = start; i < end; ++i)
                card.records.append(group.qsos.at(i).index);
            grouping.cards.append(card);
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
