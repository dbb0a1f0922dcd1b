#pragma once

#include "core/Result.h"

#include <QLockFile>
#include <QString>

// Keeps two runs of Dornvale (the window, dornvale-batch) from marking the
// same log at once. It is a lock file beside the log, "LOG.lock", rather than
// flock() on the log itself: the log is replaced by a rename, so a lock on
// the file would be held on an inode that is no longer the log, while the
// lock file's name stays; QLockFile also works on Windows and macOS, and a
// lock left by a crashed run is recognised by its process ID and taken over.
class LogLock
{
public:
    explicit LogLock(const QString &logPath);

    // Waits a moment for another run to finish, then gives up with a message
    // that names the log and the lock file.
    Result acquire(int waitMs = kDefaultWaitMs);
    bool isHeld() const { return m_lock.isLocked(); }

    static QString lockPathFor(const QString &logPath);
    static constexpr int kDefaultWaitMs = 3000;

private:
    QString m_logPath;
    QLockFile m_lock;
};
