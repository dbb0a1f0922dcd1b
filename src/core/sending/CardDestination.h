#pragma once

#include "core/log/AdifLog.h"
#include "core/log/LogField.h"
#include "core/log/QslCard.h"
#include "core/sending/BureauTable.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Where a card goes: the call it is sent to, and the bureau key it is
// sorted under.
struct CardDestination
{
    // QSL_VIA when it names a call (the first of the card's QSOs that names
    // one), else CALL; upper case: "EA8/DL1ABC".
    QString routingCall;
    QString homeCall; // the operator's own call: "DL1ABC"
    // The bureau key of the home call ("DL", "W4"); empty when no block of
    // the table matches it.
    QString bureauKey;
    QString country; // the table's name for it: "Germany"
    bool viaManager = false; // the routing call came from QSL_VIA
    bool hasBureau = true; // false: the table flags the country as having no bureau
    // A listener's card: a QSO has SWL Y, or the routing call is no call.
    bool swl = false;
    // What a person should look at, one sentence each, naming the call: a
    // QSL_VIA that could not be read, QSOs that name different managers, a
    // call that no block matches, a DXCC or COUNTRY of the log that the table
    // disagrees with (the table wins).
    QStringList problems;
};

// Whether cardDestination() words the problems it finds. A caller that shows
// none of them (a list of many cards) skips the checks that only find them.
enum class DestinationProblems { Word, Skip };

// The destinations of the cards of one log, one card after another: the
// fields are found by name once for all of them. Not to be shared between
// threads.
class CardDestinations
{
public:
    CardDestinations(const AdifLog &log, const BureauTable &table, DestinationProblems wording);

    // As cardDestination() has it. knownCall: a call the records' CALL
    // likely is, in upper case (the card's), to be used where it is.
    CardDestination of(const QList<qsizetype> &records, const QString &knownCall = QString());
    CardDestination of(const QslCard &card);
    // Asks the processor to fetch what of() reads first, for a card soon to
    // come.
    void prefetch(const QList<qsizetype> &records);

private:
    // The record's CALL, trimmed and upper case; known where it is that.
    QString callOf(const QsoRecord &record, const QString &known);
    void checkAgainstLog(const QList<qsizetype> &records, const QString &call, const BureauMatch &homeMatch,
                         const QString &homeCall, QStringList &problems);

    const AdifLog &m_log;
    const BureauTable &m_table;
    bool m_word;
    LogField m_call{QLatin1StringView("CALL")};
    LogField m_swl{QLatin1StringView("SWL")};
    LogField m_via{QLatin1StringView("QSL_VIA")};
    LogField m_dxcc{QLatin1StringView("DXCC")};
    LogField m_country{QLatin1StringView("COUNTRY")};
};

// The destination of the card made of these records of the log (row 1
// first). A log's DXCC or COUNTRY is checked against the table's row for
// the place the station was in (EA8 for EA8/DL1ABC), the first QSO that has
// it.
CardDestination cardDestination(const AdifLog &log, const QList<qsizetype> &records, const BureauTable &table,
                                DestinationProblems problems = DestinationProblems::Word);

inline CardDestination cardDestination(const AdifLog &log, const QslCard &card, const BureauTable &table)
{
    return cardDestination(log, card.records, table);
}
