#pragma once

#include "core/log/AdifLog.h"
#include "core/log/FilterChoices.h"
#include "core/log/QslCard.h"
#include "core/log/QsoFilter.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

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

    qsizetype size() const { return static_cast<qsizetype>(m_call.size()); }

    bool matches(qsizetype record, const QsoFilter &filter) const;
    // The record has a call and was closed by <EOR>: it can go on a card.
    bool canGoOnCard(qsizetype record) const { return m_canCard[record] != 0; }

    // chosen (record indexes, in file order) grouped into cards, as
    // CardGrouping::group() groups them.
    QList<QslCard> group(const QList<qsizetype> &chosen, qsizetype perCard, qint64 firstNumber) const;

    // The bands the log holds, one spelling each, by wavelength (as
    // bandChoices() orders them).
    QStringList bands() const { return bandChoices(m_bandNames); }
    // The modes the log holds, each with the submodes logged with it (as
    // modeChoices() orders them).
    QList<ModeChoice> modes() const;
    // The first and the last QSO_DATE the log holds; invalid when it holds
    // no readable date.
    std::pair<QDate, QDate> dateRange() const;

private:
    enum Sent : quint8 { SentOther, SentY, SentI, SentR, SentQ };

    // Logs from this many QSOs on are indexed on two threads.
    static constexpr qsizetype kTwoThreadsFrom = 20000;

    // A value compared without regard to case: its number, or -1 for none.
    static int idOf(const QHash<QString, int> &ids, const QString &value);
    // Indexes records [from, to) of log into this empty index.
    void fill(const AdifLog &log, qsizetype from, qsizetype to);
    // Appends the index of the records that follow ours.
    void append(const LogIndex &other);
    int groupOf(const QString &station, const QString &call);

    std::vector<QString> m_call; // trimmed
    std::vector<quint8> m_sent;
    std::vector<qint64> m_day; // QSO_DATE as a Julian day; 0 when missing or malformed
    std::vector<int> m_band, m_mode, m_submode;
    std::vector<int> m_group; // own station and call
    std::vector<QString> m_sortKey;
    std::vector<char> m_canCard;
    std::vector<char> m_route; // QSL_SENT_VIA as B, D, E or M; 0 for none
    std::vector<QString> m_groupStation, m_groupCall;
    QHash<QString, int> m_bandIds, m_modeIds;
    QHash<QString, int> m_groupIds; // "STATION\nCALL", while indexing
    QStringList m_bandNames;
    QStringList m_modeSpellings; // modes and submodes, by number
    QSet<std::pair<int, int>> m_modePairs; // the MODE and SUBMODE numbers logged together
};
