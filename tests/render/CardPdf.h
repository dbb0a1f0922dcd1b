#pragma once

#include "core/CardDesign.h"
#include "render/CardRenderer.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

// Writes the design's card, full size, as a one-page PDF at 300 dpi that
// the card fills.
inline void writeCardPdf(const QString &path, const CardDesign &design)
{
    const QSize pixels = design.cardPixels();
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageSize(
        QPageSize(QSizeF(pixels.width() / 300.0 * 25.4, pixels.height() / 300.0 * 25.4), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    drawFullSizeCard(painter, design.snapshot(QStringLiteral("1")));
}

// What `pdfimages -list` says of the PDF: two header lines, then one line
// per bitmap it holds.
inline QStringList pdfImageLines(const QString &pdfimages, const QString &path)
{
    QProcess list;
    list.start(pdfimages, {QStringLiteral("-list"), path});
    if (!list.waitForFinished(30000))
        return {};
    return QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}
