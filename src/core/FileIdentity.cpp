#include "core/FileIdentity.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

FileIdentity FileIdentity::of(const QString &path)
{
    FileIdentity identity;
#ifdef Q_OS_UNIX
    struct stat status
    { };
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        identity.device = static_cast<quint64>(status.st_dev);
        identity.inode = static_cast<quint64>(status.st_ino);
        identity.exists = true;
    }
#else
    identity.canonicalPath = QFileInfo(path).canonicalFilePath();
    identity.exists = !identity.canonicalPath.isEmpty();
#endif
    return identity;
}

FileIdentity FileIdentity::ofHandle(int handle)
{
    FileIdentity identity;
#ifdef Q_OS_UNIX
    struct stat status
    { };
    if (::fstat(handle, &status) == 0) {
        identity.device = static_cast<quint64>(status.st_dev);
        identity.inode = static_cast<quint64>(status.st_ino);
        identity.exists = true;
    }
#else
    Q_UNUSED(handle);
#endif
    return identity;
}

bool FileIdentity::operator==(const FileIdentity &other) const
{
    if (!exists || !other.exists)
        return false;
#ifdef Q_OS_UNIX
    return device == other.device && inode == other.inode;
#else
    return canonicalPath.compare(other.canonicalPath, Qt::CaseInsensitive) == 0;
#endif
}

bool isSameFile(const QString &a, const QString &b)
{
    return FileIdentity::of(a) == FileIdentity::of(b);
}
