#include "render/PdfExport.h"

#include "core/SaveFile.h"
#include "render/CardRenderer.h"

#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace {

// QPdfWriter takes whole dots per inch; the transform takes up the rest.
constexpr int kMinResolution = 72;
constexpr int kMaxResolution = 9600;

} // namespace

PageRenderOutcome writeCardsPdf(QIODevice &device, const PdfJob &job)
{
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("Dornvale"));
    writer.setTitle(job.title);
    const QSizeF dpi = job.cardSize.dotsPerInch(job.cardPixels);
    const double resolution = std::max(dpi.width(), dpi.height());
    writer.setResolution(std::isfinite(resolution)
                             ? std::clamp(static_cast<int>(std::lround(resolution)), kMinResolution, kMaxResolution)
                             : kMinResolution);
    const PageRenderer renderer(PageLayout(job.setup, job.cardSize.sizeMm()), job.cardPixels);
    renderer.preparePage(writer);
    return renderer.render(writer, job.count, job.draw, job.progress);
}

PageRenderOutcome writeCardsPdf(const QString &path, const PdfJob &job)
{
    SaveFile file(path);
    PageRenderOutcome outcome;
    if (outcome.result = file.open(); !outcome.result)
        return outcome;
    outcome = writeCardsPdf(file.device(), job);
    if (outcome.cancelled) {
        file.discard();
        return outcome;
    }
    QString reason = outcome.result ? QString() : outcome.result.message();
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    outcome.result = file.commit(reason);
    return outcome;
}

CardDrawer drawerFor(const CardSnapshot &card)
{
    return [card](QPainter &painter, int) { drawFullSizeCard(painter, card); };
}
