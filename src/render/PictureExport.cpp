#include "render/PictureExport.h"

#include "render/GifWriter.h"
#include "render/PaletteQuantizer.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <cmath>

namespace {

constexpr int kPngCompressionQuality = 50;
// libjpeg refuses larger pictures, and Qt's writer then says only "Unknown error".
constexpr int kMaxJpegSide = 65500;

QString saveFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("Could not save “%1”: %2.").arg(QFileInfo(path).fileName(), reason);
}

// Writes through Qt's image writer; returns the reason of a failure.
QString writeWithQt(QIODevice &device, const QImage &picture, const QByteArray &format)
{
    QImageWriter writer(&device, format);
    if (format == "jpeg")
        writer.setQuality(100);
    // For PNG the quality picks the zlib level: a middle level writes a large
    // photo card some 2.5 times faster than Qt's default, in a file only a few
    // per cent larger. PNG stays lossless either way.
    if (format == "png")
        writer.setQuality(kPngCompressionQuality);
    // Qt's PNG writer adds no gamma chunk: the card's colours are plain sRGB.
    if (!writer.write(picture))
        return writer.errorString();
    return QString();
}

} // namespace

QString ExportFileType::nameFilter() const
{
    QStringList patterns;
    for (const QString &extension : extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << QStringLiteral("*.") + extension;
    return QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
}

const ExportFileType &exportFileType(ExportFormat format)
{
    static const ExportFileType jpeg{QStringLiteral("image/jpeg"), QStringLiteral("JPEG"), QStringLiteral("prvw"),
                                     QStringLiteral("jpg;jpeg"), QStringLiteral("Save JPEG"),
                                     QStringLiteral("Save As"), QStringLiteral("Untitled.jpg")};
    static const ExportFileType png{QStringLiteral("image/png"), QStringLiteral("PNG "), QStringLiteral("ogle"),
                                    QStringLiteral("png"), QStringLiteral("Save PNG"), QStringLiteral("Save As"),
                                    QStringLiteral("Untitled.png")};
    static const ExportFileType gif{QStringLiteral("image/gif"), QStringLiteral("GIF "), QStringLiteral("ogle"),
                                    QStringLiteral("gif"), QStringLiteral("Save GIF"), QStringLiteral("Save As"),
                                    QStringLiteral("Untitled.gif")};
    switch (format) {
    case ExportFormat::Jpeg: return jpeg;
    case ExportFormat::Png: return png;
    case ExportFormat::Gif: break;
    }
    return gif;
}

Result exportPicture(ExportFormat format, const QImage &picture, const QString &path)
{
    if (picture.isNull())
        return Result::failure(saveFailure(path, QStringLiteral("the card picture could not be made; there may not be enough memory for a card this large")));

    // The palette is chosen before the file is opened: a card too large for a
    // GIF, or too large for the memory, leaves no trace on disk.
    IndexedPicture indexed;
    const auto tooLarge = [&](const QString &kind, int maxSide) {
        return Result::failure(saveFailure(
            path, QStringLiteral("a %1 can be at most %2 pixels wide and high, and the card is %3 × %4 pixels")
                      .arg(kind).arg(maxSide).arg(picture.width()).arg(picture.height())));
    };
    if (format == ExportFormat::Jpeg && (picture.width() > kMaxJpegSide || picture.height() > kMaxJpegSide))
        return tooLarge(QStringLiteral("JPEG"), kMaxJpegSide);
    if (format == ExportFormat::Gif) {
        if (picture.width() > GifWriter::kMaxSide || picture.height() > GifWriter::kMaxSide)
            return tooLarge(QStringLiteral("GIF"), GifWriter::kMaxSide);
        if (const QString reason = PaletteQuantizer().quantize(picture, indexed); !reason.isEmpty())
            return Result::failure(saveFailure(path, reason));
    }

    // Written beside the target and renamed over it only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result::failure(saveFailure(path, file.errorString()));

    QString reason;
    switch (format) {
    case ExportFormat::Jpeg: reason = writeWithQt(file, picture, "jpeg"); break;
    case ExportFormat::Png: reason = writeWithQt(file, picture, "png"); break;
    case ExportFormat::Gif: reason = GifWriter::write(indexed, file); break;
    }
    if (!reason.isEmpty()) {
        file.cancelWriting();
        return Result::failure(saveFailure(path, reason));
    }
    if (!file.commit())
        return Result::failure(saveFailure(path, file.errorString()));
    return Result::success();
}

void setPrintResolution(QImage &picture, const CardSize &size)
{
    if (picture.isNull())
        return;
    constexpr double kInchesPerMetre = 1000.0 / 25.4;
    const QSizeF dpi = size.dotsPerInch(picture.size());
    picture.setDotsPerMeterX(static_cast<int>(std::lround(dpi.width() * kInchesPerMetre)));
    picture.setDotsPerMeterY(static_cast<int>(std::lround(dpi.height() * kInchesPerMetre)));
}
