/*
 * Prints a job of cards through PageLayout onto a paged paint device such as a printer or a PDF
 * writer. checkFits() refuses a layout with no places. preparePage() sets the device's paper and
 * orientation, and render() must run after it: render() builds a transform from millimetres on the
 * paper to device pixels. For each card in turn, render() starts a new page when its placement
 * moves to the next page, draws that page's cut marks, and lets the caller's CardDrawer paint the
 * card in card pixels, scaled into its content rectangle and clipped to it. A progress callback
 * that returns false cancels the job.
 */
#include "render/PageRenderer.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace {

constexpr double kMmPerInch = 25.4;
// Cut marks are drawn under the millimetre transform, so this width is in millimetres on the
// paper.
constexpr double kCutMarkWidthMm = 0.1;

QPageSize pageSizeFor(const PageLayout &layout)
{
    switch (layout.setup().sheet) {
    case PageSetup::Sheet::A4: return QPageSize(QPageSize::A4);
    case PageSetup::Sheet::Letter: return QPageSize(QPageSize::Letter);
    case PageSetup::Sheet::Labels:
        // A label sheet of exactly A4 or Letter size is given the named paper size; any other size
        // falls through to an exact custom size.
        if (layout.setup().labels.pageMm == QSizeF(210.0, 297.0))
            return QPageSize(QPageSize::A4);
        if (layout.setup().labels.pageMm == QSizeF(215.9, 279.4))
            return QPageSize(QPageSize::Letter);
        break;
    case PageSetup::Sheet::Card:
    case PageSetup::Sheet::Custom: break;
    }
    // Exactly the size asked for: a card size close to a standard paper
    // must not turn into that paper.
    const QSizeF sheet = PageLayout::sheetSizeMm(layout.setup(), layout.cardSizeMm());
    return QPageSize(sheet, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

PageRenderer::PageRenderer(const PageSetup &setup, const CardSize &cardSize, const QSize &cardPixels)
    : m_cardSize(cardSize)
    , m_layout(setup, cardSize.sizeMm())
    , m_cardPixels(cardPixels)
{
}

Result PageRenderer::checkFits() const
{
    if (m_layout.fits())
        return Result::success();
    if (m_layout.isLabelSheet())
        return Result::failure(QStringLiteral("The label sheet is not one that can be printed: its labels do not "
                                              "lie on the page side by side."));
    return Result::failure(
        QStringLiteral("The card (%1) does not fit on the sheet inside its margins.").arg(m_cardSize.text()));
}

bool PageRenderer::preparePage(QPagedPaintDevice &device) const
{
    const QPageLayout::Orientation orientation =
        m_layout.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The page is asked for with zero margins, because all drawing is placed from the paper's
    // corner.
    const QPageLayout page(pageSizeFor(m_layout), orientation, QMarginsF(), QPageLayout::Millimeter);
    if (device.setPageLayout(page))
        return true;
    // A printer may refuse margins below its own; the sheet and orientation
    // still count, and render() measures from the paper's corner anyway.
    return device.setPageSize(page.pageSize()) && device.setPageOrientation(orientation);
}

PageRenderOutcome PageRenderer::render(QPagedPaintDevice &device, int count, const CardDrawer &draw,
                                       const RenderProgress &progress, const std::function<void()> &abort) const
{
    PageRenderOutcome outcome;
    // A layout with no places stops the job here, before the device is opened.
    if (outcome.result = checkFits(); !outcome.result)
        return outcome;
    // An empty card size would divide by zero when the card's scale is worked out below.
    if (m_cardPixels.isEmpty() || count <= 0) {
        outcome.result = Result::failure(QStringLiteral("There is no card to print."));
        return outcome;
    }

    QPainter painter;
    if (!painter.begin(&device)) {
        outcome.result = Result::failure(QStringLiteral("The output could not be started."));
        return outcome;
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // Device pixels per millimetre, measured from the paper's corner even
    // where the device's own origin sits inside a printer's margins.
    const double xScale = device.logicalDpiX() / kMmPerInch;
    const double yScale = device.logicalDpiY() / kMmPerInch;
    // The top left of the device's paintable area, in device pixels; shifting back by it puts the
    // origin at the paper's corner.
    const QPoint paintOrigin = device.pageLayout().paintRectPixels(device.logicalDpiX()).topLeft();
    QTransform paper;
    paper.translate(-paintOrigin.x(), -paintOrigin.y());
    // With translate before scale, millimetres are scaled first and the shift is applied in
    // pixels. Example: at 600 dpi, one millimetre is about 23.6 pixels.
    paper.scale(xScale, yScale);

    const auto drawCutMarks = [&] {
        const QList<QLineF> marks = m_layout.cutMarksMm();
        if (marks.isEmpty())
            return;
        painter.setTransform(paper);
        painter.setPen(QPen(Qt::black, kCutMarkWidthMm, Qt::SolidLine, Qt::FlatCap));
        painter.drawLines(marks);
    };

    int page = 0;
    // The first page already exists, so its marks are drawn before the loop; later pages get
    // theirs when they are started.
    drawCutMarks();
    for (int index = 0; index < count; ++index) {
        const PageLayout::Placement placement = m_layout.placement(index);
        // Placements only ever move forward, so a page changes only when the next card's page
        // number differs from the current one.
        if (placement.page != page) {
            if (!device.newPage()) {
                painter.end();
                outcome.result = Result::failure(QStringLiteral("A new page could not be started."));
                return outcome;
            }
            page = placement.page;
            drawCutMarks();
        }
        const QRectF card = m_layout.contentRectMm(placement.place);
        QTransform transform = paper;
        transform.translate(card.x(), card.y());
        // This maps the card's pixels onto its place. Example: a 1400-pixel-wide card in a 140 mm
        // place gives 0.1 mm per pixel.
        transform.scale(card.width() / m_cardPixels.width(), card.height() / m_cardPixels.height());
        // save() and restore() keep this card's transform and clip from reaching the next card.
        painter.save();
        painter.setTransform(transform);
        // A text that runs past the card's edge ends there, as in the picture.
        painter.setClipRect(QRect(QPoint(0, 0), m_cardPixels));
        draw(painter, index);
        painter.restore();
        // The progress callback gets the number of cards done and returning false cancels the job;
        // abort runs before the painter is ended.
        if (progress && !progress(index + 1, count)) {
            if (abort)
                abort();
            painter.end();
            outcome.cancelled = true;
            outcome.result = Result::failure(QStringLiteral("Cancelled."));
            return outcome;
        }
    }
    // Ending the painter is where the device finishes its output, so a failure here is reported as
    // the job not being completed.
    if (!painter.end())
        outcome.result = Result::failure(QStringLiteral("The output could not be completed."));
    return outcome;
}
