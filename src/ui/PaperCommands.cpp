#include "ui/PaperCommands.h"

#include "core/CardDocument.h"
#include "core/OutputGuard.h"
#include "ui/CommandDialogs.h"
#include "ui/PaperDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>

namespace {

const QString kPrintTitle = QStringLiteral("Print");
const QString kPdfTitle = QStringLiteral("Save PDF");
// A job shows its progress when it takes longer than this.
constexpr int kProgressDelayMs = 500;

// A progress dialog with Cancel for a job of count cards, shown only when the
// job takes a while.
class JobProgress
{
public:
    JobProgress(QWidget *parent, const QString &text, int count)
        : m_dialog(text, QStringLiteral("Cancel"), 0, count, parent)
    {
        m_dialog.setObjectName(QStringLiteral("JobProgress"));
        m_dialog.setWindowTitle(QStringLiteral("Dornvale"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(kProgressDelayMs);
        m_dialog.setValue(0);
    }

    RenderProgress callback()
    {
        return [this](int done, int) {
            m_dialog.setValue(done);
            QApplication::processEvents();
            return !m_dialog.wasCanceled();
        };
    }

private:
    QProgressDialog m_dialog;
};

} // namespace

PaperCommands::PaperCommands(QWidget *window, CardDocument &document)
    : m_window(window)
    , m_document(document)
{
}

void PaperCommands::cardSize()
{
    const CardDesign &design = m_document.design();
    const auto chosen =
        PaperDialogs::instance().chooseCardSize(m_window, design.cardSize, design.backgroundImage.size());
    if (chosen)
        m_document.setCardSize(*chosen);
}

void PaperCommands::pageSetup()
{
    const auto chosen =
        PaperDialogs::instance().editPageSetup(m_window, PrintSettings::load(), m_document.design().physicalSize());
    if (chosen)
        chosen->save();
}

PdfJob PaperCommands::job(const PrintSettings &settings) const
{
    PdfJob job;
    job.setup = settings.page;
    const CardSnapshot card = m_document.snapshot();
    job.cardSize = m_document.design().physicalSize();
    job.cardPixels = card.backgroundImage.size();
    job.count = settings.cards;
    job.draw = drawerFor(card);
    job.title = documentTitle();
    return job;
}

QString PaperCommands::documentTitle() const
{
    const QString file = m_document.fileName();
    return file.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(file).completeBaseName();
}

bool PaperCommands::preparePrinter(QPrinter &printer, const PdfJob &job, const QString &title) const
{
    const PageRenderer renderer(PageLayout(job.setup, job.cardSize.sizeMm()), job.cardPixels);
    if (!renderer.layout().fits()) {
        CommandDialogs::instance().showError(
            m_window, title,
            QStringLiteral("The card (%1) does not fit on the sheet inside its margins. Choose a larger "
                           "sheet or smaller margins in Page Setup.")
                .arg(job.cardSize.text()));
        return false;
    }
    printer.setFullPage(true);
    printer.setDocName(job.title);
    printer.setCreator(QStringLiteral("Dornvale"));
    renderer.preparePage(printer);
    return true;
}

void PaperCommands::print()
{
    if (!m_document.design().hasBackground())
        return;
    const PdfJob printJob = job(PrintSettings::load());
    QPrinter printer(QPrinter::HighResolution);
    if (!preparePrinter(printer, printJob, kPrintTitle))
        return;
    QPointer<QWidget> window(m_window);
    if (!PaperDialogs::instance().choosePrinter(m_window, printer) || !window)
        return;
    // The sheet is Page Setup's, whatever paper the print dialog showed.
    const PageRenderer renderer(PageLayout(printJob.setup, printJob.cardSize.sizeMm()), printJob.cardPixels);
    renderer.preparePage(printer);
    JobProgress progress(m_window, QStringLiteral("Printing “%1”…").arg(printJob.title), printJob.count);
    const PageRenderOutcome outcome =
        renderer.render(printer, printJob.count, printJob.draw, progress.callback(), [&printer] { printer.abort(); });
    if (outcome.cancelled || !window)
        return;
    if (!outcome.result || printer.printerState() == QPrinter::Error) {
        const QString where = printer.outputFileName().isEmpty()
            ? QStringLiteral("the printer “%1”").arg(printer.printerName())
            : QStringLiteral("“%1”").arg(QFileInfo(printer.outputFileName()).fileName());
        const QString why =
            outcome.result ? QStringLiteral("The printing system reported an error.") : outcome.result.message();
        CommandDialogs::instance().showError(m_window, kPrintTitle,
                                             QStringLiteral("Could not print to %1. %2").arg(where, why));
    }
}

void PaperCommands::printPreview()
{
    if (!m_document.design().hasBackground())
        return;
    const PdfJob previewJob = job(PrintSettings::load());
    QPrinter printer(QPrinter::HighResolution);
    if (!preparePrinter(printer, previewJob, QStringLiteral("Print Preview")))
        return;
    const PageRenderer renderer(PageLayout(previewJob.setup, previewJob.cardSize.sizeMm()), previewJob.cardPixels);
    PaperDialogs::instance().showPreview(m_window, printer, [&renderer, &previewJob](QPrinter *target) {
        renderer.preparePage(*target);
        renderer.render(*target, previewJob.count, previewJob.draw);
    });
}

void PaperCommands::savePdf()
{
    if (!m_document.design().hasBackground())
        return;
    const QString suggested = documentTitle() + QStringLiteral(".pdf");
    const std::optional<QString> path = CommandDialogs::instance().saveFile(
        m_window, kPdfTitle, QStringLiteral("Save As"), suggested, QStringLiteral("PDF (*.pdf)"));
    if (!path)
        return;
    if (const Result safe = refuseOutputOntoInput(*path, {{tr("the design"), m_document.design().ourFile, false}});
        !safe) {
        CommandDialogs::instance().showError(m_window, kPdfTitle, safe.message());
        return;
    }
    PdfJob pdfJob = job(PrintSettings::load());
    QPointer<QWidget> window(m_window);
    JobProgress progress(m_window, QStringLiteral("Saving “%1”…").arg(QFileInfo(*path).fileName()), pdfJob.count);
    pdfJob.progress = progress.callback();
    const PageRenderOutcome outcome = writeCardsPdf(*path, pdfJob);
    if (!outcome.result && !outcome.cancelled && window)
        CommandDialogs::instance().showError(m_window, kPdfTitle, outcome.result.message());
}
