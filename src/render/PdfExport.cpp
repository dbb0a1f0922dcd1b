#include "render/PdfExport.h"

#include "render/CardRenderer.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// QPdfWriter takes whole dots per inch; the transform takes up the rest.
constexpr int kMinResolution = 72;
constexpr int kMaxResolution = 9600;

QString saveFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("Could not save “%1”: %2").arg(QFileInfo(path).fileName(), reason);
}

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
    QSaveFile file(path);
    PageRenderOutcome outcome;
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.result = Result::failure(saveFailure(path, file.errorString() + QLatin1Char('.')));
        return outcome;
    }
    outcome = writeCardsPdf(file, job);
    if (!outcome.result) {
        file.cancelWriting();
        if (!outcome.cancelled)
            outcome.result = Result::failure(saveFailure(path, outcome.result.message()));
        return outcome;
    }
    if (!file.commit())
        outcome.result = Result::failure(saveFailure(path, file.errorString() + QLatin1Char('.')));
    return outcome;
}

CardDrawer drawerFor(const CardSnapshot &card)
{
    return [card](QPainter &painter, int) { drawFullSizeCard(painter, card); };
}
