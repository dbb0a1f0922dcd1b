#include "ui/PaperCommands.h"

#include "core/CardDocument.h"
#include "core/OutputGuard.h"
#include "render/CalibrationSheet.h"
#include "render/CardOutput.h"
#include "render/PdfFileSink.h"
#include "ui/CommandDialogs.h"
#include "ui/PaperDialogs.h"
#include "ui/PrinterSink.h"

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

// A progress dialog with Cancel for the cards of an output, shown only when
// they take a while.
class JobProgress
{
public:
    JobProgress(QWidget *parent, const QString &text, CardOutput &output)
        : m_dialog(text, QStringLiteral("Cancel"), 0, static_cast<int>(output.count()), parent)
        , m_output(output)
    {
        m_dialog.setObjectName(QStringLiteral("JobProgress"));
        m_dialog.setWindowTitle(QStringLiteral("Dornvale"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(kProgressDelayMs);
        m_dialog.setValue(0);
        output.setProgressHandler([this](qsizetype done, qsizetype) {
            m_dialog.setValue(static_cast<int>(done));
            QApplication::processEvents();
            if (m_dialog.wasCanceled())
                m_output.cancel();
        });
    }
    ~JobProgress() { m_output.setProgressHandler({}); }
    JobProgress(const JobProgress &) = delete;
    JobProgress &operator=(const JobProgress &) = delete;

private:
    QProgressDialog m_dialog;
    CardOutput &m_output;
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

void PaperCommands::blankStock()
{
    const CardDesign &design = m_document.design();
    const auto chosen = PaperDialogs::instance().chooseBlankStock(
        m_window, design.physicalSize(), design.blankStock.value_or(BlankStock()), design.hasBackground());
    if (chosen)
        m_document.setBlankStock(chosen->first, chosen->second);
}

void PaperCommands::pageSetup()
{
    const auto chosen =
        PaperDialogs::instance().editPageSetup(m_window, PrintSettings::load(), m_document.design().physicalSize());
    if (chosen)
        chosen->save();
}

CardsRequest PaperCommands::request(const PageSetup &page, int cards, std::shared_ptr<PageSink> sink) const
{
    return {CardList::copies(m_document.snapshot(), cards), m_document.design().physicalSize(),
            PageOutput{page, std::move(sink)}};
}

QString PaperCommands::documentTitle() const
{
    const QString file = m_document.fileName();
    return file.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(file).completeBaseName();
}

bool PaperCommands::cardFits(const CardOutput &output, const QString &title) const
{
    if (const Result fits = output.checkFits(); !fits) {
        CommandDialogs::instance().showError(m_window, title, PrintSettings::withAdvice(fits));
        return false;
    }
    return true;
}

void PaperCommands::print()
{
    if (!m_document.design().hasCard())
        return;
    QPrinter printer(QPrinter::HighResolution);
    const PrintSettings settings = PrintSettings::load();
    const auto sink = std::make_shared<PrinterSink>(printer);
    {
        const CardOutput planned(request(settings.page, settings.cards, sink));
        if (!cardFits(planned, kPrintTitle))
            return;
        PrinterSink::setUp(printer, planned, documentTitle());
    }
    QPointer<QWidget> window(m_window);
    if (!PaperDialogs::instance().choosePrinter(m_window, printer) || !window)
        return;
    // The sheet is Page Setup's, whatever paper the print dialog showed: the
    // output lays it out again, with the chosen printer's calibration.
    CardOutput output(request(settings.pageFor(printer.printerName()), settings.cards, sink));
    JobProgress progress(m_window, QStringLiteral("Printing “%1”…").arg(documentTitle()), output);
    const CardsOutcome outcome = output.run();
    if (outcome.cancelled || !window)
        return;
    if (!outcome.result)
        CommandDialogs::instance().showError(m_window, kPrintTitle, outcome.result.message());
}

void PaperCommands::printPreview()
{
    if (!m_document.design().hasCard())
        return;
    QPrinter printer(QPrinter::HighResolution);
    const PrintSettings settings = PrintSettings::load();
    const CardsRequest preview = request(settings.page, settings.cards, std::make_shared<PrinterSink>(printer));
    const CardOutput output(preview);
    if (!cardFits(output, QStringLiteral("Print Preview")))
        return;
    PrinterSink::setUp(printer, output, documentTitle());
    PaperDialogs::instance().showPreview(m_window, printer, [&preview](QPrinter *target) {
        CardsRequest onTarget = preview;
        std::get<PageOutput>(onTarget.output).sink = std::make_shared<PrinterSink>(*target);
        CardOutput(onTarget).run();
    });
}

void PaperCommands::savePdf()
{
    if (!m_document.design().hasCard())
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
    const PrintSettings settings = PrintSettings::load();
    CardOutput output(request(settings.page, settings.cards, std::make_shared<PdfFileSink>(*path, documentTitle())));
    if (!cardFits(output, kPdfTitle))
        return;
    QPointer<QWidget> window(m_window);
    JobProgress progress(m_window, QStringLiteral("Saving “%1”…").arg(QFileInfo(*path).fileName()), output);
    const CardsOutcome outcome = output.run();
    if (!outcome.result && !outcome.cancelled && window)
        CommandDialogs::instance().showError(m_window, kPdfTitle, outcome.result.message());
}

void PaperCommands::printCalibrationSheet()
{
    const QString title = tr("Print Calibration Sheet");
    const PrintSettings settings = PrintSettings::load();
    if (settings.page.sheet != PageSetup::Sheet::Labels) {
        CommandDialogs::instance().showError(
            m_window, title, tr("The calibration sheet is for label sheets: choose one in Page Setup first."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(tr("Calibration sheet %1").arg(settings.page.labels.name));
    printer.setPageSize(QPageSize(settings.page.labels.pageMm, QPageSize::Millimeter));
    QPointer<QWidget> window(m_window);
    if (!PaperDialogs::instance().choosePrinter(m_window, printer) || !window)
        return;
    PrinterSink sink(printer);
    if (const Result printed = CalibrationSheet(settings.pageFor(printer.printerName())).write(sink); !printed)
        CommandDialogs::instance().showError(m_window, title, printed.message());
}
