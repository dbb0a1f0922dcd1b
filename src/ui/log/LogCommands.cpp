#include "ui/log/LogCommands.h"

#include "core/CardDocument.h"
#include "core/NumberText.h"
#include "core/OutputGuard.h"
#include "core/log/AdifReader.h"
#include "render/CardOutput.h"
#include "render/CardsJob.h"
#include "render/CardsSummary.h"
#include "render/PdfFileSink.h"
#include "ui/CommandDialogs.h"
#include "ui/MenuActions.h"
#include "ui/ObjectSelection.h"
#include "ui/PaperDialogs.h"
#include "ui/PrintSettings.h"
#include "ui/PrinterSink.h"
#include "ui/log/LogDialogs.h"
#include "ui/log/LogPanel.h"
#include "ui/log/LogPanelPlacement.h"
#include "ui/log/MarkAsSent.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QPrinter>
#include <QProgressDialog>
#include <QSet>
#include <QTableView>

#include <algorithm>

namespace {

const QString kOpenTitle = QStringLiteral("Open Log");
const QString kMakeTitle = QStringLiteral("Make Cards");
constexpr int kProgressDelayMs = 300;
constexpr int kMaxRowsOffered = 9;

QString quoted(const QString &path)
{
    return QStringLiteral("“%1”").arg(QFileInfo(path).fileName());
}

// Where Make Cards puts the cards: the folder or the PDF asked for, or
// printer, with the sheets of Page Setup.
std::variant<PictureFolder, PageOutput> outputOf(const MakeCardsRequest &request, const QString &title,
                                                 QPrinter *printer)
{
    const PageSetup page = PrintSettings::load().page;
    switch (request.target) {
    case MakeCardsRequest::Target::Pictures: break;
    case MakeCardsRequest::Target::Pdf: return PageOutput{page, std::make_shared<PdfFileSink>(request.pdfPath, title)};
    case MakeCardsRequest::Target::Printer: return PageOutput{page, std::make_shared<PrinterSink>(*printer)};
    }
    return PictureFolder{request.folder, request.format, request.namePattern};
}

} // namespace

LogCommands::LogCommands(QMainWindow *window, const CardDocument *document, const ObjectSelection *selection)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_selection(selection)
{
    m_lastRequest.folder = QDir::homePath() + QStringLiteral("/QSL cards");
    m_lastRequest.pdfPath = QDir::homePath() + QStringLiteral("/QSL cards.pdf");
    m_session.followDocument(m_document);
    connect(&m_session, &LogSession::currentCardChanged, this, [this] {
        previewCurrentCard();
        updateMenuItems();
    });
}

LogCommands::~LogCommands()
{
    // The panel shows the session's table: it goes first.
    delete m_panel.data();
}

void LogCommands::connectMenus(const MenuActions &actions)
{
    m_actions = &actions;
    connect(actions.logOpen, &QAction::triggered, this, &LogCommands::openLog);
    connect(actions.logClose, &QAction::triggered, this, &LogCommands::closeLog);
    connect(actions.logMakeCards, &QAction::triggered, this, &LogCommands::makeCards);
    connect(actions.logPrevious, &QAction::triggered, this, [this] { m_session.stepCard(-1); });
    connect(actions.logNext, &QAction::triggered, this, [this] { m_session.stepCard(1); });
    auto *menu = new QMenu(m_window);
    menu->setObjectName(QStringLiteral("InsertLogFieldMenu"));
    actions.insertLogField->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillLogFieldMenu(menu); });
}

void LogCommands::updateMenuItems()
{
    if (!m_actions)
        return; // the menus are not connected yet
    const bool open = m_session.isOpen();
    const qsizetype current = m_session.currentCard();
    m_actions->logClose->setEnabled(open);
    m_actions->logMakeCards->setEnabled(open && m_document->design().hasBackground());
    m_actions->logPrevious->setEnabled(open && current > 0);
    m_actions->logNext->setEnabled(open && current >= 0 && current + 1 < m_session.grouping().cards.size());
    m_actions->insertLogField->setEnabled(m_selection->currentObjectNum() >= 0);
}

// ---- Opening and closing ----

void LogCommands::openLog()
{
    if (const std::optional<QString> path = LogDialogs::instance().openLog(m_window))
        openLogFile(*path);
}

bool LogCommands::openLogFile(const QString &path)
{
    auto log = std::make_shared<AdifLog>();
    if (const Result read = readAdifFile(path, *log); !read) {
        CommandDialogs::instance().showError(m_window, kOpenTitle, read.message());
        return false;
    }
    if (log->records.isEmpty()) {
        QString text = QStringLiteral("No QSOs could be read from %1").arg(quoted(path));
        text += log->problems.isEmpty() ? QStringLiteral(". Is it an ADIF log (.adi)?")
                                        : QStringLiteral(": %1 (byte %2).")
                                              .arg(log->problems.constFirst().message)
                                              .arg(log->problems.constFirst().byteOffset);
        CommandDialogs::instance().showError(m_window, kOpenTitle, text);
        return false;
    }
    m_path = path;
    m_fieldNames.clear();
    m_session.openLog(log);
    const bool newPanel = !m_panel;
    if (newPanel) {
        m_panel = new LogPanel(m_session, m_window);
        connect(m_panel, &LogPanel::makeCardsRequested, this, &LogCommands::makeCards);
    }
    // Filled before it is docked: its first width follows its columns.
    m_panel->logReplaced(QFileInfo(path).fileName());
    if (newPanel)
        LogPanelPlacement::dock(m_window, m_panel, m_panel->preferredWidth());
    m_panel->show();
    updateMenuItems();
    if (!log->isComplete())
        showLogProblems(*log);
    return true;
}

void LogCommands::showLogProblems(const AdifLog &log)
{
    const AdifProblem &first = log.problems.constFirst();
    QString text =
        QStringLiteral("Only part of the log %1 could be read. The first problem is at byte %2 (record %3): %4.")
            .arg(quoted(log.path))
            .arg(first.byteOffset)
            .arg(first.recordNumber)
            .arg(first.message);
    if (log.problems.size() > 1)
        text += QStringLiteral(" There are %1 problems in all.").arg(log.problems.size());
    text += QLatin1Char(' ')
        + tr("The %Ln QSO(s) that were read are shown.", nullptr, static_cast<int>(log.records.size()));
    if (!log.records.isEmpty() && log.records.constLast().eorOffset < 0) {
        const QString call = log.records.constLast().value(QLatin1StringView("CALL")).trimmed();
        text += QLatin1Char(' ')
            + tr("The log ends inside the last of them%1, which is shown greyed and makes no card.")
                  .arg(call.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(call));
    }
    CommandDialogs::instance().showError(m_window, kOpenTitle, text);
}

void LogCommands::closeLog()
{
    if (!m_session.isOpen())
        return;
    m_session.setLog(nullptr);
    m_path.clear();
    m_fieldNames.clear();
    if (m_panel) {
        m_window->removeDockWidget(m_panel);
        m_panel->deleteLater();
        m_panel = nullptr;
    }
    updateMenuItems();
}

// ---- Preview ----

void LogCommands::previewCurrentCard()
{
    const QslCard *card = m_session.card();
    emit cardPreviewed(card ? std::optional<QslCard>(*card) : std::nullopt, m_session.log());
}

// ---- Insert ▸ Log Field ----

QStringList LogCommands::logFieldMacros(const QStringList &fieldNames, int rows)
{
    static const QStringList derived{QStringLiteral("DATE"), QStringLiteral("UTC"), QStringLiteral("DAY"),
                                     QStringLiteral("MON"), QStringLiteral("YEAR")};
    QStringList macros;
    for (const QStringList &names : {fieldNames, derived}) {
        for (const QString &name : names) {
            macros.append(QStringLiteral("$$") + name);
            for (int row = 2; row <= rows; ++row)
                macros.append(QStringLiteral("$$%1.%2").arg(name).arg(row));
        }
    }
    macros.append(QStringLiteral("$$QSOS"));
    return macros;
}

void LogCommands::fillLogFieldMenu(QMenu *menu)
{
    menu->clear();
    const std::shared_ptr<const AdifLog> &log = m_session.log();
    if (log && m_fieldNames.isEmpty()) {
        QSet<QString> names;
        for (const QsoRecord &record : log->records) {
            for (const AdifField &field : record.fields)
                names.insert(field.name);
        }
        m_fieldNames = names.values();
        std::sort(m_fieldNames.begin(), m_fieldNames.end());
    }
    const int rows = static_cast<int>(std::clamp<qsizetype>(m_session.perCard() + 1, 3, kMaxRowsOffered));
    if (!log) {
        QAction *none = menu->addAction(QStringLiteral("Open a log to see its fields"));
        none->setEnabled(false);
        menu->addSeparator();
    }
    const QStringList macros = logFieldMacros(log ? m_fieldNames : QStringList(), rows);
    QMenu *sub = nullptr;
    QString subName;
    for (const QString &macro : macros) {
        const QString name = macro.mid(2).section(u'.', 0, 0);
        if (name == QLatin1String("DATE") && subName != name)
            menu->addSeparator();
        if (name == QLatin1String("QSOS")) {
            menu->addSeparator();
            sub = menu;
        } else if (name != subName) {
            sub = menu->addMenu(name);
            subName = name;
        }
        QAction *action = sub->addAction(macro);
        action->setObjectName(QStringLiteral("InsertLogField_") + macro.mid(2));
        connect(action, &QAction::triggered, this, [this, macro] { emit logFieldChosen(macro); });
    }
}

// ---- Making cards ----

void LogCommands::makeCards()
{
    const std::shared_ptr<const AdifLog> log = m_session.log();
    if (!log || !m_document->design().hasBackground())
        return;
    m_session.finishIndexing();
    const QList<qsizetype> selected = m_panel ? m_panel->selectedRecords() : QList<qsizetype>();
    const std::optional<MakeCardsRequest> asked =
        LogDialogs::instance().makeCards(m_window, m_lastRequest, m_session.grouping().cards.size(), selected.size());
    if (!asked)
        return;
    m_lastRequest = *asked;
    const MakeCardsRequest &request = *asked;

    // The cards are grouped by the same code as dornvale-batch's.
    const QList<qsizetype> chosen = request.scope == MakeCardsRequest::Scope::Selected
        ? m_session.model().chosenOf(selected)
        : m_session.model().chosen();
    const QList<QslCard> cards = CardGrouping::group(*log, chosen, m_session.perCard(), m_session.firstNumber()).cards;
    if (cards.isEmpty()) {
        CommandDialogs::instance().showError(m_window, kMakeTitle,
                                             QStringLiteral("None of these QSOs can go on a card."));
        return;
    }
    const QString title = QFileInfo(m_path).completeBaseName();
    std::unique_ptr<QPrinter> printer;
    if (request.target == MakeCardsRequest::Target::Printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    CardOutput output({CardList(m_document->snapshot(), log, cards), m_document->design().physicalSize(),
                       outputOf(request, title, printer.get())});
    if (!outputsAreSafe(output.outputPaths()))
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
    LogDialogs::instance().showSummary(m_window, kMakeTitle, CardsSummary::forWindow(outcome));
    offerMarking(outcome.markableRecords(), request.via);
}

bool LogCommands::outputsAreSafe(const QStringList &outputs) const
{
    const QList<InputFile> inputs = {{tr("the design"), m_document->fileName(), false}, {tr("the log"), m_path, true}};
    for (const QString &output : outputs) {
        if (const Result safe = refuseOutputOntoInput(output, inputs); !safe) {
            CommandDialogs::instance().showError(m_window, kMakeTitle, safe.message());
            return false;
        }
    }
    return true;
}

bool LogCommands::replaceExisting(const QString &folder, const QStringList &names) const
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

void LogCommands::offerMarking(const QList<qsizetype> &records, const QString &via)
{
    const std::shared_ptr<AdifLog> reread = MarkAsSent::offer(m_window, *m_session.log(), records, via);
    if (!reread)
        return;
    // The filter and sorting stay.
    m_session.setLog(reread);
    if (m_panel)
        m_panel->logReplaced(QFileInfo(m_path).fileName());
}
