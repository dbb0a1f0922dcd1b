#include "render/PictureExport.h"

#include "core/JpegBands.h"
#include "core/SaveFile.h"
#include "render/GifWriter.h"
#include "render/PaletteQuantizer.h"

#include <QImageWriter>

#include <cmath>

namespace {

constexpr int kPngCompressionQuality = 50;
// libjpeg refuses larger pictures, and Qt's writer then says only "Unknown error".
constexpr int kMaxJpegSide = 65500;

// Writes through Qt's image writer; returns the reason of a failure.
QString writeWithQt(QIODevice &device, const QImage &picture, const QByteArray &format)
{
    QImageWriter writer(&device, format);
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

// Refuses a card larger than the format can hold, saying so; Qt's JPEG writer
// would say only "Unknown error".
QString sizeLimitReason(const QString &kind, int maxSide, const QImage &picture)
{
    if (picture.width() <= maxSide && picture.height() <= maxSide)
        return QString();
    return QStringLiteral("a %1 can be at most %2 pixels wide and high, and the card is %3 × %4 pixels")
        .arg(kind)
        .arg(maxSide)
        .arg(picture.width())
        .arg(picture.height());
}

// What must hold before a file is opened: a picture, a size the format can
// hold and, for GIF, a palette. Returns the reason of a failure.
QString prepareEncoding(ExportFormat format, const QImage &picture, IndexedPicture &indexed)
{
    if (picture.isNull())
        return QStringLiteral(
            "the card picture could not be made; there may not be enough memory for a card this large");
    switch (format) {
    case ExportFormat::Jpeg: return sizeLimitReason(QStringLiteral("JPEG"), kMaxJpegSide, picture);
    case ExportFormat::Png: return QString();
    case ExportFormat::Gif: break;
    }
    if (const QString reason = sizeLimitReason(QStringLiteral("GIF"), GifWriter::kMaxSide, picture); !reason.isEmpty())
        return reason;
    return PaletteQuantizer().quantize(picture, indexed);
}

// Writes at quality 100 with the colour at full resolution, in bands as the
// batch writes cards over one background, and the picture's print resolution
// in the JFIF header.
QString writeJpeg(QIODevice &device, const QImage &picture)
{
    QByteArray jpeg = JpegBands::encode(picture, kCardJpegQuality);
    if (jpeg.isEmpty() || !JpegBands::setResolution(jpeg, picture))
        return QStringLiteral("the JPEG could not be made; there may not be enough memory for a card this large");
    if (device.write(jpeg) != jpeg.size())
        return device.errorString();
    return QString();
}

QString encodePrepared(ExportFormat format, const QImage &picture, const IndexedPicture &indexed, QIODevice &device)
{
    switch (format) {
    case ExportFormat::Jpeg: return writeJpeg(device, picture);
    case ExportFormat::Png: return writeWithQt(device, picture, "png");
    case ExportFormat::Gif: break;
    }
    return GifWriter::write(indexed, device);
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
    static const ExportFileType jpeg{QStringLiteral("image/jpeg"), QStringLiteral("jpg;jpeg"),
                                     QStringLiteral("Save JPEG"), QStringLiteral("Save As"),
                                     QStringLiteral("Untitled.jpg")};
    static const ExportFileType png{QStringLiteral("image/png"), QStringLiteral("png"), QStringLiteral("Save PNG"),
                                    QStringLiteral("Save As"), QStringLiteral("Untitled.png")};
    static const ExportFileType gif{QStringLiteral("image/gif"), QStringLiteral("gif"), QStringLiteral("Save GIF"),
                                    QStringLiteral("Save As"), QStringLiteral("Untitled.gif")};
    switch (format) {
    case ExportFormat::Jpeg: return jpeg;
    case ExportFormat::Png: return png;
    case ExportFormat::Gif: break;
    }
    return gif;
}

QString encodePicture(ExportFormat format, const QImage &picture, QIODevice &device)
{
    IndexedPicture indexed;
    if (const QString reason = prepareEncoding(format, picture, indexed); !reason.isEmpty())
        return reason;
    return encodePrepared(format, picture, indexed, device);
}

Result exportPicture(ExportFormat format, const QImage &picture, const QString &path)
{
    // The palette is chosen before the file is opened: a card too large for a
    // GIF, or too large for the memory, leaves no trace on disk.
    IndexedPicture indexed;
    if (const QString reason = prepareEncoding(format, picture, indexed); !reason.isEmpty())
        return Result::failure(SaveFile::failureMessage(path, reason));

    SaveFile file(path);
    if (const Result opened = file.open(); !opened)
        return opened;
    return file.commit(encodePrepared(format, picture, indexed, file.device()));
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
