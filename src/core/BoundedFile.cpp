#include "core/BoundedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace {

// Asks the system to back a large buffer with huge pages where it can: a
// large log is read into fresh memory, which otherwise faults in a page of
// 4 KB at a time, and is then read all over.
void adviseHugePages(char *data, qint64 size)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr quintptr kHugePage = 2 * 1024 * 1024;
    const auto from = (reinterpret_cast<quintptr>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const auto to = (reinterpret_cast<quintptr>(data) + static_cast<quintptr>(size)) & ~(kHugePage - 1);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

// The rest of an open file, expected to be expectedSize bytes long; read
// only up to one byte beyond maxBytes, whatever it has grown to.
QByteArray readRest(QFile &file, qint64 expectedSize, qint64 maxBytes)
{
    QByteArray bytes;
    qint64 size = 0;
    qint64 room = std::min(expectedSize, maxBytes) + 1; // the byte beyond tells whether it ended
    for (;;) {
        bytes.resize(room);
        if (size == 0)
            adviseHugePages(bytes.data(), room);
        const qint64 got = file.read(bytes.data() + size, room - size);
        if (got <= 0)
            break;
        size += got;
        if (size > maxBytes)
            break;
        if (size == room)
            room = std::min(room * 2, maxBytes + 1);
    }
    bytes.resize(size);
    return bytes;
}

} // namespace

BoundedRead readBoundedFile(const QString &path, qint64 maxBytes)
{
    BoundedRead read;
    const QFileInfo info(path);
    if (!info.exists()) {
        read.fault = BoundedRead::Missing;
    } else if (!info.isFile()) {
        read.fault = BoundedRead::NotAFile;
    } else if (info.size() > maxBytes) {
        read.fault = BoundedRead::TooLarge;
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            read.fault = BoundedRead::CannotOpen;
            read.systemError = file.errorString();
            return read;
        }
        read.bytes = readRest(file, info.size(), maxBytes);
        if (file.error() != QFileDevice::NoError) {
            read.fault = BoundedRead::CannotRead;
            read.systemError = file.errorString();
            read.bytes.clear();
        } else if (read.bytes.size() > maxBytes) {
            read.fault = BoundedRead::TooLarge;
            read.bytes.clear();
        }
    }
    return read;
}

QString boundedReadProblem(const BoundedRead &read, const QString &kind, const QString &path, const QString &limit)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("BoundedFile", text); };
    const QString name = QDir::toNativeSeparators(path);
    switch (read.fault) {
    case BoundedRead::None: break;
    case BoundedRead::Missing: return tr("Could not open the %1 “%2”: there is no such file.").arg(kind, name);
    case BoundedRead::NotAFile: return tr("Could not open the %1 “%2”: it is not a file.").arg(kind, name);
    case BoundedRead::TooLarge: return tr("Could not open the %1 “%2”: it is larger than %3.").arg(kind, name, limit);
    case BoundedRead::CannotOpen: return tr("Could not open the %1 “%2”: %3.").arg(kind, name, read.systemError);
    case BoundedRead::CannotRead: return tr("Could not read the %1 “%2”: %3.").arg(kind, name, read.systemError);
    }
    return QString();
}
