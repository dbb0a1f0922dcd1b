#pragma once

#include "render/CardSink.h"
#include "render/PictureExport.h"

#include <QString>
#include <QStringList>

#include <optional>

// Writes each card as a picture file into one folder, under the name given
// for it, exactly as the window's export writes a card. Encoding happens in
// prepare(), on the worker threads; write() only puts the finished bytes in
// place, atomically, so a cancelled batch leaves no half-written file.
class PictureFileSink : public CardSink
{
public:
    PictureFileSink(const QString &folder, ExportFormat format, const QStringList &fileNames);

    Result prepare(qsizetype index, QImage card, PreparedCard &prepared) const override;
    Result write(qsizetype index, PreparedCard &prepared) override;

    QString pathOf(qsizetype index) const;
    // The files carry the resolution at which the card prints at size, as
    // the window's export writes them.
    void setPrintSize(const CardSize &size) { m_printSize = size; }

private:
    QString m_folder;
    ExportFormat m_format;
    QStringList m_fileNames;
    std::optional<CardSize> m_printSize;
};
