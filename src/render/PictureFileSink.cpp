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

Result PictureFileSink::prepare(qsizetype index, QImage card, PreparedCard &prepared) const
{
    if (m_printSize)
        setPrintResolution(card, *m_printSize);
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
