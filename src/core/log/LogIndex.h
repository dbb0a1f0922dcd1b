#pragma once

#include "core/log/AdifLog.h"
#include "core/log/AdifReader.h"
#include "core/log/FilterChoices.h"
#include "core/log/QslCard.h"
#include "core/log/QsoFilter.h"
#include "core/log/ValueMemo.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

// What filtering and grouping read from each QSO, taken in one pass over the
// log when it is opened, so that a filter change or a regrouping on 100,000
// QSOs walks compact arrays instead of looking fields up by name. It gives
// exactly what QsoFilter::matches() and CardGrouping::group() give.
class LogIndex
{
public:
    LogIndex() = default;
    explicit LogIndex(const AdifLog &log);

    qsizetype size() const { return static_cast<qsizetype>(m_group.size()); }

    bool matches(qsizetype record, const QsoFilter &filter) const;
    // The record has a call and was closed by <EOR>: it can go on a card.
    bool canGoOnCard(qsizetype record) const { return m_canCard[record] != 0; }

    // chosen (record indexes, in file order) grouped into cards, as
    // CardGrouping::group() groups them. cardOfRecord, where given, is made
    // the number of each record's card, by record (-1 for none).
    QList<QslCard> group(const QList<qsizetype> &chosen, qsizetype perCard, qint64 firstNumber,
                         std::vector<qsizetype> *cardOfRecord = nullptr) const;

    // The bands the log holds, one spelling each, by wavelength (as
    // bandChoices() orders them).
    QStringList bands() const { return bandChoices(m_bandNames); }
    // The modes the log holds, each with the submodes logged with it (as
    // modeChoices() orders them).
    QList<ModeChoice> modes() const;
    // The first and the last QSO_DATE the log holds; invalid when it holds
    // no readable date.
    std::pair<QDate, QDate> dateRange() const;

    // Indexes of the same records, the same in every number and name.
    friend bool operator==(const LogIndex &, const LogIndex &) = default;

private:
    friend class LogIndexBuilder;

    enum Sent : quint8 { SentOther, SentY, SentI, SentR, SentQ };

    // Logs from this many QSOs on are indexed on two threads.
    static constexpr qsizetype kTwoThreadsFrom = 20000;

    // A value compared without regard to case: its number, or -1 for none.
    static int idOf(const QHash<QString, int> &ids, const QString &value);
    // Appends the index of the records that follow ours.
    void append(const LogIndex &other);
    // The number of an own station (upper case), and of a call (upper case)
    // worked from it.
    int stationOf(const QString &station);
    // call: a QStringView or a QLatin1StringView.
    template <typename Text> int groupOf(int station, Text call);
    template <typename Text> static quint32 groupHash(int station, Text call);
    // Brings the slot where groupOf() looks first for the call (upper case)
    // into the cache.
    void prefetchGroup(int station, QLatin1StringView call) const;
    // The record's CALL, trimmed.
    const QString &callAt(qsizetype record) const;
    void growGroupSlots();
    // Once the index is made: only the grouping of more records reads them.
    void forgetGroupIds()
    {
        m_stationIds = {};
        m_groupSlots = {};
    }

    // The record's CALL, trimmed, where it is not its group's call (which is
    // upper case): most calls are written upper case, and are not kept twice.
    QHash<qsizetype, QString> m_callsAsWritten;
    std::vector<quint8> m_sent;
    std::vector<qint64> m_day; // QSO_DATE as a Julian day; 0 when missing or malformed
    qint64 m_firstDay = 0, m_lastDay = 0; // of those days; 0 for none
    // Counts a record's day (0: none) into the first and the last.
    void takeDay(qint64 day);
    std::vector<int> m_band, m_mode, m_submode;
    std::vector<int> m_group; // own station and call
    // As qsoSortKey() makes it, always 14 UTF-16 units: YYYYMMDD then HHMMSS,
    // as written and padded with '0'; compared unit by unit as QString does.
    // Kept four units to a word, the first in the highest bits, so that
    // words compare as their units do.
    struct SortKey
    {
        std::array<quint64, 4> words{};
        friend auto operator<=>(const SortKey &, const SortKey &) = default;
    };
    static SortKey sortKeyOf(const std::array<char16_t, 14> &units);
    // Nearly every log writes dates and times in digits: while every key is
    // 14 digits, each is kept as the number they write (such numbers order
    // as their keys do), a quarter of the key's size. From the first key of
    // other units on, every key is kept whole.
    static constexpr quint64 kNotDigits = ~quint64(0);
    bool m_digitKeys = true;
    std::vector<quint64> m_sortNumber; // while m_digitKeys
    std::vector<SortKey> m_sortKey; // else
    static SortKey sortKeyOfNumber(quint64 number);
    // Appends a record's key; number: the number its units write, or
    // kNotDigits.
    void appendSortKey(const std::array<char16_t, 14> &units, quint64 number);
    // From now on, every key is kept whole.
    void keepWholeSortKeys();
    // Groups chosen into cards, by keyOf(record): its sort key or number.
    template <typename KeyOf>
    QList<QslCard> groupBy(const QList<qsizetype> &chosen, qsizetype perCard, qint64 firstNumber,
                           std::vector<qsizetype> *cardOfRecord, const KeyOf &keyOf) const;
    std::vector<char> m_canCard;
    std::vector<char> m_route; // QSL_SENT_VIA as B, D, E or M; 0 for none
    std::vector<QString> m_groupCall;
    QHash<QString, int> m_bandIds, m_modeIds;
    // While indexing: own stations to their numbers, and own station and
    // call to the numbers of their groups (a hash table of group numbers,
    // small enough to stay in the cache on a log of many stations worked).
    struct GroupSlot
    {
        quint32 hash = 0;
        int group = -1;
        // A call of up to 8 Latin-1 characters (none 0 or 0xFF) is kept
        // here, one byte each and padded with 0, so that most lookups
        // compare one word and read no string; kNoKey (which no such call
        // gives) else.
        quint64 key = 0;
        static constexpr quint64 kNoKey = ~quint64(0);
        // call: a QStringView or a QLatin1StringView.
        template <typename Text> static quint64 keyOf(Text call);
        friend bool operator==(const GroupSlot &, const GroupSlot &) = default;
    };
    QHash<QString, int> m_stationIds;
    std::vector<GroupSlot> m_groupSlots;
    // Kept with the index: the own stations (upper case) by number, and the
    // own station's number of each group.
    std::vector<QString> m_stations;
    std::vector<int> m_groupStationIds;
    QStringList m_bandNames;
    QStringList m_modeSpellings; // modes and submodes, by number
    QSet<std::pair<int, int>> m_modePairs; // the MODE and SUBMODE numbers logged together
};

// The fields of a record that the index reads (defined where it reads them).
enum class IndexedField : quint8;

// What the index reads from one QSO: the bytes of the first field of each
// name, as the file holds them (empty for a field the QSO lacks).
struct QsoIndexFields
{
    QByteArrayView sent, date, time, band, mode, submode, call, station, operatorCall, sentVia;
    bool closed = false; // by <EOR>
};

// Takes the fields that the index reads from records: from a record, or, at
// no cost of finding them again, from where the reader found the values of a
// record it closes. It remembers what each field name is by the name's shared
// string, so that names are not compared as text record after record.
class QsoIndexFieldsReader
{
public:
    QsoIndexFields read(const QsoRecord &record);
    QsoIndexFields read(const AdifClosedRecord &closed);

private:
    static constexpr int kFieldCount = 10; // of IndexedField
    using Places = std::array<qsizetype, kFieldCount>; // of each field in a record, -1 for none

    Places placesIn(const QsoRecord &record);
    template <typename RawValueAt>
    static QsoIndexFields read(const QsoRecord &record, const Places &places, const RawValueAt &rawValueAt);

    ValueMemo<IndexedField, 8, MemoKey::SharedString> m_fields;
    // The places in the records of the layout of the record read last.
    Places m_places{};
    quint64 m_placesReading = 0; // none
    quint32 m_placesLayout = 0;
};

// Makes a LogIndex one record at a time, in file order, so that the index can
// be made in the same pass as the reading (as readAdifFile()'s observer). The
// index of a log's records so added is the one LogIndex(log) makes.
class LogIndexBuilder
{
public:
    void add(const QsoRecord &record) { add(m_fields.read(record)); }
    void add(const AdifClosedRecord &closed) { add(m_fields.read(closed)); }
    // fields: their bytes need to last only for the call.
    void add(const QsoIndexFields &fields);
    // Makes room for so many records in all, so that the index need not
    // grow as they are added.
    void reserve(qsizetype records);
    // Readies the index for a record to be added soon, so that adding it
    // waits less for memory: a caller adding many records looks a few ahead.
    void prefetch(const QsoIndexFields &fields) const;
    // The records' index; the builder is empty again.
    LogIndex take();

private:
    friend class LogIndex; // which joins indexes made apart, by their stations' numbers

    // QSO_DATE as the index keeps it: a Julian day, and the first 8 UTF-16
    // units of the sort key.
    struct DateKey
    {
        qint64 day = 0;
        std::array<char16_t, 8> head{};
        quint64 digits = LogIndex::kNotDigits; // the number the head writes, where it is all digits
    };

    LogIndex m_index;
    QsoIndexFieldsReader m_fields;
    // What repeated values stand for, by the values as written.
    RawValueMemo<quint8> m_sent;
    RawValueMemo<DateKey> m_dates;
    RawValueMemo<int> m_bands, m_modes, m_stations;
    RawValueMemo<char> m_routes;
    std::pair<int, int> m_lastModePair{-1, -1};
    int m_lastStation = -1; // the own station of the record added last
};
