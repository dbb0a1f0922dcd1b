/*
 * Wires the Log menu and Insert ▸ Log Field to a LogSession, a LogView and the make-cards and
 * direct-mail commands. It keeps their menu items enabled to match the session's open log and
 * current card. Opening reads an ADIF file inside runWithoutUserInput, building the index, the
 * opening cards and the content hash during the read. It then hands all of them to the session
 * together and frees the log shown before on a thread of its own. The field names the menu offers
 * are gathered from the open log's records the first time the menu opens, and are cleared whenever
 * a log is opened or closed.
 */
#include "ui/log/LogCommands.h"

#include "core/CardDocument.h"
#include "core/log/AdifReader.h"
#include "core/log/BackgroundLogIndexBuilder.h"
#include "ui/BusyWork.h"
#include "ui/CommandDialogs.h"
#include "ui/MenuActions.h"
#include "ui/ObjectSelection.h"
#include "ui/log/LogDialogs.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QSet>

#include <algorithm>
#include <thread>

namespace {

// The title of every error box that opening a log raises.
const QString kOpenTitle = QStringLiteral("Open Log");
// The most rows a field's submenu offers; fillLogFieldMenu clamps perCard() + 1 between 3 and
// this.
constexpr int kMaxRowsOffered = 9;

// The values every QSO has besides its log's fields, with what each prints.
struct DerivedField
{
    const char *name;
    const char *explanation;
};

// Their order here is their order in the menu, after the log's own fields. QT_TRANSLATE_NOOP only
// marks the texts; they are translated where LogCommands::tr is called on them.
const DerivedField kDerivedFields[] = {
    {"DATE", QT_TRANSLATE_NOOP("LogCommands", "the QSO's date, in the design's date format (Log ▸ Date Format)")},
    {"UTC", QT_TRANSLATE_NOOP("LogCommands", "the time the QSO began, 18:20")},
    {"DAY", QT_TRANSLATE_NOOP("LogCommands", "the day of the month, 12")},
    {"MON", QT_TRANSLATE_NOOP("LogCommands", "the month, DEC")},
    {"YEAR", QT_TRANSLATE_NOOP("LogCommands", "the year, 2026")},
    {"QSLMODE", QT_TRANSLATE_NOOP("LogCommands", "the mode as hams write it: SUBMODE (FT4) when logged, else MODE")},
    {"MHZ", QT_TRANSLATE_NOOP("LogCommands", "the frequency in MHz as logged, else the band")},
    {"PSE_TNX", QT_TRANSLATE_NOOP("LogCommands", "TNX when their card has come (QSL_RCVD Y), else PSE")},
};
// QSOS and ADIF are kept apart from kDerivedFields, so logFieldMacros gives them no row variants
// and puts them last.
const char *const kQsosExplanation = QT_TRANSLATE_NOOP("LogCommands", "the number of QSOs on the card");
const char *const kAdifExplanation =
    QT_TRANSLATE_NOOP("LogCommands", "the card's QSOs as ADIF records, for a QR code the receiver's logger reads");

// The explanation of a derived name; empty for a field of the log.
QString explanationOf(const QString &name)
{
    // Names are compared exactly, case included; a name found nowhere gives an empty text, which
    // fillLogFieldMenu uses to title a submenu by the bare name.
    if (name == QLatin1String("QSOS"))
        return LogCommands::tr(kQsosExplanation);
    if (name == QLatin1String("ADIF"))
        return LogCommands::tr(kAdifExplanation);
    for (const DerivedField &field : kDerivedFields) {
        if (name == QLatin1String(field.name))
            return LogCommands::tr(field.explanation);
    }
    return {};
}

// Only the file name, without its folders, between curly quotes: "a/b/contest.adi" gives
// “contest.adi”.
QString quoted(const QString &path)
{
    return QStringLiteral("“%1”").arg(QFileInfo(path).fileName());
}

} // namespace

// Members are built in their declared order, so m_session exists before the view and both commands
// take it.
LogCommands::LogCommands(QMainWindow *window, const CardDocument *document, const ObjectSelection *selection)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_selection(selection)
    , m_view(m_session, window)
    , m_makeCards(window, document, m_session)
    , m_directMail(window, document, m_session)
{
    // From here the session watches the document, so its cards follow the design's edits.
    m_session.followDocument(m_document);
    // Stepping to another card changes whether Previous and Next can be used.
    connect(&m_session, &LogSession::currentCardChanged, this, &LogCommands::updateMenuItems);
    connect(&m_view, &LogView::cardPreviewed, this, &LogCommands::cardPreviewed);
    connect(&m_view, &LogView::makeCardsRequested, this, &LogCommands::makeCards);
    connect(&m_makeCards, &MakeCardsCommand::cardsMade, this, &LogCommands::cardsMade);
    connect(&m_makeCards, &MakeCardsCommand::logMarked, this, &LogCommands::onLogMarked);
}

LogCommands::~LogCommands() = default;

void LogCommands::connectMenus(const MenuActions &actions)
{
    // Kept for updateMenuItems, which does nothing until this is set; the actions must outlive
    // this object.
    m_actions = &actions;
    connect(actions.logOpen, &QAction::triggered, this, &LogCommands::openLog);
    connect(actions.logClose, &QAction::triggered, this, &LogCommands::closeLog);
    connect(actions.logMakeCards, &QAction::triggered, this, &LogCommands::makeCards);
    // Direct mail, like Make Cards, works on the rows selected in the view and the path of the
    // open log.
    connect(actions.logDirectMail, &QAction::triggered, this,
            [this] { m_directMail.run(m_view.selectedRecords(), m_path); });
    connect(actions.logPrevious, &QAction::triggered, this, [this] { m_view.stepCard(-1); });
    connect(actions.logNext, &QAction::triggered, this, [this] { m_view.stepCard(1); });
    // The window owns the submenu. It is rebuilt each time it is about to show, so it always
    // matches the current log and perCard().
    auto *menu = new QMenu(m_window);
    menu->setObjectName(QStringLiteral("InsertLogFieldMenu"));
    actions.insertLogField->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillLogFieldMenu(menu); });
}

void LogCommands::updateMenuItems()
{
    // Can run before connectMenus, when the session reports a card change early.
    if (!m_actions)
        return; // the menus are not connected yet
    const bool open = m_session.isOpen();
    const qsizetype current = m_session.currentCard();
    m_actions->logClose->setEnabled(open);
    m_actions->logMakeCards->setEnabled(open && m_document->design().hasCard());
    m_actions->logDirectMail->setEnabled(open);
    m_actions->logPrevious->setEnabled(open && current > 0);
    // Next needs a card after the current one. With 3 cards and current 2, 3 < 3 fails and Next is
    // disabled; a current of -1 means no card.
    m_actions->logNext->setEnabled(open && current >= 0 && current + 1 < m_session.grouping().cards.size());
    // Needs only a selected object, not a log: without a log the menu says to open one.
    m_actions->insertLogField->setEnabled(m_selection->currentObjectNum() >= 0);
}

// ---- Opening and closing ----

void LogCommands::openLog()
{
    // A cancelled dialog gives no path and leaves everything as it is.
    if (const std::optional<QString> path = LogDialogs::instance().openLog(m_window))
        openLogFile(*path);
}

bool LogCommands::openLogFile(const QString &path)
{
    // Read off the GUI thread, the QSOs indexed in the reading's pass (on a
    // thread of the index's own meanwhile), so that the window keeps painting
    // and the counts and the cards come with the table.
    // The cards are made there too, as the filter and the design ask now.
    // The bytes read are hashed meanwhile, on a thread of their own, from
    // the first record on.
    auto log = std::make_shared<AdifLog>();
    // The lambda writes these by reference; they are read only after runWithoutUserInput returns.
    std::shared_ptr<const LogIndex> index;
    LogSession::OpeningCards cards;
    Result read = Result::success();
    // The card request is taken here on the GUI thread, by value, before the work begins.
    runWithoutUserInput([&path, &log, &index, &cards, &read, request = m_session.cardRequest()] {
        BackgroundLogIndexBuilder builder;
        QByteArray hash;
        std::jthread hashing;
        // The reader is told not to hash, because hashing is done here. The callback runs once for
        // each record the reader closes.
        read = readAdifFile(path, *log, LogHashing::Skip, [&builder, &hash, &hashing](const AdifClosedRecord &closed) {
            // The hash thread starts only once, at the first closed record, with its own copy of
            // that record's bytes; later records go to the index builder alone.
            if (!hashing.joinable())
                hashing = std::jthread([&hash, bytes = closed.bytes] { hash = adifContentHash(bytes); });
            builder.add(closed);
        });
        // The index is built even when the read fails; cards are made only for a successful read
        // with at least one record.
        index = std::make_shared<const LogIndex>(builder.take());
        if (read && !log->records.isEmpty())
            cards = LogSession::cardsFor(*index, request);
        // Joined before contentHash is set, so the hash is complete. If no record closed, the
        // thread never started and the hash stays empty.
        if (hashing.joinable())
            hashing.join();
        log->contentHash = hash;
    });
    // On a failed read the session and the open log are left untouched.
    if (!read) {
        CommandDialogs::instance().showError(m_window, kOpenTitle, read.message());
        return false;
    }
    // With problems, the first one is quoted with its byte offset; without any, the file is likely
    // not ADIF at all.
    if (log->records.isEmpty()) {
        QString text = QStringLiteral("No QSOs could be read from %1").arg(quoted(path));
        text += log->problems.isEmpty() ? QStringLiteral(". Is it an ADIF log (.adi)?")
                                        : QStringLiteral(": %1 (byte %2).")
                                              .arg(log->problems.constFirst().message)
                                              .arg(log->problems.constFirst().byteOffset);
        CommandDialogs::instance().showError(m_window, kOpenTitle, text);
        return false;
    }
    // From here the new log replaces the open one. The cached field names are cleared so the menu
    // collects them again from this log.
    m_path = path;
    m_fieldNames.clear();
    // openLog returns what the session showed before, which is freed below.
    LogSession::Shown before = m_session.openLog(log, std::move(index), std::move(cards));
    m_view.showLog(QFileInfo(path).fileName());
    updateMenuItems();
    // The log shown before is freed off the GUI thread, once this one shows,
    // by a thread that ends when it is done.
    waitUntilFreed();
    // mutable lets the lambda reset its copy of before, so the old log is destroyed on that
    // thread, not the GUI thread.
    m_freeing = std::jthread([before = std::move(before)]() mutable { before = {}; });
    // A log read only in part is still shown, then its problems are reported.
    if (!log->isComplete())
        showLogProblems(*log);
    return true;
}

void LogCommands::waitUntilFreed()
{
    if (m_freeing.joinable())
        m_freeing.join();
}

void LogCommands::showLogProblems(const AdifLog &log)
{
    // Expects log.problems to hold at least one problem; openLogFile calls this only for a log
    // that is not complete.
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
    // An eorOffset below zero marks a last record cut off before its end; its CALL is named in
    // parentheses when it has one.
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
    // Does nothing when no log is open.
    if (!m_session.isOpen())
        return;
    // The session is emptied first, then the path, the cached names, the view and the menu items
    // follow.
    m_session.setLog(nullptr);
    m_path.clear();
    m_fieldNames.clear();
    m_view.hide();
    updateMenuItems();
}

// ---- Insert ▸ Log Field ----

QStringList LogCommands::logFieldMacros(const QStringList &fieldNames, int rows)
{
    // For fieldNames {CALL} and rows 3 this gives $$CALL, $$CALL.2, $$CALL.3, then DATE, DATE.2,
    // DATE.3 and each other derived name the same way, then $$QSOS and $$ADIF. With rows below 2
    // only the bare names come.
    QStringList derived;
    for (const DerivedField &field : kDerivedFields)
        derived.append(QString::fromLatin1(field.name));
    QStringList macros;
    for (const QStringList &names : {fieldNames, derived}) {
        for (const QString &name : names) {
            // Row 1 has no suffix; only rows 2 and up get ".n".
            macros.append(QStringLiteral("$$") + name);
            for (int row = 2; row <= rows; ++row)
                macros.append(QStringLiteral("$$%1.%2").arg(name).arg(row));
        }
    }
    macros.append(QStringLiteral("$$QSOS"));
    macros.append(QStringLiteral("$$ADIF"));
    return macros;
}

void LogCommands::fillLogFieldMenu(QMenu *menu)
{
    // Rebuilt from nothing each time the menu is about to show.
    menu->clear();
    const std::shared_ptr<const AdifLog> &log = m_session.log();
    // Collected once per log: the sorted union of the names in all records. An empty list means
    // they have not been collected yet.
    if (log && m_fieldNames.isEmpty()) {
        QSet<QString> names;
        for (const QsoRecord &record : log->records) {
            for (qsizetype k = 0; k < record.fieldCount(); ++k)
                names.insert(record.nameAt(k));
        }
        m_fieldNames = names.values();
        std::sort(m_fieldNames.begin(), m_fieldNames.end());
    }
    // With perCard 4 this gives 5; with perCard 1 it gives 3; with perCard 20 it gives 9.
    const int rows = static_cast<int>(std::clamp<qsizetype>(m_session.perCard() + 1, 3, kMaxRowsOffered));
    if (!log) {
        QAction *none = menu->addAction(QStringLiteral("Open a log to see its fields"));
        none->setEnabled(false);
        menu->addSeparator();
    }
    // Without a log only the derived names, QSOS and ADIF are offered.
    const QStringList macros = logFieldMacros(log ? m_fieldNames : QStringList(), rows);
    QMenu *sub = nullptr;
    QString subName;
    for (const QString &macro : macros) {
        // "$$CALL.2" gives "CALL": the two dollar signs and any row suffix are dropped.
        const QString name = macro.mid(2).section(u'.', 0, 0);
        // DATE is the first derived name, so a separator goes between the log's fields and the
        // derived ones. It is added once, at $$DATE, while subName is still the name before it.
        if (name == QLatin1String("DATE") && subName != name)
            menu->addSeparator();
        const QString explanation = explanationOf(name);
        // QSOS and ADIF have no rows, so they go straight into the top menu, with a separator
        // before QSOS.
        if (name == QLatin1String("QSOS") || name == QLatin1String("ADIF")) {
            if (name == QLatin1String("QSOS"))
                menu->addSeparator();
            sub = menu;
        } else if (name != subName) {
            // A derived value says what it prints, in one line.
            sub = menu->addMenu(explanation.isEmpty() ? name : QStringLiteral("%1 — %2").arg(name, explanation));
            subName = name;
        }
        // An action in the top menu carries its explanation in its text; one in a submenu shows
        // only the macro.
        QAction *action = sub->addAction(sub == menu ? QStringLiteral("%1 — %2").arg(macro, explanation) : macro);
        action->setStatusTip(explanation);
        // For example "InsertLogField_CALL.2".
        action->setObjectName(QStringLiteral("InsertLogField_") + macro.mid(2));
        // The macro is captured by value, because the list is gone by the time an action triggers.
        connect(action, &QAction::triggered, this, [this, macro] { emit logFieldChosen(macro); });
    }
}

// ---- Making cards ----

void LogCommands::makeCards()
{
    // Works on the rows selected in the view and the open log's path.
    m_makeCards.run(m_view.selectedRecords(), m_path);
}

// Comes from MakeCardsCommand::logMarked. The path stays the same; only the log in the session is
// replaced.
void LogCommands::onLogMarked(const std::shared_ptr<AdifLog> &log)
{
    // The filter and sorting stay.
    m_session.setLog(log);
    m_view.logRewritten(QFileInfo(m_path).fileName());
}
