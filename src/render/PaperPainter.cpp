#include "render/PaperPainter.h"

#include "core/CardSize.h"
#include "render/PageRenderer.h"
#include "render/PageSink.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kDotsPerInch = 300.0;
// Text is laid out in tenths of a millimetre: fonts take whole pixel sizes.
constexpr double kTextUnitsPerMm = 10.0;
constexpr double kSmallestLineMm = 1.5;
constexpr double kStepMm = 0.1;

} // namespace

bool PaperPainter::begin(QPainter &painter, QPagedPaintDevice &device)
{
    if (!painter.begin(&device))
        return false;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QPoint paintOrigin = device.pageLayout().paintRectPixels(device.logicalDpiX()).topLeft();
    painter.translate(-paintOrigin.x(), -paintOrigin.y());
    painter.scale(device.logicalDpiX() / kMmPerInch, device.logicalDpiY() / kMmPerInch);
    return true;
}

QRectF PaperPainter::drawLinesToFit(QPainter &painter, const QRectF &area, const QStringList &lines, QFont font,
                                    double lineMm)
{
    painter.save();
    painter.scale(1.0 / kTextUnitsPerMm, 1.0 / kTextUnitsPerMm);
    const QRectF box(area.topLeft() * kTextUnitsPerMm, area.size() * kTextUnitsPerMm);
    double spacing = 0.0;
    double widest = 0.0;
    for (double size = lineMm; size >= kSmallestLineMm; size -= kStepMm) {
        // The pixel size is the font's em; a line takes a little more.
        font.setPixelSize(std::max(1, static_cast<int>(size * kTextUnitsPerMm / 1.2)));
        painter.setFont(font);
        const QFontMetricsF metrics = painter.fontMetrics();
        spacing = metrics.lineSpacing();
        widest = 0.0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (spacing * lines.size() <= box.height() && widest <= box.width())
            break;
    }
    const double ascent = painter.fontMetrics().ascent();
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(QPointF(box.left(), box.top() + ascent + spacing * i), lines.at(i));
    painter.restore();
    return QRectF(area.topLeft(), QSizeF(widest, spacing * lines.size()) / kTextUnitsPerMm);
}

Result PaperPainter::drawPages(PageSink &sink, const PageSetup &setup, const QSizeF &sizeMm, int count,
                               const PlaceDrawer &draw)
{
    const CardSize size = CardSize::fromMillimetres(sizeMm.width(), sizeMm.height());
    const QSize pixels = QSizeF(sizeMm * (kDotsPerInch / kMmPerInch)).toSize().expandedTo(QSize(1, 1));
    const PageRenderer renderer(setup, size, pixels);
    const PageLayout &layout = renderer.layout();
    PageRenderOutcome drawn;
    if (drawn.result = renderer.checkFits(); !drawn.result)
        return drawn.result;
    if (count <= 0)
        return Result::failure(QStringLiteral("There is nothing to print."));
    if (const Result opened = sink.open(size, pixels); !opened)
        return opened;
    QPagedPaintDevice &device = sink.device();
    renderer.preparePage(device);
    QPainter painter;
    if (!begin(painter, device)) {
        drawn.result = Result::failure(QStringLiteral("The output could not be started."));
        return sink.finish(drawn);
    }
    int page = 0;
    for (int index = 0; index < count; ++index) {
        const PageLayout::Placement placement = layout.placement(index);
        if (placement.page != page && !device.newPage()) {
            drawn.result = Result::failure(QStringLiteral("A new page could not be started."));
            break;
        }
        page = placement.page;
        draw(painter, index, layout.cardRectMm(placement.place));
    }
    if (!painter.end() && drawn.result)
        drawn.result = Result::failure(QStringLiteral("The output could not be completed."));
    return sink.finish(drawn);
}
