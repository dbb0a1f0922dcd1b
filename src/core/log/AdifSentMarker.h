#pragma once

#include "core/Result.h"
#include "core/log/AdifLog.h"
#include "core/log/SentMarkEdits.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What a marking did.
struct MarkOutcome
{
    MarkCounts counts;
    QString backupPath; // the log as it was; empty when the marks went to another file
};

// Checks, before any card is made, that the records of log can be marked
// into outputPath (or in place, when that is empty or names the log): the
// log is still the file that was read, the file and its folder (or the
// output's folder) can be written, and the records can be marked (see
// checkRecordsCanBeMarked). The message names the file and the reason.
Result checkCanMark(const AdifLog &log, const QList<qsizetype> &recordIndexes, const QString &outputPath = {});

// Sets QSL_SENT to Y, QSLSDATE to mark.date (YYYYMMDD) and QSL_SENT_VIA (when
// via is set) in exactly the given records of log, changing no other byte
// (see sentMarkEdits). QSOs already marked as sent are left as they are
// unless mark.markAgain; when that leaves nothing to mark, the log is not
// touched (a copy asked for is still written).
//
// Writes to outputPath, or when that is empty (or names the log itself), in
// place over log.path after keeping the log as it was in a dated backup
// beside it (LogBackups). In place, it holds the log's lock (LogLock) unless
// lockHeld says the caller holds it. The log is streamed, not copied into
// memory, and it is checked against log.contentHash and log.fileSize both
// while it is copied and once more, from the same open file, right before
// the new log is renamed over it: a QSO logged meanwhile by another program
// refuses the marking, and the log stays as that program left it. Refuses a
// result larger than the reader takes (kMaxAdifFileBytes), so that a marked
// log can always be read again. Every file goes through the one atomic save.
Result markQslSent(const AdifLog &log, const QList<qsizetype> &recordIndexes, const SentMark &mark,
                   const QString &outputPath = {}, MarkOutcome *outcome = nullptr, bool lockHeld = false);

// The marking itself, in memory: original must be the bytes that log was read
// from. On success, marked holds the new bytes.
Result markQslSentInBytes(const QByteArray &original, const AdifLog &log, const QList<qsizetype> &recordIndexes,
                          const SentMark &mark, QByteArray &marked, MarkCounts *counts = nullptr);
