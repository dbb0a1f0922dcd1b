#pragma once

#include "core/CardSize.h"
#include "core/Result.h"

#include <QSize>
#include <QString>

class QPagedPaintDevice;
struct PageRenderOutcome;

// Where the pages of an output go: a PDF file, a printer. The card output
// opens the sink, lays its sheets out and draws the cards onto device(), then
// lets the sink finish: commit the file, or see what the printer said.
class PageSink
{
public:
    virtual ~PageSink() = default;

    // Gets the device ready for cards of cardSize drawn from cardPixels.
    virtual Result open(const CardSize &cardSize, const QSize &cardPixels) = 0;
    // The device the pages are drawn on; valid after a successful open().
    virtual QPagedPaintDevice &device() = 0;
    // The drawing was cancelled part-way: throws away the pages so far. Runs
    // before the painting ends.
    virtual void abort() { }
    // The drawing has ended as drawn says; the output's result.
    virtual Result finish(const PageRenderOutcome &drawn) = 0;
    // The file the pages go into, or empty where they go to no file.
    virtual QString path() const { return QString(); }
};
