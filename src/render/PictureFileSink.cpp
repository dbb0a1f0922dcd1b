/*
 * Encoding happens in prepare(), which turns a composed card into finished file bytes; write()
 * then hands those bytes to SaveFile and drops them. A JPEG card the same size as its ground is
 * encoded from the ground's cached bands plus the card's changed areas. Any other card, or a band
 * encode that fails, goes through encodePicture, the same encoding the single export uses. The
 * cached bands are shared under a mutex and rebuilt when the ground's cache key changes.
 */
#include "render/PictureFileSink.h"

#include "core/SaveFile.h"

#include <QBuffer>
#include <QDir>

PictureFileSink::PictureFileSink(const QString &folder, ExportFormat format, const QStringList &fileNames)
    : m_folder(folder)
    , m_format(format)
    , m_fileNames(fileNames)
{
}

QString PictureFileSink::pathOf(qsizetype index) const
{
    // An index outside m_fileNames yields an empty file name rather than an out-of-range access.
    return QDir(m_folder).filePath(m_fileNames.value(index));
}

Result PictureFileSink::prepare(qsizetype index, ComposedCard &composed, PreparedCard &prepared) const
{
    QImage &card = composed.picture;
    // Set before either path, so both the band JPEG and encodePicture carry the print resolution.
    if (m_printSize)
        setPrintResolution(card, *m_printSize);
    if (m_format == ExportFormat::Jpeg && !card.isNull() && !composed.ground.isNull()
        && card.size() == composed.ground.size()) {
        QByteArray jpeg = bandsOf(composed.ground)->encodeCardWithin(card, composed.changedAreas);
        if (!jpeg.isEmpty() && JpegBands::setResolution(jpeg, card)) {
            prepared.data = std::move(jpeg);
            return Result::success();
        }
        // else: the export's own path says why it cannot be written.
    }
    QBuffer buffer(&prepared.data);
    buffer.open(QIODevice::WriteOnly);
    if (const QString reason = encodePicture(m_format, card, buffer); !reason.isEmpty()) {
        // Cleared so that a failed card hands write() no partial bytes.
        prepared.data.clear();
        return Result::failure(SaveFile::failureMessage(pathOf(index), reason));
    }
    return Result::success();
}

Result PictureFileSink::write(qsizetype index, PreparedCard &prepared)
{
    const Result result = SaveFile::save(pathOf(index), prepared.data);
    prepared.data.clear();
    return result;
}

std::shared_ptr<const JpegBands> PictureFileSink::bandsOf(const QImage &ground) const
{
    const std::lock_guard lock(m_bandsMutex);
    if (!m_bands || m_bandsKey != ground.cacheKey()) {
        m_bands.reset(); // the old bands' memory goes before the new ones' comes
        m_bands = std::make_shared<const JpegBands>(ground, kCardJpegQuality);
        m_bandsKey = ground.cacheKey();
    }
    return m_bands;
}
