#pragma once

#include "core/CardSize.h"
#include "core/Result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

enum class ExportFormat { Jpeg, Png, Gif };

// JPEG cards are written at this quality, with the colour at full resolution.
inline constexpr int kCardJpegQuality = 100;

// What the save dialog of each export is given.
struct ExportFileType
{
    QString name; // "image/jpeg"
    QString extensions; // "jpg;jpeg"
    QString dialogTitle; // "Save JPEG"
    QString dialogPrompt; // "Save As"
    QString suggestedName; // "Untitled.jpg"

    // A file dialog filter built from name and extensions: "image/jpeg (*.jpg *.jpeg)".
    QString nameFilter() const;
};

const ExportFileType &exportFileType(ExportFormat format);

// Writes picture to path in the given format (JPEG at quality 100, PNG without
// gamma, GIF with a 256-colour palette). Nothing is left under path on failure.
Result exportPicture(ExportFormat format, const QImage &picture, const QString &path);

// Records in picture the resolution at which it prints at the card's size, so
// that JPEG (JFIF density) and PNG (pHYs) files carry it.
void setPrintResolution(QImage &picture, const CardSize &size);

// Encodes picture onto device exactly as exportPicture writes it to a file.
// Returns the reason of a failure, or an empty string.
QString encodePicture(ExportFormat format, const QImage &picture, QIODevice &device);
