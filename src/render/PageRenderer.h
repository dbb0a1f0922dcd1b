#pragma once

#include "core/CardSize.h"
#include "core/Result.h"
#include "render/PageLayout.h"

#include <QSize>

#include <functional>

class QPagedPaintDevice;
class QPainter;

// Draws card number index at full size: the card's picture pixels from (0, 0)
// on, as the picture export draws it.
using CardDrawer = std::function<void(QPainter &painter, int index)>;
// Told after each card how many of how many are done; returns false to stop.
using RenderProgress = std::function<bool(int done, int total)>;

struct PageRenderOutcome
{
    Result result = Result::success();
    bool cancelled = false;
};

// Draws the cards of a job at their physical size onto the pages of a PDF
// writer or a printer, laid out by a PageLayout. The cards are drawn one after
// another by a CardDrawer, so a job of a thousand cards never holds more than
// one; a background drawn as the same QImage each time is stored once in a PDF.
class PageRenderer
{
public:
    // Cards of cardSize, drawn from cardPixels, on sheets as setup lays them out.
    PageRenderer(const PageSetup &setup, const CardSize &cardSize, const QSize &cardPixels);

    const PageLayout &layout() const { return m_layout; }

    // Fails, saying so, when not one card fits on the sheet inside its margins.
    Result checkFits() const;

    // Gives device the layout's sheet, orientation and no margins. Returns
    // false when the device refuses the sheet.
    bool preparePage(QPagedPaintDevice &device) const;

    // Draws count cards. A card that does not fit (checkFits()) or a device
    // that cannot be painted on fails with a message; when progress returns false, abort (if given) runs before the
    // painting ends and the outcome is cancelled.
    PageRenderOutcome render(QPagedPaintDevice &device, int count, const CardDrawer &draw,
                             const RenderProgress &progress = {}, const std::function<void()> &abort = {}) const;

private:
    CardSize m_cardSize;
    PageLayout m_layout;
    QSize m_cardPixels;
};
