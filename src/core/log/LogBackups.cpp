/*
 * Names, lists and prunes the timestamped backup copies of a log that sit in its directory. Dated
 * names follow one regular expression built from the log's file name. datedBackups collects the
 * matching files and sorts them by stamp, then by sequence number, and newPath, existing and prune
 * all work from that sorted list. newPath picks a name that no file has yet, so it is taken before
 * the copy is written; prune then removes the oldest copies.
 */
#include "core/log/LogBackups.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// LOG.<yyyy-MM-ddTHHmmss>Z.bak, or with -N for the N-th backup in one second.
QRegularExpression datedPattern(const QString &logName)
{
    // The log name is escaped so that dots or other pattern characters in it match literally.
    // Group 1 is the UTC stamp and group 2 the optional sequence number.
    return QRegularExpression(QStringLiteral("^%1\\.(\\d{4}-\\d{2}-\\d{2}T\\d{6})Z(?:-(\\d+))?\\.bak$")
                                  .arg(QRegularExpression::escape(logName)));
}

struct DatedBackup
{
    QString path;
    QString time;
    int number; // 1 for the first of its second
};

QList<DatedBackup> datedBackups(const QString &logPath)
{
    const QFileInfo log(logPath);
    const QRegularExpression pattern = datedPattern(log.fileName());
    QList<DatedBackup> backups;
    // The wildcard only narrows the directory listing and the regular expression decides, so a
    // file such as "LOG.old.bak" is listed but skipped.
    for (const QFileInfo &entry : log.dir().entryInfoList({log.fileName() + QStringLiteral(".*.bak")}, QDir::Files)) {
        const QRegularExpressionMatch match = pattern.match(entry.fileName());
        if (match.hasMatch())
            backups.append(
                {entry.filePath(), match.captured(1), match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()});
    }
    // Stamps are fixed-width and zero-padded, so comparing them as strings orders them in time.
    // Within one second, "-2" comes after the unnumbered first copy, which counts as number 1.
    std::sort(backups.begin(), backups.end(), [](const DatedBackup &a, const DatedBackup &b) {
        return a.time != b.time ? a.time < b.time : a.number < b.number;
    });
    return backups;
}

} // namespace

namespace LogBackups {

QString newPath(const QString &logPath, const QDateTime &time)
{
    const QString stamp = time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHHmmss"));
    // The highest sequence number already used at this stamp. It is 0 when there is none, so the
    // first backup gets no suffix; with "…Z.bak" present (number 1), the next one gets "-2".
    int number = 0;
    for (const DatedBackup &backup : datedBackups(logPath))
        if (backup.time == stamp)
            number = std::max(number, backup.number);
    QString path = QStringLiteral("%1.%2Z%3.bak")
                       .arg(logPath, stamp, number > 0 ? QStringLiteral("-%1").arg(number + 1) : QString());
    // Covers a file that exists at the chosen name without matching the pattern; each try raises
    // the suffix by one.
    for (int n = number + 2; QFileInfo::exists(path); ++n)
        path = QStringLiteral("%1.%2Z-%3.bak").arg(logPath, stamp).arg(n);
    return path;
}

QStringList existing(const QString &logPath)
{
    QStringList paths;
    const QString undated = logPath + QStringLiteral(".bak");
    if (QFileInfo(undated).isFile())
        paths.append(undated);
    for (const DatedBackup &backup : datedBackups(logPath))
        paths.append(backup.path);
    return paths;
}

void prune(const QString &logPath, int kept)
{
    const QList<DatedBackup> dated = datedBackups(logPath);
    // dated is oldest first, so its first size − kept entries are removed. With 12 backups and
    // kept 10, i runs over 0 and 1. The undated .bak is not in this list.
    for (qsizetype i = 0; i + kept < dated.size(); ++i)
        QFile::remove(dated.at(i).path);
}

bool isBackupName(const QString &path, const QString &logPath)
{
    const QFileInfo candidate(path);
    const QFileInfo log(logPath);
    // Either comparison can show the directory is the same: absoluteDir for plain paths,
    // canonicalPath for paths reached through symbolic links or relative parts.
    if (candidate.absoluteDir() != log.absoluteDir() && candidate.dir().canonicalPath() != log.dir().canonicalPath())
        return false;
    return candidate.fileName() == log.fileName() + QStringLiteral(".bak")
        || datedPattern(log.fileName()).match(candidate.fileName()).hasMatch();
}

} // namespace LogBackups
