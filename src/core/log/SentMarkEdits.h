#pragma once

#include "core/Result.h"
#include "core/log/AdifLog.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// How QSOs are marked as confirmed by a card sent.
struct SentMark
{
    QDate date; // written as QSLSDATE, YYYYMMDD
    QString via; // QSL_SENT_VIA: empty (left alone), or one of B D E M
    // QSOs already marked as sent keep their date and route unless this is set.
    bool markAgain = false;
};

// What a marking changes, or would change.
struct MarkCounts
{
    qsizetype marked = 0; // records given QSL_SENT Y with the date (and route)
    qsizetype alreadySent = 0; // records left alone because they were sent already
};

// One change to the log: bytes [begin, end) of the original become replacement.
struct LogEdit
{
    qint64 begin;
    qint64 end;
    QByteArray replacement;
};

// Reads length bytes at offset of the log's file into out; false when they
// are not all there.
using LogByteReader = std::function<bool(qint64 offset, qint64 length, QByteArray &out)>;

// Whether a record says its card has been sent (QSL_SENT Y, blanks around it
// allowed).
bool isMarkedSent(const QsoRecord &record);

// Checks that these records can be marked without touching bytes the reader
// could not read: each exists, is closed by <EOR>, and lies before the first
// problem of the log.
Result checkRecordsCanBeMarked(const AdifLog &log, const QList<qsizetype> &recordIndexes);

// The edits that mark the records (sorted, not overlapping): every
// QSL_SENT, QSLSDATE and QSL_SENT_VIA field a record has gets the new value
// with its name as written and its type indicator kept; a missing one is
// added before the record's <EOR>, in the record's letter case and with the
// separator it puts before its <EOR>. Reads only the records' own bytes.
Result sentMarkEdits(const LogByteReader &read, const AdifLog &log, const QList<qsizetype> &recordIndexes,
                     const SentMark &mark, QList<LogEdit> &edits, MarkCounts &counts);

// How many bytes the edits add (or, when negative, take away).
qint64 growthOf(const QList<LogEdit> &edits);
