/*
 * Tells whether paths or open descriptors name one file. On Unix it compares device and inode from
 * stat or fstat; elsewhere it compares canonical paths, ignoring case. A file that does not exist
 * never equals anything, not even itself.
 */
#include "core/FileIdentity.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#ifdef Q_OS_UNIX
namespace {

FileIdentity fromStatus(int statResult, const struct stat &status)
{
    FileIdentity identity;
    // A failed stat leaves device and inode at zero and exists false.
    if (statResult == 0) {
        identity.device = static_cast<quint64>(status.st_dev);
        identity.inode = static_cast<quint64>(status.st_ino);
        identity.exists = true;
    }
    return identity;
}

} // namespace
#endif

FileIdentity FileIdentity::of(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status
    { };
    const int result = ::stat(QFile::encodeName(path).constData(), &status);
    return fromStatus(result, status);
#else
    FileIdentity identity;
    identity.canonicalPath = QFileInfo(path).canonicalFilePath();
    identity.exists = !identity.canonicalPath.isEmpty();
    return identity;
#endif
}

FileIdentity FileIdentity::ofHandle(int handle)
{
#ifdef Q_OS_UNIX
    struct stat status
    { };
    const int result = ::fstat(handle, &status);
    return fromStatus(result, status);
#else
    Q_UNUSED(handle);
    // Without Unix descriptors the identity has exists false, so it equals nothing.
    return {};
#endif
}

bool FileIdentity::operator==(const FileIdentity &other) const
{
    // This keeps two missing paths from counting as the same file.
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
