#include "ui/log/MakeCardsCommand.h"

#include "core/CardDocument.h"
#include "core/OutputGuard.h"
#include "core/SaveFile.h"
#include "core/sending/SendingSettings.h"
#include "render/CardOutput.h"
#include "render/CardsJob.h"
#include "render/CardsSummary.h"
#include "render/PdfFileSink.h"
#include "ui/CommandDialogs.h"
#include "ui/PaperDialogs.h"
#include "core/sending/BureauTable.h"
#include "ui/PrintSettings.h"
#include "ui/PrinterSink.h"
#include "ui/log/LogDialogs.h"
#include "ui/log/LogSession.h"
#include "ui/log/MarkAsSent.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>

#include <algorithm>

namespace {

const QString kMakeTitle = QStringLiteral("Make Cards");
constexpr int kProgressDelayMs = 300;

QString quoted(const QString &path)
{
    return QStringLiteral("“%1”").arg(QFileInfo(path).fileName());
}

// Where Make Cards puts the cards: the folder or the PDF asked for, or
// printer, with the sheets of Page Setup.
std::variant<PictureFolder, PageOutput> outputOf(const MakeCardsRequest &request, const QString &title,
                                                 QPrinter *printer)
{
    const PrintSettings settings = PrintSettings::load();
    switch (request.target) {
    case MakeCardsRequest::Target::Pictures: break;
    case MakeCardsRequest::Target::Pdf:
        return PageOutput{settings.page, std::make_shared<PdfFileSink>(request.pdfPath, title)};
    case MakeCardsRequest::Target::Printer:
        // The printer's own calibration on top of the offset.
        return PageOutput{settings.pageFor(printer->printerName()), std::make_shared<PrinterSink>(*printer)};
    }
    return PictureFolder{request.folder, request.format, request.namePattern};
}

} // namespace

MakeCardsCommand::MakeCardsCommand(QMainWindow *window, const CardDocument *document, LogSession &session)
    : m_window(window)
    , m_document(document)
    , m_session(session)
{
    m_lastRequest.folder = QDir::homePath() + QStringLiteral("/QSL cards");
    m_lastRequest.pdfPath = QDir::homePath() + QStringLiteral("/QSL cards.pdf");
    m_lastRequest.defaultRoute = SendingSettings::defaultRoute();
}

void MakeCardsCommand::run(const QList<qsizetype> &selected, const QString &logPath)
{
    const std::shared_ptr<const AdifLog> log = m_session.log();
    if (!log || !m_document->design().hasCard())
        return;
    const std::optional<MakeCardsRequest> asked =
        LogDialogs::instance().makeCards(m_window, m_lastRequest, m_session.grouping().cards.size(), selected.size());
    if (!asked)
        return;
    m_lastRequest = *asked;
    SendingSettings::setDefaultRoute(asked->defaultRoute);
    const MakeCardsRequest &request = *asked;

    // The cards are grouped by the same code as dornvale-batch's.
    const QList<qsizetype> chosen = request.scope == MakeCardsRequest::Scope::Selected
        ? m_session.model().chosenOf(selected)
        : m_session.model().chosen();
    const SendingPlan plan = sendingPlan(
        *log, CardGrouping::group(*log, chosen, m_session.perCard(), m_session.firstNumber()).cards, request);
    const QList<QslCard> &cards = plan.cards;
    if (cards.isEmpty()) {
        CommandDialogs::instance().showError(m_window, kMakeTitle,
                                             QStringLiteral("None of these QSOs can go on a card."));
        return;
    }
    const QString title = QFileInfo(logPath).completeBaseName();
    std::unique_ptr<QPrinter> printer;
    if (request.target == MakeCardsRequest::Target::Printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    CardOutput output({CardList(m_document->snapshot(), log, cards), m_document->design().physicalSize(),
                       outputOf(request, title, printer.get())});
    QStringList outputs = output.outputPaths();
    if (plan.bureauOrder && !request.summaryCsv.isEmpty())
        outputs << request.summaryCsv;
    if (!outputsAreSafe(outputs, logPath))
        return;
    if (const Result fits = output.checkFits(); !fits) {
        CommandDialogs::instance().showError(m_window, kMakeTitle, PrintSettings::withAdvice(fits));
        return;
    }
    if (const Result ready = output.prepare(); !ready) {
        CommandDialogs::instance().showError(m_window, kMakeTitle, ready.message());
        return;
    }
    if (request.target == MakeCardsRequest::Target::Pictures && !replaceExisting(request.folder, output.fileNames()))
        return;
    // The window may be closed while the cards are made (Quit from another
    // window): the dialog is held by a guarded pointer, and nothing of the
    // window is touched afterwards.
    QPointer<QMainWindow> window(m_window);
    if (printer) {
        PrinterSink::setUp(*printer, output, title);
        if (!PaperDialogs::instance().choosePrinter(m_window, *printer) || !window)
            return;
    }

    CardsJob job(output);
    QPointer<QProgressDialog> progress =
        new QProgressDialog(QStringLiteral("Making %1 cards…").arg(QLocale().toString(cards.size())),
                            QStringLiteral("Cancel"), 0, static_cast<int>(cards.size()), m_window);
    progress->setObjectName(QStringLiteral("MakeCardsProgress"));
    progress->setWindowTitle(kMakeTitle);
    progress->setWindowModality(Qt::WindowModal);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(kProgressDelayMs);
    progress->setValue(0);
    connect(progress, &QProgressDialog::canceled, &job, &CardsJob::cancel);
    connect(&job, &CardsJob::progress, progress, [progress, &cards](qsizetype done, qsizetype total) {
        progress->setValue(static_cast<int>(done));
        if (done < total)
            progress->setLabelText(
                QStringLiteral("Card %1 of %2: %3")
                    .arg(QLocale().toString(done + 1), QLocale().toString(total), cards.at(done).call));
    });
    LogDialogs::instance().jobStarted(*progress, job);
    job.start();
    job.waitWithEvents();
    delete progress.data();
    if (!window)
        return;

    const CardsOutcome &outcome = job.outcome();
    if (!outcome.result && !outcome.cancelled)
        CommandDialogs::instance().showError(m_window, kMakeTitle, outcome.result.message());
    if (outcome.finishedCount == 0)
        return;
    emit cardsMade(outcome.nextNumber());
    LogDialogs::instance().showSummary(m_window, kMakeTitle, CardsSummary::forWindow(outcome) + sendingSummary(plan));
    if (plan.bureauOrder && !request.summaryCsv.isEmpty()) {
        if (const Result saved = SaveFile::save(request.summaryCsv, plan.bundlesCsv()); !saved)
            CommandDialogs::instance().showError(m_window, kMakeTitle, saved.message());
    }
    if (const std::shared_ptr<AdifLog> reread =
            MarkAsSent::offer(m_window, *m_session.log(), outcome.markableRecords(), request.via))
        emit logMarked(reread);
}

SendingPlan MakeCardsCommand::sendingPlan(const AdifLog &log, const QList<QslCard> &cards,
                                          const MakeCardsRequest &request) const
{
    QString tableMessage;
    const BureauTable table = BureauTable::load(BureauTable::userFilePath(), tableMessage);
    if (!tableMessage.isEmpty())
        CommandDialogs::instance().showError(m_window, kMakeTitle, tableMessage);
    // Cards marked as sent via the bureau, or those the table shows for the
    // bureau, go in the bureau's order, without the countries that have none.
    SendingChoice choice;
    const bool bureau = request.via == CardRoutes::kBureau || m_session.model().filter().route == CardRoutes::kBureau;
    choice.via = bureau ? CardRoutes::kBureau : QString();
    choice.defaultRoute = request.defaultRoute;
    choice.bureauOrder = bureau;
    choice.includeNoBureau = request.includeNoBureau;
    return SendingPlan::make(log, cards, table, choice);
}

QString MakeCardsCommand::sendingSummary(const SendingPlan &plan)
{
    // Only a run for the bureau has bundles to stick a count on.
    if (!plan.bureauOrder)
        return QString();
    QString text;
    if (const QString warning = plan.noBureauWarning(); !warning.isEmpty())
        text += QStringLiteral("\n\n") + warning;
    return text + QStringLiteral("\n\n") + tr("For the bureau:") + QStringLiteral("\n")
        + plan.bundleLines().join(u'\n');
}

bool MakeCardsCommand::outputsAreSafe(const QStringList &outputs, const QString &logPath) const
{
    const QList<InputFile> inputs = {{tr("the design"), m_document->fileName(), false}, {tr("the log"), logPath, true}};
    for (const QString &output : outputs) {
        if (const Result safe = refuseOutputOntoInput(output, inputs); !safe) {
            CommandDialogs::instance().showError(m_window, kMakeTitle, safe.message());
            return false;
        }
    }
    return true;
}

bool MakeCardsCommand::replaceExisting(const QString &folder, const QStringList &names) const
{
    const QDir dir(folder);
    const qsizetype existing =
        std::count_if(names.cbegin(), names.cend(), [&dir](const QString &name) { return dir.exists(name); });
    if (existing == 0)
        return true;
    const QString question = existing == 1
        ? QStringLiteral("One of these cards is already in %1. Replace it?").arg(quoted(folder))
        : QStringLiteral("%1 of these cards are already in %2. Replace them?")
              .arg(QLocale().toString(existing), quoted(folder));
    return CommandDialogs::instance().ask(m_window, kMakeTitle, question, QStringLiteral("Replace"),
                                          QStringLiteral("Cancel"));
}
