#include "ui/PaperCommands.h"

#include "core/CardDocument.h"
#include "core/OutputGuard.h"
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

CardsRequest PaperCommands::request(const PrintSettings &settings, std::shared_ptr<PageSink> sink) const
{
    return {CardList::copies(m_document.snapshot(), settings.cards), m_document.design().physicalSize(),
            PageOutput{settings.page, std::move(sink)}};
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
    CardOutput output(request(PrintSettings::load(), std::make_shared<PrinterSink>(printer)));
    if (!cardFits(output, kPrintTitle))
        return;
    PrinterSink::setUp(printer, output, documentTitle());
    QPointer<QWidget> window(m_window);
    if (!PaperDialogs::instance().choosePrinter(m_window, printer) || !window)
        return;
    // The sheet is Page Setup's, whatever paper the print dialog showed: the
    // output lays it out again.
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
    const CardsRequest preview = request(PrintSettings::load(), std::make_shared<PrinterSink>(printer));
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
    CardOutput output(request(PrintSettings::load(), std::make_shared<PdfFileSink>(*path, documentTitle())));
    if (!cardFits(output, kPdfTitle))
        return;
    QPointer<QWidget> window(m_window);
    JobProgress progress(m_window, QStringLiteral("Saving “%1”…").arg(QFileInfo(*path).fileName()), output);
    const CardsOutcome outcome = output.run();
    if (!outcome.result && !outcome.cancelled && window)
        CommandDialogs::instance().showError(m_window, kPdfTitle, outcome.result.message());
}
