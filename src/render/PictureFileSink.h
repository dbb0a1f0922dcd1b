#pragma once

#include "core/JpegBands.h"
#include "render/CardSink.h"
#include "render/PictureExport.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>

// Writes each card as a picture file into one folder, under the name given
// for it, exactly as the window's export writes a card. A JPEG card over the
// batch's ground is made from the ground's bands, encoded once, and the
// bands of the rows that the card's own objects touch. Encoding happens in
// prepare(), on the worker threads; write() only puts the finished bytes in
// place, atomically, so a cancelled batch leaves no half-written file.
class PictureFileSink : public CardSink
{
public:
    PictureFileSink(const QString &folder, ExportFormat format, const QStringList &fileNames);

    Result prepare(qsizetype index, ComposedCard &card, PreparedCard &prepared) const override;
    Result write(qsizetype index, PreparedCard &prepared) override;

    QString pathOf(qsizetype index) const;
    // The files carry the resolution at which the card prints at size, as
    // the window's export writes them.
    void setPrintSize(const CardSize &size) { m_printSize = size; }

private:
    // The ground's JPEG bands, made once for all cards over it.
    std::shared_ptr<const JpegBands> bandsOf(const QImage &ground) const;

    QString m_folder;
    ExportFormat m_format;
    QStringList m_fileNames;
    std::optional<CardSize> m_printSize;
    mutable std::mutex m_bandsMutex;
    mutable std::shared_ptr<const JpegBands> m_bands;
    mutable qint64 m_bandsKey = 0;
};
