#include "core/log/LogLock.h"

#include <QFile>
#include <QFileInfo>

namespace {

// QLockFile does not say why it could not write its file; a small file of
// our own in the same place brings out the system's reason.
QString whyNoFileFits(const QString &lockPath)
{
    QFile probe(lockPath + QStringLiteral(".probe"));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return probe.errorString();
    const bool written = probe.write(QByteArray(256, '\n')) == 256 && probe.flush();
    const QString reason = probe.errorString();
    probe.close();
    probe.remove();
    return written ? QStringLiteral("the reason is unknown") : reason;
}

} // namespace

LogLock::LogLock(const QString &logPath)
    : m_logPath(logPath)
    , m_lock(lockPathFor(logPath))
{
    // Held for as long as a batch runs, which may be longer than any age
    // that would call a lock stale; a crashed holder is still found by its
    // process ID.
    m_lock.setStaleLockTime(0);
}

QString LogLock::lockPathFor(const QString &logPath)
{
    return logPath + QStringLiteral(".lock");
}

Result LogLock::acquire(int waitMs)
{
    if (m_lock.isLocked() || m_lock.tryLock(waitMs))
        return Result::success();
    const QString log = QFileInfo(m_logPath).fileName();
    const QString lockName = QFileInfo(m_lock.fileName()).fileName();
    switch (m_lock.error()) {
    case QLockFile::LockFailedError: {
        qint64 pid = 0;
        QString host;
        QString application;
        QString who = QStringLiteral("another run of Dornvale");
        if (m_lock.getLockInfo(&pid, &host, &application))
            who = QStringLiteral("another program (%1, process %2)")
                      .arg(application.isEmpty() ? QStringLiteral("Dornvale") : application)
                      .arg(pid);
        return Result::failure(
            QStringLiteral("Could not mark QSOs as sent in “%1”: %2 is marking it now (lock file “%3”). "
                           "Try again when it has finished.")
                .arg(log, who, lockName));
    }
    case QLockFile::PermissionError:
        return Result::failure(QStringLiteral("Could not mark QSOs as sent in “%1”: the lock file “%2” cannot be made "
                                              "there: permission denied.")
                                   .arg(log, lockName));
    default:
        return Result::failure(
            QStringLiteral("Could not mark QSOs as sent in “%1”: the lock file “%2” cannot be made: %3.")
                .arg(log, lockName, whyNoFileFits(m_lock.fileName())));
    }
}
