/*
 * Marks chosen records of a read ADIF log as sent, either by streaming the log file to a new log
 * (in place or at another path) or by rewriting a byte array in memory. Both ways plan one list of
 * LogEdit byte replacements with sentMarkEdits, then copy the original bytes with each edit's
 * replacement taking the place of its range. markQslSent takes the lock when writing in place,
 * then repeats checkCanMark's checks. In place, it writes the original bytes to a backup beside
 * the log while streaming, and commits that backup before the marked log. The log is compared with
 * the size and content hash taken when it was read, both while streaming and in the marked save's
 * last check.
 */
#include "core/log/AdifSentMarker.h"

#include "core/FileIdentity.h"
#include "core/SaveFile.h"
#include "core/log/AdifReader.h"
#include "core/log/LogBackups.h"
#include "core/log/LogContentHash.h"
#include "core/log/LogLock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// Read size for both streaming and re-hashing: 1 MiB (2^20 bytes) per read.
constexpr qint64 kChunkBytes = qint64(1) << 20;

QString displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

Result refusal(const QString &logPath, const QString &why)
{
    return Result::failure(QStringLiteral("Could not mark QSOs as sent in “%1”: %2.").arg(displayName(logPath), why));
}

Result changedSinceRead(const QString &logPath)
{
    return refusal(logPath,
                   QStringLiteral("it has changed since it was read (another program may have written to "
                                  "it meanwhile), so nothing was marked; read it again"));
}

// The marked log, written as the original's bytes stream past: the edits
// take the place of the bytes they replace. backup (if any) gets the bytes as
// they are. Write failures are left to the saves' commits, which name them.
Result streamLog(QFile &log, qint64 size, const QList<LogEdit> &edits, QIODevice *backup, QIODevice &marked,
                 QByteArray &hash)
{
    LogContentHash hasher;
    if (!log.seek(0))
        return Result::failure(log.errorString());
    // The loop expects edits sorted by begin and not overlapping, all within [0, size); e indexes
    // the first edit not yet written.
    qint64 next = 0; // the next original byte that goes to the marked log
    qsizetype e = 0;
    for (qint64 start = 0; start < size;) {
        const QByteArray chunk = log.read(std::min(kChunkBytes, size - start));
        // An empty read before size bytes were read means an error or a file shorter than the size
        // it was read at.
        if (chunk.isEmpty())
            return Result::failure(log.error() != QFileDevice::NoError ? log.errorString()
                                                                       : QStringLiteral("it ended early"));
        // The hash covers every original byte, edits or not, so it can be compared with
        // log.contentHash afterwards.
        hasher.addData(chunk);
        if (backup)
            backup->write(chunk);
        const qint64 end = start + chunk.size();
        for (;;) {
            // Copy up to the next edit's begin or the chunk's end, whichever comes first; when the
            // previous edit's end lies beyond this chunk, next is already past stop and nothing is
            // copied.
            const qint64 stop = e < edits.size() ? std::min(edits.at(e).begin, end) : end;
            if (next < stop) {
                marked.write(chunk.constData() + (next - start), stop - next);
                next = stop;
            }
            // Example: chunk [0, 1048576) and an edit [100, 110) with replacement "Y" writes bytes
            // 0..99, then "Y", sets next to 110, and loops to copy the rest of the chunk.
            if (e < edits.size() && edits.at(e).begin == next) {
                marked.write(edits.at(e).replacement);
                next = edits.at(e).end;
                ++e;
                continue;
            }
            break;
        }
        start = end;
    }
    hash = hasher.result();
    return Result::success();
}

// The last check before the marked log replaces the log: the name still
// leads to the file that was read, and its bytes are still those read.
Result logStillAsRead(QFile &file, const AdifLog &log)
{
    // Re-reads the already open handle from its start, so the bytes hashed are those of the file
    // that was read, whatever the name now leads to.
    LogContentHash hasher;
    if (!file.seek(0))
        return changedSinceRead(log.path);
    qint64 total = 0;
    for (;;) {
        const QByteArray chunk = file.read(kChunkBytes);
        if (chunk.isEmpty())
            break;
        total += chunk.size();
        hasher.addData(chunk);
    }
    // Byte count, hash, reported size and identity must all match; the identity check catches
    // another file renamed to the log's path while the handle still reads the old one.
    if (total != log.fileSize || hasher.result() != log.contentHash || file.size() != log.fileSize
        || !(FileIdentity::of(log.path) == FileIdentity::ofHandle(file.handle())))
        return changedSinceRead(log.path);
    return Result::success();
}

bool writesInPlace(const AdifLog &log, const QString &outputPath)
{
    // An empty output path, or one naming the log's own file, means writing in place.
    return outputPath.isEmpty() || isSameFile(outputPath, log.path);
}

} // namespace

Result checkCanMark(const AdifLog &log, const QList<qsizetype> &recordIndexes, const QString &outputPath)
{
    if (log.path.isEmpty())
        return Result::failure(QStringLiteral("Could not mark QSOs as sent: the log was not read from a file."));
    const QFileInfo info(log.path);
    if (!info.isFile())
        return refusal(log.path, QStringLiteral("it is no longer there as a file"));
    // Only the size is compared here; the content hash is checked while the marking streams the
    // file.
    if (info.size() != log.fileSize)
        return changedSinceRead(log.path);
    const bool inPlace = writesInPlace(log, outputPath);
    // In place, the backup and the new log are made beside the log, so the log's folder must be
    // writable; otherwise only the output's folder is.
    const QFileInfo folder(inPlace ? info.absolutePath() : QFileInfo(outputPath).absolutePath());
    if (!folder.isDir())
        return refusal(log.path, QStringLiteral("the folder “%1” is not there").arg(folder.filePath()));
    if (!folder.isWritable())
        return refusal(
            log.path,
            QStringLiteral("the folder “%1” cannot be written to%2")
                .arg(folder.filePath(),
                     inPlace ? QStringLiteral(", so no backup and no new log can be made there") : QString()));
    // The log file's own writability matters only when it is to be replaced.
    if (inPlace && !info.isWritable())
        return refusal(log.path, QStringLiteral("the file is read-only"));
    if (const Result markable = checkRecordsCanBeMarked(log, recordIndexes); !markable)
        return refusal(log.path, markable.message());
    return Result::success();
}

Result markQslSent(const AdifLog &log, const QList<qsizetype> &recordIndexes, const SentMark &mark,
                   const QString &outputPath, MarkOutcome *outcome, bool lockHeld)
{
    MarkOutcome ownOutcome;
    // The outcome is reset first, so a caller's MarkOutcome never keeps counts or a backup path
    // from an earlier call.
    MarkOutcome &done = outcome ? *outcome : ownOutcome;
    done = {};
    const bool inPlace = !log.path.isEmpty() && writesInPlace(log, outputPath);
    // The lock object always exists, but is acquired only in place and when the caller does not
    // already hold it; the checks below run after it is taken.
    LogLock lock(log.path);
    if (inPlace && !lockHeld) {
        if (const Result locked = lock.acquire(); !locked)
            return locked;
    }
    if (const Result possible = checkCanMark(log, recordIndexes, outputPath); !possible)
        return possible;

    QFile file(log.path);
    if (!file.open(QIODevice::ReadOnly))
        return refusal(log.path, file.errorString());
    // The size is checked again on the opened handle, which all later reads use.
    if (file.size() != log.fileSize)
        return changedSinceRead(log.path);
    // Reads for the planner seek in the same handle; a short read counts as failure.
    const LogByteReader read = [&file](qint64 offset, qint64 length, QByteArray &out) {
        if (!file.seek(offset))
            return false;
        out = file.read(length);
        return out.size() == length;
    };
    QList<LogEdit> edits;
    if (const Result planned = sentMarkEdits(read, log, recordIndexes, mark, edits, done.counts); !planned)
        return refusal(log.path, planned.message());
    // With nothing newly marked, in place returns without touching the log or making a backup; to
    // another path the copy is still written.
    if (done.counts.marked == 0 && inPlace)
        return Result::success(); // every QSO was marked already: nothing to write
    // Sizes are rounded up to whole MB in the message: a result 1 byte over 10 MiB reads as 11 MB.
    const qint64 newSize = log.fileSize + growthOf(edits);
    if (newSize > kMaxAdifFileBytes)
        return refusal(log.path,
                       QStringLiteral("the marked log would be %1 MB, more than the %2 MB that can be read "
                                      "back, so it is not changed")
                           .arg((newSize + (1 << 20) - 1) >> 20)
                           .arg(kMaxAdifFileBytes >> 20));

    // Wraps failures that happen before the marked log's commit, adding that the log was left as
    // it was.
    const auto unchanged = [&](const Result &failure) {
        return Result::failure(failure.message()
                               + QStringLiteral(" “%1” is as it was; no QSO was marked.").arg(displayName(log.path)));
    };
    std::optional<SaveFile> backup;
    if (inPlace) {
        // The backup's name comes from LogBackups::newPath with the current UTC time.
        backup.emplace(LogBackups::newPath(log.path, QDateTime::currentDateTimeUtc()));
        if (const Result opened = backup->open(); !opened)
            return unchanged(opened);
    }
    SaveFile marked(inPlace ? log.path : outputPath);
    if (const Result opened = marked.open(); !opened)
        return inPlace ? unchanged(opened) : opened;
    QByteArray hash;
    if (const Result streamed =
            streamLog(file, log.fileSize, edits, backup ? &backup->device() : nullptr, marked.device(), hash);
        !streamed)
        return refusal(log.path, streamed.message());
    // The hash is known only once the whole file was streamed; a mismatch with an equal size still
    // means other bytes, and it returns before either save is committed.
    if (hash != log.contentHash)
        return changedSinceRead(log.path);
    // The backup is committed, and old backups pruned, before the marked log is committed over the
    // original.
    if (backup) {
        if (const Result saved = backup->commit(); !saved)
            return unchanged(saved);
        done.backupPath = backup->path();
        LogBackups::prune(log.path);
        // The last check captures file and log by reference; that holds because marked.commit()
        // runs before this function returns.
        marked.setLastCheck([&file, &log] { return logStillAsRead(file, log); });
    }
    if (const Result saved = marked.commit(); !saved)
        return inPlace ? unchanged(saved) : saved;
    return Result::success();
}

Result markQslSentInBytes(const QByteArray &original, const AdifLog &log, const QList<qsizetype> &recordIndexes,
                          const SentMark &mark, QByteArray &marked, MarkCounts *counts)
{
    const LogByteReader read = [&original](qint64 offset, qint64 length, QByteArray &out) {
        // Checks length against size minus offset rather than offset plus length, so a large
        // length cannot overflow the sum.
        if (offset < 0 || length < 0 || offset > original.size() || length > original.size() - offset)
            return false;
        out = original.mid(offset, length);
        return true;
    };
    QList<LogEdit> edits;
    MarkCounts ownCounts;
    if (const Result planned = sentMarkEdits(read, log, recordIndexes, mark, edits, counts ? *counts : ownCounts);
        !planned)
        return planned;
    QByteArray out;
    out.reserve(original.size() + growthOf(edits));
    qint64 copied = 0;
    // The same splice as streamLog: bytes between edits are copied, each edit's range replaced, in
    // edit order.
    for (const LogEdit &edit : std::as_const(edits)) {
        out.append(original.constData() + copied, edit.begin - copied);
        out.append(edit.replacement);
        copied = edit.end;
    }
    out.append(original.constData() + copied, original.size() - copied);
    // marked is assigned only on success; on a planning failure it keeps its earlier contents.
    marked = out;
    return Result::success();
}
