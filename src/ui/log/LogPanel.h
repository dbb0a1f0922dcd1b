#pragma once

#include <QDockWidget>
#include <QList>

class LogFilterBar;
class LogSession;
class QLabel;
class QPushButton;
class QTableView;

// The dockable panel of an open log: the filter bar, the table of QSOs, the
// counts of QSOs and cards, and the card stepper ("Card 3 of 120" and the
// card's call between Previous and Next). Selecting a QSO previews its card;
// stepping to a card selects its first QSO.
class LogPanel : public QDockWidget
{
    Q_OBJECT
public:
    LogPanel(LogSession &session, QWidget *parent = nullptr);

    // Shows the session's log anew (after it was opened or rewritten).
    void logReplaced(const QString &fileName);
    // Wide enough to show the table's columns up to "QSL sent" whole.
    int preferredWidth() const;

    QTableView *table() const { return m_table; }
    LogFilterBar *filterBar() const { return m_filter; }
    // The records of the selected rows, in no particular order.
    QList<qsizetype> selectedRecords() const;

signals:
    void makeCardsRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Columns as wide as their contents, and never so narrow that a call or
    // a date is cut.
    void fitColumns();
    void onCurrentRowChanged();
    void onCardsChanged();
    void onCurrentCardChanged();

    LogSession &m_session;
    LogFilterBar *m_filter = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_counts = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QLabel *m_cardLabel = nullptr;
    QLabel *m_cardCall = nullptr;
    bool m_following = false; // the selection follows the card: no feedback
};
