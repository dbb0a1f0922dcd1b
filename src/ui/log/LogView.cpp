#include "ui/log/LogView.h"

#include "ui/log/LogPanelPlacement.h"
#include "ui/log/LogSession.h"

#include <QMainWindow>

LogView::LogView(LogSession &session, QMainWindow *window)
    : m_session(session)
    , m_window(window)
{
    connect(&m_session, &LogSession::currentCardChanged, this, &LogView::previewCurrentCard);
}

LogView::~LogView()
{
    delete m_panel.data();
}

void LogView::showLog(const QString &fileName)
{
    const bool newPanel = !m_panel;
    if (newPanel) {
        m_panel = new LogPanel(m_session, m_window);
        connect(m_panel, &LogPanel::makeCardsRequested, this, &LogView::makeCardsRequested);
    }
    // Filled before it is docked: its first width follows its columns.
    m_panel->logReplaced(fileName);
    if (newPanel)
        LogPanelPlacement::dock(m_window, m_panel, m_panel->preferredWidth());
    m_panel->show();
}

void LogView::logRewritten(const QString &fileName)
{
    if (m_panel)
        m_panel->logReplaced(fileName);
}

void LogView::hide()
{
    if (!m_panel)
        return;
    m_window->removeDockWidget(m_panel);
    m_panel->deleteLater();
    m_panel = nullptr;
}

void LogView::stepCard(int delta)
{
    m_session.stepCard(delta);
}

QList<qsizetype> LogView::selectedRecords() const
{
    return m_panel ? m_panel->selectedRecords() : QList<qsizetype>();
}

void LogView::previewCurrentCard()
{
    const QslCard *card = m_session.card();
    emit cardPreviewed(card ? std::optional<QslCard>(*card) : std::nullopt, m_session.log());
}
