#pragma once

#include "core/log/AdifLog.h"
#include "core/log/QslCard.h"
#include "ui/log/LogPanel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class LogSession;
class QMainWindow;

// What the window shows of the session's log: the dockable panel with its
// table and card stepper, and the card to preview over the design. The card
// previewed is the session's current card; stepping moves it.
class LogView : public QObject
{
    Q_OBJECT
public:
    LogView(LogSession &session, QMainWindow *window);
    // The panel shows the session's table: it goes with the view.
    ~LogView() override;

    // Shows the log read from fileName in the panel, docking the panel the
    // first time.
    void showLog(const QString &fileName);
    // The session's log was rewritten from fileName: the panel, if any, shows it anew.
    void logRewritten(const QString &fileName);
    // Takes the panel away.
    void hide();

    // The previous (-1) or next (1) card.
    void stepCard(int delta);

    LogPanel *panel() const { return m_panel; }
    // The records of the QSOs selected in the panel's table; none without a panel.
    QList<qsizetype> selectedRecords() const;

signals:
    // The card to preview over the design changed: the card and its log, or
    // no card (no log, or no QSO can go on a card).
    void cardPreviewed(const std::optional<QslCard> &card, const std::shared_ptr<const AdifLog> &log);
    // The panel's Make Cards button.
    void makeCardsRequested();

private:
    void previewCurrentCard();

    LogSession &m_session;
    QMainWindow *m_window;
    QPointer<LogPanel> m_panel;
};
