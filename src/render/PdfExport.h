#pragma once

#include "core/CardSize.h"
#include "core/CardSnapshot.h"
#include "render/PageRenderer.h"

#include <QString>

class QIODevice;

// A PDF of cards: each card at its physical size, its texts as text in their
// embedded fonts, its picture at full resolution.
struct PdfJob
{
    PageSetup setup;
    CardSize cardSize;
    QSize cardPixels;
    int count = 1;
    CardDrawer draw;
    RenderProgress progress;
    QString title; // the document's title, shown by PDF viewers
};

// Writes the job to device. The PDF's resolution is the card's, so a card
// pixel is a pixel of the PDF's coordinates.
PageRenderOutcome writeCardsPdf(QIODevice &device, const PdfJob &job);

// Writes the job to path, atomically: the file appears only when complete,
// and a failed or cancelled job leaves an earlier file as it was. Failures
// name the file.
PageRenderOutcome writeCardsPdf(const QString &path, const PdfJob &job);

// Draws every card of a job as the one card given.
CardDrawer drawerFor(const CardSnapshot &card);
