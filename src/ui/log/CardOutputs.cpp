/*
 * Turns a design, its cards and the log into job work for three outputs: picture files through a
 * parallel batch engine, a PDF file, and a printer. Each function copies its arguments into a
 * closure that runs later with the job. The closure reports progress to the job and links the
 * job's cancel to the engine, the PDF writer or the printer. The PDF and printer outcomes count
 * all cards only when the output ended without error or cancel, and none otherwise, while the
 * picture outcome counts the files written.
 */
#include "ui/log/CardOutputs.h"

#include "render/BatchEngine.h"
#include "render/CardRenderer.h"
#include "render/PdfExport.h"
#include "render/PictureFileSink.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

namespace {

CardDrawer drawerOver(const CardsSource &source)
{
    // Each call merges the card at index with the log just before it is drawn.
    return [source](QPainter &painter, int index) {
        drawFullSizeCard(painter, mergedCard(source.design, source.cards.at(index), *source.log));
    };
}

RenderProgress progressOf(CardsJob &job)
{
    return [&job](int done, int total) {
        job.reportProgress(done, total);
        // Returning false when the job is cancelled tells the renderer to stop.
        return !job.isCancelled();
    };
}

} // namespace

namespace CardOutputs {

CardsJob::Work pictures(CardsSource source, QString folder, ExportFormat format, QStringList names, CardSize printSize,
                        int jobs)
{
    return [=](CardsJob &job) {
        PictureFileSink sink(folder, format, names);
        sink.setPrintSize(printSize);
        BatchEngine engine(jobs);
        engine.setProgressHandler([&job](qsizetype done, qsizetype total) { job.reportProgress(done, total); });
        // The hook points at this local engine and is cleared before the engine goes out of scope,
        // so a late cancel never reaches it.
        job.setCancelHook([&engine] { engine.cancel(); });
        const BatchOutcome outcome = engine.run(
            source.cards.size(),
            [&source](qsizetype i) { return mergedCard(source.design, source.cards.at(i), *source.log); }, sink);
        job.setCancelHook({});
        return CardsJob::Outcome{outcome.result, outcome.cancelled, outcome.writtenCount()};
    };
}

CardsJob::Work pdf(CardsSource source, QString path, PageSetup setup, CardSize cardSize, QString title)
{
    return [=](CardsJob &job) {
        PdfJob pdfJob;
        pdfJob.setup = setup;
        pdfJob.cardSize = cardSize;
        // The card's pixel size is taken from the design's background image.
        pdfJob.cardPixels = source.design.backgroundImage.size();
        pdfJob.count = static_cast<int>(source.cards.size());
        pdfJob.draw = drawerOver(source);
        pdfJob.progress = progressOf(job);
        pdfJob.title = title;
        const PageRenderOutcome outcome = writeCardsPdf(path, pdfJob);
        const bool complete = outcome.result && !outcome.cancelled;
        // A PDF that is cancelled or fails counts no cards, even if some pages were written.
        return CardsJob::Outcome{outcome.result, outcome.cancelled, complete ? source.cards.size() : 0};
    };
}

CardsJob::Work printer(CardsSource source, QPrinter *printer, PageSetup setup, CardSize cardSize)
{
    return [=](CardsJob &job) {
        const PageRenderer renderer(PageLayout(setup, cardSize.sizeMm()), source.design.backgroundImage.size());
        renderer.preparePage(*printer);
        const PageRenderOutcome outcome =
            renderer.render(*printer, static_cast<int>(source.cards.size()), drawerOver(source), progressOf(job),
                            [printer] { printer->abort(); });
        CardsJob::Outcome result{outcome.result, outcome.cancelled, 0};
        // A render that succeeded can still have left the printer in an error state, and that
        // state turns the outcome into a failure.
        if (result.result && printer->printerState() == QPrinter::Error) {
            // When printing to a file, the message names the file; otherwise it names the printer.
            const QString where = printer->outputFileName().isEmpty()
                ? QStringLiteral("the printer “%1”").arg(printer->printerName())
                : QStringLiteral("“%1”").arg(QFileInfo(printer->outputFileName()).fileName());
            result.result = Result::failure(
                QStringLiteral("Could not print to %1. The printing system reported an error.").arg(where));
        }
        if (result.result && !result.cancelled)
            result.cardsDone = source.cards.size();
        return result;
    };
}

} // namespace CardOutputs
