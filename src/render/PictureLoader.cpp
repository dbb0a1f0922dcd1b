#include "render/PictureLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

QString loadFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("Could not read the picture “%1”: %2.").arg(QFileInfo(path).fileName(), reason);
}

} // namespace

void raisePictureAllocationLimit()
{
    QImageReader::setAllocationLimit(kPictureAllocationLimitMB);
}

LoadedPicture loadPicture(const QString &path)
{
    LoadedPicture loaded;
    // Only regular files: opening a named pipe waits for a writer that may
    // never come, and a device may stream without end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        loaded.result = Result::failure(loadFailure(path, QStringLiteral("it is not a file")));
        return loaded;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.result = Result::failure(loadFailure(path, file.errorString()));
        return loaded;
    }

    QImageReader reader(&file);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        loaded.result =
            Result::failure(loadFailure(path, QStringLiteral("the file is not a picture in a known format")));
        return loaded;
    }

    // The size from the header, checked against the reader's limit first so
    // that the refusal can say why.
    const QSize size = reader.size();
    const int limitMB = QImageReader::allocationLimit();
    if (size.isValid() && limitMB > 0) {
        const double megabytes = static_cast<double>(size.width()) * size.height() * 4 / (1024.0 * 1024.0);
        if (megabytes > limitMB) {
            loaded.result = Result::failure(
                loadFailure(path,
                            QStringLiteral("the picture is too large (%1 × %2 pixels, %3 MB); the largest picture "
                                           "that can be read takes %4 MB")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(qRound64(megabytes))
                                .arg(limitMB)));
            return loaded;
        }
    }

    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull()) {
        loaded.result = Result::failure(loadFailure(path, reader.errorString()));
        return loaded;
    }

    // The file's bytes are kept only when they decode to exactly the picture
    // shown: a JPEG whose orientation needed no turning.
    if (format == "jpeg" && reader.transformation() == QImageIOHandler::TransformationNone) {
        QByteArray bytes;
        if (file.seek(0))
            bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            loaded.jpegData = bytes;
    }
    // The reader takes a device pixel ratio from names ending in "@2x" to
    // "@9x"; a background is drawn one pixel per pixel.
    image.setDevicePixelRatio(1);
    loaded.image = image;
    return loaded;
}
