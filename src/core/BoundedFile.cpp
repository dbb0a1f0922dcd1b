#include "core/BoundedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
        read.bytes = file.readAll();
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
