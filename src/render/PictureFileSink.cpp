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
    return QDir(m_folder).filePath(m_fileNames.value(index));
}

Result PictureFileSink::prepare(qsizetype index, QImage &card, const QImage &background, PreparedCard &prepared) const
{
    if (m_printSize)
        setPrintResolution(card, *m_printSize);
    if (m_format == ExportFormat::Jpeg && !card.isNull() && !background.isNull() && card.size() == background.size()) {
        QByteArray jpeg = bandsOf(background)->encodeCard(card);
        if (!jpeg.isEmpty() && JpegBands::setResolution(jpeg, card)) {
            prepared.data = std::move(jpeg);
            return Result::success();
        }
        // else: the export's own path says why it cannot be written.
    }
    QBuffer buffer(&prepared.data);
    buffer.open(QIODevice::WriteOnly);
    if (const QString reason = encodePicture(m_format, card, buffer); !reason.isEmpty()) {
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

std::shared_ptr<const JpegBands> PictureFileSink::bandsOf(const QImage &background) const
{
    const std::lock_guard lock(m_bandsMutex);
    if (!m_bands || m_bandsKey != background.cacheKey()) {
        m_bands = std::make_shared<const JpegBands>(background, kCardJpegQuality);
        m_bandsKey = background.cacheKey();
    }
    return m_bands;
}
