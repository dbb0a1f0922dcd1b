/*
 * Builds the log dock: a filter bar, the session's table model in a sortable view, a counts line,
 * the card stepper and a Make Cards button. The panel keeps the table's current row and the
 * session's current card in step both ways. Choosing a row makes its card current, and a new
 * current card moves the row to the card's first QSO. m_following stops the second from feeding
 * back into the first. Filter changes go to the session, and the session's signals refresh the
 * choices, the counts and the stepper.
 */
#include "ui/log/LogPanel.h"

#include "ui/log/LogFilterBar.h"
#include "ui/log/LogPanelPlacement.h"
#include "ui/log/LogSession.h"
#include "ui/log/LogTableModel.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// How many rows the columns are fitted to: those at the top of the table.
// Measuring a cell lays out its text, which on 100,000 rows would take as
// long as opening the log; the widest values of a kind set a floor anyway.
constexpr int kRowsFitted = 64;

QPushButton *makeButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

LogPanel::LogPanel(LogSession &session, QWidget *parent)
    : QDockWidget(QStringLiteral("Log"), parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("LogPanel"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    m_filter = new LogFilterBar;
    layout->addWidget(m_filter);

    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("LogTable"));
    m_table->setModel(&m_session.model());
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    // Fixed row heights: the view never measures 100,000 rows.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font's line height plus 6 pixels.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Fitting measures only the first kRowsFitted rows.
    m_table->horizontalHeader()->setResizeContentsPrecision(kRowsFitted);
    m_table->verticalHeader()->setResizeContentsPrecision(kRowsFitted);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // No column shows a sort indicator at first, so the rows start in the model's own order.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    layout->addWidget(m_table, 1);

    m_counts = new QLabel;
    m_counts->setObjectName(QStringLiteral("LogCounts"));
    layout->addWidget(m_counts);

    auto *stepper = new QHBoxLayout;
    m_previous = makeButton(QStringLiteral("LogPreviousCard"), QStringLiteral("Previous"));
    m_previous->setToolTip(QStringLiteral("Previous card (Page Up)"));
    m_next = makeButton(QStringLiteral("LogNextCard"), QStringLiteral("Next"));
    m_next->setToolTip(QStringLiteral("Next card (Page Down)"));
    m_cardLabel = new QLabel;
    m_cardLabel->setObjectName(QStringLiteral("LogCardLabel"));
    m_cardCall = new QLabel;
    m_cardCall->setObjectName(QStringLiteral("LogCardCall"));
    QFont bold = m_cardCall->font();
    bold.setBold(true);
    m_cardCall->setFont(bold);
    stepper->addWidget(m_previous);
    stepper->addWidget(m_cardLabel);
    stepper->addWidget(m_cardCall, 1);
    stepper->addWidget(m_next);
    layout->addLayout(stepper);

    auto *make = makeButton(QStringLiteral("LogMakeCardsButton"), QStringLiteral("Make Cards..."));
    layout->addWidget(make, 0, Qt::AlignRight);
    setWidget(body);

    connect(m_filter, &LogFilterBar::filterChanged, this, [this] { m_session.setFilter(m_filter->filter()); });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &LogPanel::onCurrentRowChanged);
    connect(m_previous, &QPushButton::clicked, this, [this] { m_session.stepCard(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { m_session.stepCard(1); });
    connect(make, &QPushButton::clicked, this, &LogPanel::makeCardsRequested);
    // The band and mode choices are refilled each time the session reports a log indexed.
    connect(&m_session, &LogSession::indexed, this, [this] { m_filter->setChoices(m_session.model().logIndex()); });
    connect(&m_session, &LogSession::cardsChanged, this, &LogPanel::onCardsChanged);
    connect(&m_session, &LogSession::currentCardChanged, this, &LogPanel::onCurrentCardChanged);
    // The first log comes indexed before the panel is made for it.
    if (m_session.model().isIndexed())
        m_filter->setChoices(m_session.model().logIndex());
    // Sets the counts and the stepper for the session's state when the panel is made.
    onCardsChanged();
    onCurrentCardChanged();
}

void LogPanel::logReplaced(const QString &fileName)
{
    // The title names the file; the columns are refitted and the labels refreshed for the new log.
    setWindowTitle(QStringLiteral("Log – %1").arg(fileName));
    fitColumns();
    onCardsChanged();
    onCurrentCardChanged();
}

void LogPanel::fitColumns()
{
    // Fits to the sampled rows first. The sample widths below can only widen a column, never
    // narrow it.
    m_table->resizeColumnsToContents();
    // The widest values of their kind, whatever rows happen to be shown.
    static const std::pair<int, const char *> kWidest[] = {
        {LogTableModel::Call, "EA8/DL1ABC/P"}, {LogTableModel::Date, "2026-12-31"}, {LogTableModel::Utc, "23:59"},
        {LogTableModel::Band, "2190m"},        {LogTableModel::Mode, "MFSK"},
    };
    const QFontMetrics metrics(m_table->font());
    // The padding is two focus-frame margins plus 12 pixels.
    const int padding = 2 * m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 12;
    for (const auto &[column, sample] : kWidest)
        m_table->setColumnWidth(
            column, std::max(m_table->columnWidth(column), metrics.horizontalAdvance(QLatin1String(sample)) + padding));
}

int LogPanel::preferredWidth() const
{
    int columns = 0;
    // Sums the columns from the first through QslSent, then adds the scrollbar, the frame on both
    // sides and the layout's margins.
    for (int column = 0; column <= LogTableModel::QslSent; ++column)
        columns += m_table->columnWidth(column);
    const QMargins margins = widget()->layout()->contentsMargins();
    return columns + m_table->verticalScrollBar()->sizeHint().width() + 2 * m_table->frameWidth() + margins.left()
        + margins.right();
}

void LogPanel::resizeEvent(QResizeEvent *event)
{
    QDockWidget::resizeEvent(event);
    // The width is remembered only while the panel is docked and shown, so a floating width is
    // never kept.
    if (isVisible() && !isFloating())
        LogPanelPlacement::rememberWidth(width());
}

QList<qsizetype> LogPanel::selectedRecords() const
{
    QList<qsizetype> records;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        records.append(m_session.model().recordAt(index.row()));
    return records;
}

void LogPanel::onCurrentRowChanged()
{
    // Set while onCurrentCardChanged moves the row itself.
    if (m_following)
        return;
    const qsizetype card = m_session.cardOfRecord(m_session.model().recordAt(m_table->currentIndex().row()));
    // A record that is on no card, such as a cut-off last QSO, gives -1, and the current card
    // stays.
    if (card >= 0)
        m_session.setCurrentCard(card);
}

void LogPanel::onCardsChanged()
{
    const LogTableModel &model = m_session.model();
    const qsizetype cards = m_session.grouping().cards.size();
    const QString cut = model.showsCutRecord() ? tr(" (the last cut off, no card)") : QString();
    // For example "120 QSOs shown · 45 cards for 118 QSOs", with the cut-off note after the first
    // part when it applies.
    m_counts->setText(tr("%Ln QSO(s) shown", nullptr, model.rowCount()) + cut + QStringLiteral(" · ")
                      + tr("%Ln card(s) for %1", nullptr, static_cast<int>(cards))
                            .arg(tr("%Ln QSO(s)", nullptr, static_cast<int>(m_session.qsoCount()))));
    m_counts->setToolTip(cut.isEmpty() ? QString()
                                       : tr("The log ends inside its last QSO, before its <EOR>: that QSO is "
                                            "shown greyed and makes no card."));
}

void LogPanel::onCurrentCardChanged()
{
    const qsizetype cards = m_session.grouping().cards.size();
    const QslCard *card = m_session.card();
    const qsizetype current = m_session.currentCard();
    m_cardLabel->setText(
        card ? QStringLiteral("Card %1 of %2").arg(QLocale().toString(current + 1), QLocale().toString(cards))
             : QStringLiteral("No cards"));
    m_cardCall->setText(card ? card->call : QString());
    m_previous->setEnabled(card && current > 0);
    // Next needs a card after the current one: with 3 cards it is disabled at current 2.
    m_next->setEnabled(card && current + 1 < cards);
    if (!card)
        return;
    // The table shows the card's first QSO, unless a QSO of the card is the
    // current row already.
    const qsizetype currentRecord = m_session.model().recordAt(m_table->currentIndex().row());
    if (m_session.cardOfRecord(currentRecord) == current)
        return;
    const int row = m_session.model().rowOf(card->records.constFirst());
    // The card's first QSO may not be among the rows shown; then the table is left where it is.
    if (row < 0)
        return;
    // Set so the currentRowChanged caused by setCurrentIndex does not call setCurrentCard back.
    m_following = true;
    m_table->selectionModel()->setCurrentIndex(m_session.model().index(row, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(m_session.model().index(row, 0));
    m_following = false;
}
