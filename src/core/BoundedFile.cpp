#include "core/BoundedFile.h"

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
