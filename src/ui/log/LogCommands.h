#pragma once

#include "core/CardSnapshot.h"
#include "ui/CardPreview.h"
#include "ui/log/LogPanel.h"
#include "ui/log/LogSession.h"
#include "ui/log/MakeCardsRequest.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

struct CardDesign;
struct MenuActions;
class QLineEdit;
class QMainWindow;
class QMenu;

// The window's Log menu and Insert ▸ Log Field: opening a log beside the
// design in a dockable panel, previewing each card on the canvas, making the
// cards (pictures, PDF, printer) and marking their QSOs as sent. Without a log
// the window is as it was. The window lends what the commands need (Host)
// and draws what cardPreview() gives; the commands never change the design.
class LogCommands : public QObject
{
    Q_OBJECT
public:
    struct Host
    {
        std::function<QString()> qslText; // the QSL number field
        std::function<void(qint64)> setNextQslNumber; // after cards were made
        std::function<void()> repaint; // the canvas
        std::function<QLineEdit *()> textField; // the current object's Text field
        std::function<bool()> hasCurrentObject;
        std::function<void()> endEditStep; // the next edit is an undo step of its own
    };

    // design is only read; the window's edits reach the cards at the next paint.
    LogCommands(QMainWindow *window, const CardDesign &design, Host host);
    ~LogCommands() override;

    // Connects the Log menu and Insert ▸ Log Field of the window's menu bar;
    // actions must outlive the commands.
    void connectMenus(const MenuActions &actions);
    // Sets the enabled states of those items from the log and the selection.
    void updateMenuItems();

    // Reads the log at path and shows it; false when nothing could be read.
    bool openLogFile(const QString &path);
    void openLog();
    void closeLog();
    void makeCards();

    LogSession &session() { return m_session; }
    LogPanel *panel() const { return m_panel; }
    QString logPath() const { return m_path; }

    // What the canvas shows of the log: the previewed card, or nothing
    // (no log, no card). Asked at every paint; the cards follow the design's
    // QSO rows and QSL number as they are then.
    std::optional<CardPreview> cardPreview();

    // The names Insert ▸ Log Field offers: the log's fields, then the
    // derived ones; each with its rows up to rows.
    static QStringList logFieldMacros(const QStringList &fieldNames, int rows);

private:
    // The cards follow the design's QSO rows and the QSL number field.
    void followDesign();
    void fillLogFieldMenu(QMenu *menu);
    // The plain design as the window shows it, with the QSL field.
    CardSnapshot designSnapshot() const;
    // True when none of the files is in folder yet, or the user agrees to
    // replace those that are.
    // Refuses, with a message, outputs that would land on the design or the log.
    bool outputsAreSafe(const QStringList &outputs) const;
    bool replaceExisting(const QString &folder, const QStringList &names) const;
    // Marks the QSOs of the cards made (records), when the user agrees.
    void offerMarking(const QList<qsizetype> &records, const QString &via);
    void showLogProblems(const AdifLog &log);

    QMainWindow *m_window;
    const CardDesign &m_design;
    Host m_host;
    const MenuActions *m_actions = nullptr;
    LogSession m_session;
    QPointer<LogPanel> m_panel;
    QString m_path;
    QStringList m_fieldNames; // of the open log, found when first asked
    MakeCardsRequest m_lastRequest;
};
