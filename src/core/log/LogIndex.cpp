#include "core/log/LogIndex.h"

#include "core/log/QsoDateTime.h"

#include <algorithm>
#include <thread>

namespace {

QString folded(const QString &value)
{
    return value.trimmed().toCaseFolded();
}

int intern(QHash<QString, int> &ids, QStringList &names, const QString &value)
{
    const QString key = folded(value);
    if (key.isEmpty())
        return -1;
    auto found = ids.constFind(key);
    if (found == ids.constEnd()) {
        found = ids.insert(key, static_cast<int>(names.size()));
        names.append(value.trimmed());
    }
    return *found;
}

} // namespace

namespace {

// The values of one record that the index reads: the first field of each name.
struct RecordValues
{
    QString sent, date, time, band, mode, submode, call, station, operatorCall, sentVia;

    explicit RecordValues(const QsoRecord &record)
    {
        // One pass over the fields, the name's length choosing the candidates.
        // Only the values taken are decoded.
        qsizetype sentAt = -1, dateAt = -1, timeAt = -1, bandAt = -1, modeAt = -1, submodeAt = -1, callAt = -1,
                  stationAt = -1, operatorAt = -1, sentViaAt = -1;
        const auto take = [](qsizetype &slot, qsizetype k) {
            if (slot < 0)
                slot = k;
        };
        for (qsizetype k = 0; k < record.fieldCount(); ++k) {
            const QString &name = record.nameAt(k);
            switch (name.size()) {
            case 4:
                if (name == u"CALL")
                    take(callAt, k);
                else if (name == u"BAND")
                    take(bandAt, k);
                else if (name == u"MODE")
                    take(modeAt, k);
                break;
            case 7:
                if (name == u"TIME_ON")
                    take(timeAt, k);
                else if (name == u"SUBMODE")
                    take(submodeAt, k);
                break;
            case 8:
                if (name == u"QSL_SENT")
                    take(sentAt, k);
                else if (name == u"QSO_DATE")
                    take(dateAt, k);
                else if (name == u"OPERATOR")
                    take(operatorAt, k);
                break;
            case 12:
                if (name == u"QSL_SENT_VIA")
                    take(sentViaAt, k);
                break;
            case 16:
                if (name == u"STATION_CALLSIGN")
                    take(stationAt, k);
                break;
            default: break;
            }
        }
        const auto valueOf = [&record](qsizetype k) { return k < 0 ? QString() : record.valueAt(k); };
        sent = valueOf(sentAt);
        date = valueOf(dateAt);
        time = valueOf(timeAt);
        band = valueOf(bandAt);
        mode = valueOf(modeAt);
        submode = valueOf(submodeAt);
        call = valueOf(callAt);
        station = valueOf(stationAt);
        operatorCall = valueOf(operatorAt);
        sentVia = valueOf(sentViaAt);
    }
};

// QSO_DATE as qsoDate() reads it, as a Julian day; 0 when not a date.
qint64 dayOf(const QString &date)
{
    const QDate parsed = adifDate(date);
    return parsed.isValid() ? parsed.toJulianDay() : 0;
}

} // namespace

LogIndex::LogIndex(const AdifLog &log)
{
    // A large log is read in two halves at once, the second on a thread of
    // its own, and the halves joined.
    const qsizetype count = log.records.size();
    const qsizetype half = count >= kTwoThreadsFrom ? count / 2 : count;
    LogIndex second;
    std::thread worker;
    if (half < count)
        worker = std::thread([&second, &log, half, count] { second.fill(log, half, count); });
    fill(log, 0, half);
    if (worker.joinable()) {
        worker.join();
        append(second);
    }
    m_groupIds.clear();
}

void LogIndex::fill(const AdifLog &log, qsizetype from, qsizetype to)
{
    const qsizetype count = to - from;
    std::pair<int, int> lastModePair{-1, -1};
    m_call.resize(count);
    m_sent.resize(count);
    m_day.resize(count);
    m_band.resize(count);
    m_mode.resize(count);
    m_submode.resize(count);
    m_group.resize(count);
    m_sortKey.resize(count);
    m_canCard.resize(count);
    m_route.resize(count);
    // Values as written, to their numbers: most logs spell a band one way.
    QHash<QString, int> bandsAsWritten, modesAsWritten;
    const auto internCached = [](QHash<QString, int> &cache, QHash<QString, int> &ids, QStringList &names,
                                 const QString *value) {
        if (!value)
            return -1;
        auto found = cache.constFind(*value);
        if (found == cache.constEnd())
            found = cache.insert(*value, intern(ids, names, *value));
        return *found;
    };
    for (qsizetype i = 0; i < count; ++i) {
        const QsoRecord &record = log.records.at(from + i);
        const RecordValues values(record);
        const QString sent = values.sent.trimmed().toUpper();
        m_sent[i] = sent == u"Y" ? SentY
            : sent == u"I"       ? SentI
            : sent == u"R"       ? SentR
            : sent == u"Q"       ? SentQ
                                 : SentOther;
        const QString date = values.date.trimmed();
        const QString time = values.time.trimmed();
        m_day[i] = dayOf(date);
        // As qsoSortKey() makes it: YYYYMMDD then HHMMSS, as written.
        QString &sortKey = m_sortKey[i];
        sortKey.reserve(14);
        sortKey.append(QStringView(date).left(8)).append(QString(8 - std::min<qsizetype>(date.size(), 8), u'0'));
        sortKey.append(QStringView(time).left(6)).append(QString(6 - std::min<qsizetype>(time.size(), 6), u'0'));
        m_band[i] = internCached(bandsAsWritten, m_bandIds, m_bandNames, &values.band);
        m_mode[i] = internCached(modesAsWritten, m_modeIds, m_modeSpellings, &values.mode);
        m_submode[i] = internCached(modesAsWritten, m_modeIds, m_modeSpellings, &values.submode);
        // QSOs come in runs of one mode: a pair is looked up when it changes.
        const std::pair<int, int> modePair{m_mode[i], m_submode[i]};
        if (modePair != lastModePair) {
            m_modePairs.insert(modePair);
            lastModePair = modePair;
        }
        m_call[i] = values.call.trimmed();
        m_canCard[i] = record.eorOffset >= 0 && !m_call[i].isEmpty();
        const QString route = QsoFilter::routeOfVia(values.sentVia, QString());
        m_route[i] = route.isEmpty() ? 0 : static_cast<char>(route.front().unicode());

        // Own station: STATION_CALLSIGN, else OPERATOR; with the call, upper case.
        QString station = values.station.trimmed();
        if (station.isEmpty())
            station = values.operatorCall.trimmed();
        station = station.toUpper();
        const QString call = m_call[i].toUpper();
        m_group[i] = groupOf(station, call);
    }
}

int LogIndex::groupOf(const QString &station, const QString &call)
{
    const QString key = station + u'\n' + call;
    auto found = m_groupIds.constFind(key);
    if (found == m_groupIds.constEnd()) {
        found = m_groupIds.insert(key, static_cast<int>(m_groupStation.size()));
        m_groupStation.push_back(station);
        m_groupCall.push_back(call);
    }
    return *found;
}

void LogIndex::append(const LogIndex &other)
{
    // The other half's numbers for bands, modes and stations become ours.
    const auto mappedId = [](int id, const std::vector<int> &map) { return id < 0 ? -1 : map[id]; };
    const auto mapped = [&mappedId](const std::vector<int> &ids, const std::vector<int> &map) {
        std::vector<int> result(ids.size());
        std::transform(ids.begin(), ids.end(), result.begin(), [&](int id) { return mappedId(id, map); });
        return result;
    };
    std::vector<int> bands, modes, groups;
    for (const QString &name : other.m_bandNames)
        bands.push_back(intern(m_bandIds, m_bandNames, name));
    for (const QString &name : other.m_modeSpellings)
        modes.push_back(intern(m_modeIds, m_modeSpellings, name));
    for (size_t k = 0; k < other.m_groupStation.size(); ++k)
        groups.push_back(groupOf(other.m_groupStation[k], other.m_groupCall[k]));
    for (const auto &[mode, submode] : other.m_modePairs)
        m_modePairs.insert({mappedId(mode, modes), mappedId(submode, modes)});
    const auto join = [](auto &ours, const auto &theirs) { ours.insert(ours.end(), theirs.begin(), theirs.end()); };
    join(m_call, other.m_call);
    join(m_sent, other.m_sent);
    join(m_day, other.m_day);
    join(m_sortKey, other.m_sortKey);
    join(m_canCard, other.m_canCard);
    join(m_route, other.m_route);
    join(m_band, mapped(other.m_band, bands));
    join(m_mode, mapped(other.m_mode, modes));
    join(m_submode, mapped(other.m_submode, modes));
    join(m_group, mapped(other.m_group, groups));
}

QList<ModeChoice> LogIndex::modes() const
{
    const auto spelling = [this](int id) { return id < 0 ? QString() : m_modeSpellings.at(id); };
    QList<std::pair<QString, QString>> pairs;
    pairs.reserve(m_modePairs.size());
    for (const auto &[mode, submode] : m_modePairs)
        pairs.append({spelling(mode), spelling(submode)});
    return modeChoices(pairs);
}

std::pair<QDate, QDate> LogIndex::dateRange() const
{
    qint64 first = 0, last = 0;
    for (const qint64 day : m_day) {
        if (day == 0)
            continue;
        first = first == 0 ? day : std::min(first, day);
        last = std::max(last, day);
    }
    if (first == 0)
        return {};
    return {QDate::fromJulianDay(first), QDate::fromJulianDay(last)};
}

int LogIndex::idOf(const QHash<QString, int> &ids, const QString &value)
{
    return ids.value(folded(value), -1);
}

bool LogIndex::matches(qsizetype i, const QsoFilter &filter) const
{
    const quint8 sent = m_sent[i];
    if (filter.pendingOnly && (sent == SentY || sent == SentI))
        return false;
    if (filter.requestedOnly && sent != SentR && sent != SentQ)
        return false;
    if (filter.from.isValid() || filter.to.isValid()) {
        const qint64 day = m_day[i];
        if (day == 0 || (filter.from.isValid() && day < filter.from.toJulianDay())
            || (filter.to.isValid() && day > filter.to.toJulianDay()))
            return false;
    }
    if (!filter.band.isEmpty()) {
        const int band = idOf(m_bandIds, filter.band);
        if (band < 0 || m_band[i] != band)
            return false;
    }
    if (!filter.mode.isEmpty()) {
        const int mode = idOf(m_modeIds, filter.mode);
        if (mode < 0 || (m_mode[i] != mode && m_submode[i] != mode))
            return false;
    }
    if (!filter.route.isEmpty()) {
        const QString route = m_route[i] ? QString(QChar::fromLatin1(m_route[i])) : filter.defaultRoute;
        if (route.compare(filter.route, Qt::CaseInsensitive) != 0)
            return false;
    }
    if (!filter.call.isEmpty()) {
        // The call's wildcards are matched by the filter itself.
        if (!filter.callMatches(m_call[i]))
            return false;
    }
    return true;
}

QList<QslCard> LogIndex::group(const QList<qsizetype> &chosen, qsizetype perCard, qint64 firstNumber) const
{
    // The QSOs of each station, ordered by date and time, then file order;
    // stations in the order of their first QSO so ordered.
    std::vector<int> slot(m_groupStation.size(), -1);
    std::vector<std::vector<qsizetype>> groups;
    for (qsizetype record : chosen) {
        int &at = slot[m_group[record]];
        if (at < 0) {
            at = static_cast<int>(groups.size());
            groups.emplace_back();
        }
        groups[at].push_back(record);
    }
    const auto earlier = [this](qsizetype a, qsizetype b) {
        const int order = QString::compare(m_sortKey[a], m_sortKey[b]);
        return order != 0 ? order < 0 : a < b;
    };
    for (std::vector<qsizetype> &qsos : groups)
        std::sort(qsos.begin(), qsos.end(), earlier);
    std::sort(groups.begin(), groups.end(),
              [&earlier](const auto &a, const auto &b) { return earlier(a.front(), b.front()); });

    QList<QslCard> cards;
    qint64 number = firstNumber;
    const qsizetype rows = std::max<qsizetype>(1, perCard);
    for (const std::vector<qsizetype> &qsos : groups) {
        const int id = m_group[qsos.front()];
        const qsizetype count = static_cast<qsizetype>(qsos.size());
        for (qsizetype start = 0; start < count; start += rows) {
            QslCard card{number++, m_groupStation[id], m_groupCall[id], {}, {}, {}};
            const qsizetype end = std::min(count, start + rows);
            card.records = QList<qsizetype>(qsos.begin() + start, qsos.begin() + end);
            cards.append(std::move(card));
        }
    }
    return cards;
}
