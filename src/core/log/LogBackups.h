#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The dated copies of a log that are kept before it is marked: beside the
// log, as "LOG.2026-12-13T023512Z.bak" (UTC), the newest ten of them, so
// that the log as it was before any run can be found again.
namespace LogBackups {

inline constexpr int kKept = 10;

// A name for a new backup of the log taken at time (UTC); never one that
// exists already.
QString newPath(const QString &logPath, const QDateTime &time);
// The backups of the log, oldest first (also the undated "LOG.bak" of
// earlier versions, which is never removed).
QStringList existing(const QString &logPath);
// Removes the oldest dated backups beyond kept.
void prune(const QString &logPath, int kept = kKept);
// Whether path names (or would name) a backup of the log.
bool isBackupName(const QString &path, const QString &logPath);

} // namespace LogBackups
