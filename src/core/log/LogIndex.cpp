/*
 * Builds a compact, column-wise index of a log's records and answers filtering and card grouping
 * from it. LogIndexBuilder::add turns each record's raw fields, found by QsoIndexFieldsReader,
 * into small ids, day numbers and sort keys pushed onto parallel vectors, one entry per record.
 * Bands, modes and stations are interned, and each pair of own station and upper-case call becomes
 * a group held in an open-addressing table. A large log is built in two halves on two threads, and
 * append renumbers the second half's ids. matches tests one record against a QsoFilter; groupBy
 * turns chosen records into numbered QslCards.
 */
#include "core/log/LogIndex.h"

#include "core/Prefetch.h"

#include "core/log/AdifStrings.h"
#include "core/log/LogField.h"
#include "core/log/QsoDateTime.h"
#include "core/log/SharedIndexes.h"
#include "core/log/ValueMemo.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>

namespace {

QString folded(const QString &value)
{
    return value.trimmed().toCaseFolded();
}

// Returns the id of value, keyed by its trimmed, case-folded form; the first spelling seen is the
// one kept in names. Blank values get -1. For example, " 20M" and then "20m" both map to the id
// given to "20M".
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

// None is last, so its value is the number of indexed fields; placesIn asserts that kFieldCount
// equals it.
enum class IndexedField : quint8 { Sent, Date, Time, Band, Mode, Submode, Call, Station, Operator, SentVia, None };

namespace {

constexpr int kIndexedFields = static_cast<int>(IndexedField::None);

IndexedField indexedFieldOf(const QString &name)
{
    static const std::pair<QStringView, IndexedField> kNames[] = {
        {u"QSL_SENT", IndexedField::Sent},     {u"QSO_DATE", IndexedField::Date},
        {u"TIME_ON", IndexedField::Time},      {u"BAND", IndexedField::Band},
        {u"MODE", IndexedField::Mode},         {u"SUBMODE", IndexedField::Submode},
        {u"CALL", IndexedField::Call},         {u"STATION_CALLSIGN", IndexedField::Station},
        {u"OPERATOR", IndexedField::Operator}, {u"QSL_SENT_VIA", IndexedField::SentVia},
    };
    for (const auto &[spelling, wanted] : kNames) {
        if (name == spelling)
            return wanted;
    }
    return IndexedField::None;
}

// QSO_DATE as qsoDate() reads it, as a Julian day; 0 when not a date.
qint64 dayOf(const QString &date)
{
    const QDate parsed = adifDate(date);
    return parsed.isValid() ? parsed.toJulianDay() : 0;
}

QString decoded(QByteArrayView raw)
{
    return decodeAdifValue(raw.data(), raw.size());
}

bool isDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// An ASCII value trimmed, as the Latin-1 text it decodes to.
std::optional<QLatin1StringView> trimmedAsciiText(QByteArrayView raw)
{
    if (const std::optional<QByteArrayView> ascii = trimmedAscii(raw))
        return QLatin1StringView(*ascii);
    return std::nullopt;
}

// The first units of text into key, the rest of key left as it is.
void copyHead(QStringView text, char16_t *key, qsizetype units)
{
    // At most units are copied, so a longer text is cut short.
    std::copy_n(text.utf16(), std::min(text.size(), units), key);
}

void copyHead(QLatin1StringView text, char16_t *key, qsizetype units)
{
    std::transform(text.begin(), text.begin() + std::min(text.size(), units), key,
                   [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
}

bool sameText(QStringView text, QStringView other)
{
    return text == other;
}

bool sameText(QStringView text, QLatin1StringView other)
{
    // Each Latin-1 byte decodes to the Unicode unit of the same value, so comparing codes compares
    // the texts.
    return text.size() == other.size() && std::equal(text.begin(), text.end(), other.begin(), [](QChar unit, char c) {
               return unit.unicode() == static_cast<unsigned char>(c);
           });
}

unsigned codeOf(char c)
{
    return static_cast<unsigned char>(c);
}

unsigned codeOf(QChar unit)
{
    return unit.unicode();
}

QString toString(QStringView text)
{
    return text.toString();
}

QString toString(QLatin1StringView text)
{
    return QString(text);
}

} // namespace

LogIndex::LogIndex(const AdifLog &log)
{
    // A large log is read in two halves at once, the second on a thread of
    // its own, and the halves joined.
    const qsizetype count = log.records.size();
    // Below kTwoThreadsFrom, half equals count, so no worker starts and the whole log is read on
    // this thread.
    const qsizetype half = count >= kTwoThreadsFrom ? count / 2 : count;
    const auto indexOf = [&log](qsizetype from, qsizetype to) {
        LogIndexBuilder builder;
        for (qsizetype i = from; i < to; ++i)
            builder.add(log.records.at(i));
        return std::move(builder.m_index); // with its stations' numbers, for append()
    };
    LogIndex second;
    std::thread worker;
    if (half < count)
        worker = std::thread([&second, &indexOf, half, count] { second = indexOf(half, count); });
    *this = indexOf(0, half);
    // A joinable std::thread must be joined before it is destroyed, and second is complete only
    // after the join. append then renumbers second's ids into this index.
    if (worker.joinable()) {
        worker.join();
        append(second);
    }
    forgetGroupIds();
}

QsoIndexFieldsReader::Places QsoIndexFieldsReader::placesIn(const QsoRecord &record)
{
    // One pass over the names; only the fields taken are looked at.
    static_assert(kFieldCount == kIndexedFields);
    Places places;
    places.fill(-1);
    for (qsizetype k = 0; k < record.fieldCount(); ++k) {
        // Names are mapped through m_fields with indexedFieldOf. Only the first place of each
        // field is kept, so a repeated tag later in the record does not replace it.
        const IndexedField field = m_fields.get(record.nameAt(k), indexedFieldOf);
        if (field != IndexedField::None && places[static_cast<int>(field)] < 0)
            places[static_cast<int>(field)] = k;
    }
    return places;
}

template <typename RawValueAt>
QsoIndexFields QsoIndexFieldsReader::read(const QsoRecord &record, const Places &places, const RawValueAt &rawValueAt)
{
    const auto valueOf = [&](IndexedField wanted) {
        const qsizetype k = places[static_cast<int>(wanted)];
        return k < 0 ? QByteArrayView() : rawValueAt(k);
    };
    // closed is true only when the record has an end-of-record offset; add allows a card only for
    // such records.
    return QsoIndexFields{
        valueOf(IndexedField::Sent),    valueOf(IndexedField::Date),    valueOf(IndexedField::Time),
        valueOf(IndexedField::Band),    valueOf(IndexedField::Mode),    valueOf(IndexedField::Submode),
        valueOf(IndexedField::Call),    valueOf(IndexedField::Station), valueOf(IndexedField::Operator),
        valueOf(IndexedField::SentVia), record.eorOffset >= 0};
}

QsoIndexFields QsoIndexFieldsReader::read(const QsoRecord &record)
{
    return read(record, placesIn(record), [&record](qsizetype k) { return record.rawValueAt(k); });
}

QsoIndexFields QsoIndexFieldsReader::read(const AdifClosedRecord &closed)
{
    // Most records name their fields as the record before: the places are
    // found again only where the layout changes.
    if (closed.reading == 0 || closed.reading != m_placesReading || closed.layout != m_placesLayout) {
        m_places = placesIn(closed.record);
        m_placesReading = closed.reading;
        m_placesLayout = closed.layout;
    }
    return read(closed.record, m_places, [&closed](qsizetype k) { return closed.rawValueAt(k); });
}

void LogIndexBuilder::add(const QsoIndexFields &fields)
{
    LogIndex &index = m_index;
    const qsizetype record = index.size();
    // QSL_SENT is reduced to one of five codes, which is all that matches needs.
    index.m_sent.push_back(m_sent.get(fields.sent, [](QByteArrayView raw) {
        const QString sent = decoded(raw).trimmed().toUpper();
        return sent == u"Y" ? LogIndex::SentY
            : sent == u"I"  ? LogIndex::SentI
            : sent == u"R"  ? LogIndex::SentR
            : sent == u"Q"  ? LogIndex::SentQ
                            : LogIndex::SentOther;
    }));
    const DateKey date = m_dates.get(fields.date, [](QByteArrayView raw) {
        const QString trimmed = decoded(raw).trimmed();
        DateKey key;
        key.day = dayOf(trimmed);
        // The first eight units of the trimmed date, padded with '0'. digits folds them into one
        // decimal number and becomes kNotDigits at the first unit that is not a digit. For
        // example, "2024" gives 20240000, and "2024-03-15" gives kNotDigits.
        key.head.fill(u'0');
        copyHead(trimmed, key.head.data(), 8);
        key.digits = 0;
        for (const char16_t unit : key.head)
            key.digits = key.digits != LogIndex::kNotDigits && isDigit(unit) ? key.digits * 10 + (unit - u'0')
                                                                             : LogIndex::kNotDigits;
        return key;
    });
    index.m_day.push_back(date.day);
    index.takeDay(date.day);
    // The sort key is 14 UTF-16 units: eight from the date, then six from TIME_ON, padded with
    // '0'. For example, date "20240315" and time "1234" give "20240315123400".
    std::array<char16_t, 14> sortKey;
    std::copy(date.head.begin(), date.head.end(), sortKey.begin());
    std::fill(sortKey.begin() + 8, sortKey.end(), u'0');
    // Times are many: an ASCII one is read as it is.
    if (const std::optional<QLatin1StringView> time = trimmedAsciiText(fields.time))
        copyHead(*time, sortKey.data() + 8, 6);
    else
        copyHead(decoded(fields.time).trimmed(), sortKey.data() + 8, 6);
    // The time's digits after the date's, where both are all digits.
    quint64 number = date.digits;
    // Carries the date's number on through the time units. The example above gives 20240315123400,
    // and any non-digit unit makes the number kNotDigits.
    for (qsizetype i = 8; i < 14 && number != LogIndex::kNotDigits; ++i)
        number = isDigit(sortKey[i]) ? number * 10 + (sortKey[i] - u'0') : LogIndex::kNotDigits;
    index.appendSortKey(sortKey, number);
    const auto band = [&index](QByteArrayView raw) { return intern(index.m_bandIds, index.m_bandNames, decoded(raw)); };
    const auto mode = [&index](QByteArrayView raw) {
        return intern(index.m_modeIds, index.m_modeSpellings, decoded(raw));
    };
    // Modes and submodes share one id table, so a submode id can satisfy a mode filter in matches.
    const std::pair<int, int> modePair{m_modes.get(fields.mode, mode), m_modes.get(fields.submode, mode)};
    index.m_band.push_back(m_bands.get(fields.band, band));
    index.m_mode.push_back(modePair.first);
    index.m_submode.push_back(modePair.second);
    // QSOs come in runs of one mode: a pair is looked up when it changes.
    if (modePair != m_lastModePair) {
        index.m_modePairs.insert(modePair);
        m_lastModePair = modePair;
    }
    // Only the route's first character is kept, and 0 means no route; matches turns 0 back into
    // the filter's default route.
    index.m_route.push_back(m_routes.get(fields.sentVia, [](QByteArrayView raw) {
        const QString route = QsoFilter::routeOfVia(decoded(raw), QString());
        return route.isEmpty() ? char(0) : static_cast<char>(route.front().unicode());
    }));

    // Own station: STATION_CALLSIGN, else OPERATOR; with the call, upper case.
    const auto station = [&index](QByteArrayView raw) {
        const QString trimmed = decoded(raw).trimmed();
        return trimmed.isEmpty() ? -1 : index.stationOf(trimmed.toUpper());
    };
    int own = m_stations.get(fields.station, station);
    if (own < 0)
        own = m_stations.get(fields.operatorCall, station);
    // With neither field set, the empty name is interned as a station, so every record still gets
    // a station id and a group.
    if (own < 0)
        own = index.stationOf(QString());
    // prefetch reads this, taking the next record to be of the same station.
    m_lastStation = own;
    // An ASCII call is grouped by its bytes; others as QString has them.
    bool hasCall = false;
    if (const std::optional<QLatin1StringView> ascii = trimmedAsciiText(fields.call)) {
        // Upper-casing only ASCII letters gives what QString::toUpper gives for ASCII text, so
        // both branches group a call alike.
        QVarLengthArray<char, 32> upper(ascii->size());
        std::transform(ascii->begin(), ascii->end(), upper.begin(), upperAscii);
        const QLatin1StringView upperCall(upper.constData(), upper.size());
        index.m_group.push_back(index.groupOf(own, upperCall));
        // Only calls that hold lower-case letters keep their written form. callAt otherwise
        // returns the group's upper-case call, which is then the same text.
        if (std::any_of(ascii->begin(), ascii->end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            index.m_callsAsWritten.insert(record, QString(*ascii));
        hasCall = !ascii->isEmpty();
    } else {
        const QString call = decoded(fields.call).trimmed();
        const QString upperCall = call.toUpper();
        index.m_group.push_back(index.groupOf(own, QStringView(upperCall)));
        if (call != upperCall)
            index.m_callsAsWritten.insert(record, call);
        hasCall = !call.isEmpty();
    }
    // A card needs both a closed record and a non-blank call.
    index.m_canCard.push_back(fields.closed && hasCall);
}

void LogIndexBuilder::reserve(qsizetype records)
{
    LogIndex &index = m_index;
    const auto size = static_cast<size_t>(records);
    index.m_sent.reserve(size);
    index.m_day.reserve(size);
    index.m_band.reserve(size);
    index.m_mode.reserve(size);
    index.m_submode.reserve(size);
    index.m_group.reserve(size);
    // Only one of the two sort-key arrays is in use at a time.
    if (index.m_digitKeys)
        index.m_sortNumber.reserve(size);
    else
        index.m_sortKey.reserve(size);
    index.m_canCard.reserve(size);
    index.m_route.reserve(size);
}

void LogIndexBuilder::prefetch(const QsoIndexFields &fields) const
{
    // Most logs are of one own station: the record is taken to be of the
    // station of the record before.
    const std::optional<QLatin1StringView> ascii = trimmedAsciiText(fields.call);
    // upper holds 32 bytes, so longer calls are not prefetched. Calls that are not ASCII, or
    // records before any station is known, are skipped as well.
    if (m_lastStation < 0 || !ascii || ascii->size() > 32)
        return;
    std::array<char, 32> upper;
    std::transform(ascii->begin(), ascii->end(), upper.begin(), upperAscii);
    m_index.prefetchGroup(m_lastStation, QLatin1StringView(upper.data(), ascii->size()));
}

LogIndex LogIndexBuilder::take()
{
    LogIndex index = std::move(m_index);
    index.forgetGroupIds();
    *this = LogIndexBuilder();
    return index;
}

LogIndex::SortKey LogIndex::sortKeyOfNumber(quint64 number)
{
    std::array<char16_t, 14> units;
    // Writes the number's 14 low decimal digits from right to left, zero-padded, which gives back
    // the units appendSortKey received. For example, 20240315123400 gives "20240315123400".
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit, number /= 10)
        *unit = static_cast<char16_t>(u'0' + number % 10);
    return sortKeyOf(units);
}

void LogIndex::appendSortKey(const std::array<char16_t, 14> &units, quint64 number)
{
    // While every key so far is all digits, only its number is stored. The first key that is not
    // converts all earlier numbers to whole keys and switches the index for good.
    if (m_digitKeys && number != kNotDigits) {
        m_sortNumber.push_back(number);
        return;
    }
    keepWholeSortKeys();
    m_sortKey.push_back(sortKeyOf(units));
}

void LogIndex::keepWholeSortKeys()
{
    if (!m_digitKeys)
        return;
    // Capacity rather than size is carried over, so an earlier reserve still holds.
    m_sortKey.reserve(m_sortNumber.capacity());
    for (const quint64 number : m_sortNumber)
        m_sortKey.push_back(sortKeyOfNumber(number));
    m_sortNumber = {};
    m_digitKeys = false;
}

LogIndex::SortKey LogIndex::sortKeyOf(const std::array<char16_t, 14> &units)
{
    SortKey key;
    // Four 16-bit units go into each 64-bit word, the earlier unit in higher bits, so comparing
    // the words from first to last orders keys as their units would.
    for (size_t i = 0; i < units.size(); ++i)
        key.words[i / 4] |= quint64(units[i]) << (48 - 16 * (i % 4));
    return key;
}

int LogIndex::stationOf(const QString &station)
{
    auto found = m_stationIds.constFind(station);
    if (found == m_stationIds.constEnd()) {
        found = m_stationIds.insert(station, static_cast<int>(m_stations.size()));
        m_stations.push_back(station);
    }
    return *found;
}

template <typename Text> quint64 LogIndex::GroupSlot::keyOf(Text call)
{
    // A call of up to eight units, each a nonzero code below 0xFF, packs into one word, one unit
    // per byte with the first unit in the low byte. Equal keys then mean equal calls, and no
    // strings need comparing. Other calls get kNoKey and are compared as text.
    if (call.size() > 8)
        return kNoKey;
    quint64 key = 0;
    int shift = 0;
    for (const auto unit : call) {
        const unsigned code = codeOf(unit);
        if (code == 0 || code >= 0xFF)
            return kNoKey;
        key |= quint64(code) << shift;
        shift += 8;
    }
    return key;
}

template <typename Text> quint32 LogIndex::groupHash(int station, Text call)
{
    return static_cast<quint32>(shortTextHash(call, QHashSeed::globalSeed()) ^ (size_t(station) * 0x9E3779B9u));
}

void LogIndex::prefetchGroup(int station, QLatin1StringView call) const
{
    if (!m_groupSlots.empty())
        prefetchMemory(&m_groupSlots[groupHash(station, call) & (m_groupSlots.size() - 1)]);
}

template <typename Text> int LogIndex::groupOf(int station, Text call)
{
    // Open addressing on the calls' hashes: a call is compared only where
    // its hash matches, so that a lookup touches one slot, not the strings.
    if (m_groupCall.size() * 2 >= m_groupSlots.size())
        growGroupSlots();
    const quint32 hash = groupHash(station, call);
    const quint64 key = GroupSlot::keyOf(call);
    // The table grows once it is half full, so every probe meets an empty slot and stops. Sizes
    // are powers of two, so mask wraps the index.
    const size_t mask = m_groupSlots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        GroupSlot &slot = m_groupSlots[at];
        // An empty slot ends the probe: the pair is new and becomes the next group id.
        if (slot.group < 0) {
            slot = {hash, static_cast<int>(m_groupCall.size()), key};
            m_groupStationIds.push_back(station);
            m_groupCall.push_back(toString(call));
            return slot.group;
        }
        // With one own station, every group is of this one.
        if (slot.hash != hash || slot.key != key || (m_stations.size() > 1 && m_groupStationIds[slot.group] != station))
            continue;
        // A packed key settles equality by itself; only calls with kNoKey are compared as text.
        if (key != GroupSlot::kNoKey || sameText(m_groupCall[slot.group], call))
            return slot.group;
    }
}

void LogIndex::growGroupSlots()
{
    // Rehashes into a table twice as large, at least 64 slots. Stored hashes are reused, so no
    // call is hashed again.
    std::vector<GroupSlot> grown(std::max<size_t>(64, m_groupSlots.size() * 2));
    const size_t mask = grown.size() - 1;
    for (const GroupSlot &slot : m_groupSlots) {
        if (slot.group < 0)
            continue;
        size_t at = slot.hash & mask;
        while (grown[at].group >= 0)
            at = (at + 1) & mask;
        grown[at] = slot;
    }
    m_groupSlots.swap(grown);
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
    // Maps from the other index's ids to ours, built by interning its names in order. Its groups
    // are remapped through station names, because station ids differ between the two halves.
    std::vector<int> bands, modes, groups;
    for (const QString &name : other.m_bandNames)
        bands.push_back(intern(m_bandIds, m_bandNames, name));
    for (const QString &name : other.m_modeSpellings)
        modes.push_back(intern(m_modeIds, m_modeSpellings, name));
    for (size_t k = 0; k < other.m_groupCall.size(); ++k)
        groups.push_back(
            groupOf(stationOf(other.m_stations[other.m_groupStationIds[k]]), QStringView(other.m_groupCall[k])));
    // Taken before any column is joined, so the other half's records are keyed after ours.
    const qsizetype offset = size();
    for (auto call = other.m_callsAsWritten.cbegin(); call != other.m_callsAsWritten.cend(); ++call)
        m_callsAsWritten.insert(call.key() + offset, call.value());
    for (const auto &[mode, submode] : other.m_modePairs)
        m_modePairs.insert({mappedId(mode, modes), mappedId(submode, modes)});
    const auto join = [](auto &ours, const auto &theirs) { ours.insert(ours.end(), theirs.begin(), theirs.end()); };
    join(m_sent, other.m_sent);
    join(m_day, other.m_day);
    // The other half's range is merged through takeDay, which skips 0, so a half without dates
    // changes nothing.
    takeDay(other.m_firstDay);
    takeDay(other.m_lastDay);
    // Numbers can be joined only if both halves used them. Otherwise ours become whole keys, and
    // theirs are converted one by one.
    if (m_digitKeys && other.m_digitKeys) {
        join(m_sortNumber, other.m_sortNumber);
    } else {
        keepWholeSortKeys();
        join(m_sortKey, other.m_sortKey);
        for (const quint64 number : other.m_sortNumber)
            m_sortKey.push_back(sortKeyOfNumber(number));
    }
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

void LogIndex::takeDay(qint64 day)
{
    if (day == 0)
        return;
    // 0 means no day has been seen yet, so the first real day sets both ends.
    m_firstDay = m_firstDay == 0 ? day : std::min(m_firstDay, day);
    m_lastDay = std::max(m_lastDay, day);
}

std::pair<QDate, QDate> LogIndex::dateRange() const
{
    // Without any dated QSO, both dates of the range are invalid QDates.
    if (m_firstDay == 0)
        return {};
    return {QDate::fromJulianDay(m_firstDay), QDate::fromJulianDay(m_lastDay)};
}

const QString &LogIndex::callAt(qsizetype record) const
{
    if (!m_callsAsWritten.isEmpty()) {
        const auto found = m_callsAsWritten.constFind(record);
        if (found != m_callsAsWritten.constEnd())
            return *found;
    }
    // Without an as-written entry, the call is the group's upper-case call.
    return m_groupCall[static_cast<size_t>(m_group[static_cast<size_t>(record)])];
}

int LogIndex::idOf(const QHash<QString, int> &ids, const QString &value)
{
    return ids.value(folded(value), -1);
}

bool LogIndex::matches(qsizetype i, const QsoFilter &filter) const
{
    const quint8 sent = m_sent[i];
    // pendingOnly drops records whose QSL_SENT is Y or I; requestedOnly keeps only R and Q.
    if (filter.pendingOnly && (sent == SentY || sent == SentI))
        return false;
    if (filter.requestedOnly && sent != SentR && sent != SentQ)
        return false;
    if (filter.from.isValid() || filter.to.isValid()) {
        const qint64 day = m_day[i];
        // A record without a readable date is excluded by any date bound.
        if (day == 0 || (filter.from.isValid() && day < filter.from.toJulianDay())
            || (filter.to.isValid() && day > filter.to.toJulianDay()))
            return false;
    }
    if (!filter.band.isEmpty()) {
        // An unknown band name matches no record, not every record.
        const int band = idOf(m_bandIds, filter.band);
        if (band < 0 || m_band[i] != band)
            return false;
    }
    if (!filter.mode.isEmpty()) {
        const int mode = idOf(m_modeIds, filter.mode);
        // The filter's mode may match either the record's mode or its submode, so "USB" selects
        // QSOs logged as SSB with submode USB.
        if (mode < 0 || (m_mode[i] != mode && m_submode[i] != mode))
            return false;
    }
    if (!filter.route.isEmpty()) {
        // A record without a route falls back to the filter's default route.
        const QString route = m_route[i] ? QString(QChar::fromLatin1(m_route[i])) : filter.defaultRoute;
        if (route.compare(filter.route, Qt::CaseInsensitive) != 0)
            return false;
    }
    if (!filter.call.isEmpty()) {
        // The call's wildcards are matched by the filter itself.
        if (!filter.callMatches(callAt(i)))
            return false;
    }
    return true;
}

QList<QslCard> LogIndex::group(const QList<qsizetype> &chosen, qsizetype perCard, qint64 firstNumber,
                               std::vector<qsizetype> *cardOfRecord) const
{
    // Where every date and time is written in digits, as in nearly every
    // log, they are ordered by the numbers they write: compared as one word,
    // read from an array a quarter the size.
    if (m_digitKeys)
        return groupBy(chosen, perCard, firstNumber, cardOfRecord,
                       [this](qsizetype record) { return m_sortNumber[record]; });
    // Otherwise the 14-unit keys are compared, returned by reference so that none is copied.
    return groupBy(chosen, perCard, firstNumber, cardOfRecord,
                   [this](qsizetype record) -> const SortKey & { return m_sortKey[record]; });
}

template <typename KeyOf>
QList<QslCard> LogIndex::groupBy(const QList<qsizetype> &chosen, qsizetype perCard, qint64 firstNumber,
                                 std::vector<qsizetype> *cardOfRecord, const KeyOf &keyOf) const
{
    // The QSOs of each station, ordered by date and time, then file order;
    // stations in the order of their first QSO so ordered. The groups lie
    // one after the other in one array: first counted, then filled.
    std::vector<int> slot(m_groupCall.size(), -1);
    std::vector<qsizetype> begin; // of each group, by slot; then the end
    // The first pass counts the chosen QSOs of each group. slot numbers groups in the order they
    // first appear in chosen, which need not be the final order.
    for (qsizetype record : chosen) {
        int &at = slot[m_group[record]];
        if (at < 0) {
            at = static_cast<int>(begin.size());
            begin.push_back(0);
        }
        ++begin[at];
    }
    qsizetype total = 0;
    // An exclusive prefix sum: counts {3, 1, 2} become starts {0, 3, 4}, and 6 is pushed after
    // them as the end.
    for (qsizetype &at : begin)
        total += std::exchange(at, total);
    begin.push_back(total);
    SharedIndexes ordered(total);
    qsizetype *qsos = ordered.data();
    std::vector<qsizetype> next(begin.begin(), begin.end() - 1);
    // The second pass puts each record at its group's next free place, keeping chosen's order
    // within each group.
    for (qsizetype record : chosen)
        qsos[next[slot[m_group[record]]]++] = record;
    const auto earlier = [&keyOf](qsizetype a, qsizetype b) {
        const auto order = keyOf(a) <=> keyOf(b);
        // Equal dates and times fall back to record number, that is file order, so the sort gives
        // one result.
        return order != 0 ? order < 0 : a < b;
    };
    const qsizetype groupCount = static_cast<qsizetype>(begin.size()) - 1;
    for (qsizetype g = 0; g < groupCount; ++g) {
        // A group of one QSO needs no sort.
        if (begin[g + 1] - begin[g] > 1)
            std::sort(qsos + begin[g], qsos + begin[g + 1], earlier);
    }
    // The groups by their first QSOs, side by side, so that sorting them
    // reads one array.
    struct First
    {
        // The type keyOf returns, minus any reference, so a First holds its own copy of a number
        // or a SortKey.
        std::decay_t<decltype(keyOf(0))> key;
        qsizetype record;
        qsizetype group;
    };
    std::vector<First> firsts;
    firsts.reserve(static_cast<size_t>(groupCount));
    const qsizetype rows = std::max<qsizetype>(1, perCard);
    qsizetype cardCount = 0;
    for (qsizetype g = 0; g < groupCount; ++g) {
        const qsizetype first = qsos[begin[g]];
        firsts.push_back({keyOf(first), first, g});
        // Cards per group round up: 5 QSOs at 2 per card make (5 + 1) / 2 = 3 cards.
        cardCount += (begin[g + 1] - begin[g] + rows - 1) / rows;
    }
    // In a log kept in time order they are in order already.
    const auto before = [](const First &a, const First &b) {
        const auto order = a.key <=> b.key;
        return order != 0 ? order < 0 : a.record < b.record;
    };
    // Groups are ordered by their first QSO's key, and by record number on ties.
    if (!std::is_sorted(firsts.begin(), firsts.end(), before))
        std::sort(firsts.begin(), firsts.end(), before);

    QList<QslCard> cards;
    cards.reserve(cardCount);
    // Records that were not chosen keep -1.
    if (cardOfRecord)
        cardOfRecord->assign(static_cast<size_t>(size()), -1);
    qint64 number = firstNumber;
    // The calls' strings are looked at a few groups ahead, so that taking
    // them waits less for memory.
    constexpr auto kLookAhead = static_cast<size_t>(kPrefetchAhead);
    for (size_t f = 0; f < firsts.size(); ++f) {
        if (f + kLookAhead < firsts.size())
            prefetchMemory(m_groupCall[m_group[firsts[f + kLookAhead].record]].constData());
        const qsizetype g = firsts[f].group;
        const int id = m_group[qsos[begin[g]]];
        // Each run of up to rows QSOs becomes one card, numbered on across all groups; a group's
        // last card may hold fewer.
        for (qsizetype start = begin[g]; start < begin[g + 1]; start += rows) {
            const qsizetype end = std::min(begin[g + 1], start + rows);
            if (cardOfRecord) {
                for (qsizetype at = start; at < end; ++at)
                    (*cardOfRecord)[static_cast<size_t>(qsos[at])] = cards.size();
            }
            QslCard &card = cards.emplaceBack();
            card.number = number++;
            card.ownStation = m_stations[m_groupStationIds[id]];
            card.call = m_groupCall[id];
            // card.records is the part of ordered that starts at start and is end − start long.
            card.records = ordered.part(start, end - start);
        }
    }
    return cards;
}
