#pragma once

#include "core/Result.h"
#include "core/log/AdifLog.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// How QSOs are marked as confirmed by a card sent.
struct SentMark
{
    QDate date;  // written as QSLSDATE, YYYYMMDD
    QString via; // QSL_SENT_VIA: empty (left alone), or one of B D E M
};

// Sets QSL_SENT to Y, QSLSDATE to mark.date (YYYYMMDD) and QSL_SENT_VIA (when
// via is set) in exactly the given records of log, changing no other byte. A
// field that is there keeps its name as written and its type indicator and
// gets the new length and value; a missing field is added just before the
// record's <EOR>, separated the way that record separates its <EOR>.
//
// Writes to outputPath, or when that is empty (or names the log itself), in
// place over log.path after copying the original to log.path + ".bak". Refuses
// (failure, nothing written) when the file on disk no longer has
// log.contentHash and log.fileSize, when a record index is out of range, or
// when a record was not closed by <EOR>. Every file is replaced atomically.
Result markQslSent(const AdifLog &log, const QList<qsizetype> &recordIndexes,
                   const SentMark &mark, const QString &outputPath = {});

// The marking itself, in memory: original must be the bytes that log was read
// from. On success, marked holds the new bytes.
Result markQslSentInBytes(const QByteArray &original, const AdifLog &log,
                          const QList<qsizetype> &recordIndexes, const SentMark &mark,
                          QByteArray &marked);
