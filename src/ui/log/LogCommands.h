#pragma once

#include "core/log/AdifLog.h"
#include "core/log/QslCard.h"
#include "ui/log/LogSession.h"
#include "ui/log/LogView.h"
#include "ui/log/DirectMailCommand.h"
#include "ui/log/MakeCardsCommand.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <thread>

class CardDocument;
struct MenuActions;
class ObjectSelection;
class QMainWindow;
class QMenu;

// The window's Log menu and Insert ▸ Log Field: opening and closing a log
// beside the design, and offering its fields to insert. The open log is a
// session that follows the document's edits; a LogView shows it (the panel,
// the stepping, the card previewed) and MakeCardsCommand makes its cards and
// marks them as sent. Without a log the window is as it was. The commands
// only read the document, and tell the window by their signals what to show
// or change; they never change the design.
class LogCommands : public QObject
{
    Q_OBJECT
public:
    // selection: the window's current object, which Insert ▸ Log Field needs.
    LogCommands(QMainWindow *window, const CardDocument *document, const ObjectSelection *selection);
    ~LogCommands() override;

    // Connects the Log menu and Insert ▸ Log Field of the window's menu bar;
    // actions must outlive the commands.
    void connectMenus(const MenuActions &actions);
    // Sets the enabled states of those items from the log and the selection.
    void updateMenuItems();

    // Reads the log at path and shows it; false when nothing could be read.
    bool openLogFile(const QString &path);
    // Waits until the log shown before the open one is freed, which a
    // thread of its own does once the open one shows.
    void waitUntilFreed();
    void openLog();
    void closeLog();
    void makeCards();

    LogSession &session() { return m_session; }
    LogPanel *panel() const { return m_view.panel(); }
    QString logPath() const { return m_path; }

    // The names Insert ▸ Log Field offers: the log's fields, then the
    // derived ones; each with its rows up to rows.
    static QStringList logFieldMacros(const QStringList &fieldNames, int rows);

signals:
    // The card to preview over the design changed: the card and its log, or
    // no card (no log, or no QSO can go on a card).
    void cardPreviewed(const std::optional<QslCard> &card, const std::shared_ptr<const AdifLog> &log);
    // Insert ▸ Log Field chose a field: macro is to go into the current
    // object's text at the cursor.
    void logFieldChosen(const QString &macro);
    // Cards were made; nextNumber is the first QSL number none of them took.
    void cardsMade(qint64 nextNumber);

private:
    void fillLogFieldMenu(QMenu *menu);
    void showLogProblems(const AdifLog &log);
    // The log's QSOs were marked as sent: log reads as its file now does.
    void onLogMarked(const std::shared_ptr<AdifLog> &log);

    QMainWindow *m_window;
    const CardDocument *m_document;
    const ObjectSelection *m_selection;
    const MenuActions *m_actions = nullptr;
    LogSession m_session;
    LogView m_view; // after the session, which its panel shows
    MakeCardsCommand m_makeCards;
    DirectMailCommand m_directMail;
    QString m_path;
    QStringList m_fieldNames; // of the open log, found when first asked
    std::jthread m_freeing; // frees the log shown before
};
