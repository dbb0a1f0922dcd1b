/*
 * Keeps the recent design files as one string list under a single QSettings key. add and remove
 * read the list through list, edit it, and write it back whole.
 */
#include "ui/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kKey = QStringLiteral("recentFiles");

void store(const QStringList &files)
{
    QSettings().setValue(kKey, files);
}

} // namespace

namespace RecentFiles {

QStringList list()
{
    QStringList files = QSettings().value(kKey).toStringList();
    files.removeAll(QString());
    return files.mid(0, kMaximum);
}

void add(const QString &path)
{
    // Stored as an absolute path, so a relative path matches its earlier entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = list();
    files.removeAll(absolute);
    files.prepend(absolute);
    store(files.mid(0, kMaximum));
}

void remove(const QString &path)
{
    QStringList files = list();
    files.removeAll(path);
    store(files);
}

} // namespace RecentFiles
