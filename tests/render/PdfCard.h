#pragma once

#include "core/CardSnapshot.h"
#include "render/CardRenderer.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

// Writes card (of 800 × 500 pixels) into a one-page PDF at path, at 300 dpi
// from the page's top left corner.
inline void writeCardPdf(const CardSnapshot &card, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QSizeF(800 / 3.0, 500 / 3.0), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    drawFullSizeCard(painter, card);
}

// The lines of `pdfimages -list` for the PDF at path: two header lines,
// then one per bitmap.
inline QStringList pdfImageList(const QString &pdfimages, const QString &path)
{
    QProcess list;
    list.start(pdfimages, {QStringLiteral("-list"), path});
    if (!list.waitForFinished(30000))
        return {QStringLiteral("pdfimages did not finish")};
    return QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}
