/*
 * Builds the filter controls above the log table and turns their state into a QsoFilter when
 * asked. Each control emits filterChanged when it changes, except the call box. Its edits restart
 * a single-shot timer, so the signal comes after a pause in typing, or at once on Return. The band
 * and mode choices are refilled from a LogIndex. The first item of every choice carries an empty
 * value, which means no restriction.
 */
#include "ui/log/LogFilterBar.h"

#include "ui/log/DateFilterEdit.h"
#include "core/log/LogIndex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Each keystroke restarts the timer, so filterChanged waits until typing pauses this long.
constexpr int kTypingPauseMs = 150;

DateFilterEdit *makeDateEdit(const QString &name)
{
    auto *edit = new DateFilterEdit;
    edit->setObjectName(name);
    return edit;
}

QComboBox *makeChoice(const QString &name, const QString &all)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    // The "All" item's empty data is what filter() reads as no restriction.
    box->addItem(all, QString());
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

// An item of a choice: the text shown and the value the filter compares.
struct Choice
{
    QString text;
    QString value;
};

// Refills the box after its first item ("All ..."), keeping the item chosen.
void fillChoice(QComboBox *box, const QList<Choice> &choices)
{
    // Remembered by text, because the items shift; nothing is remembered while "All" is chosen.
    const QString chosen = box->currentIndex() > 0 ? box->currentText() : QString();
    // Blocks the box's signals while items are removed and added, so the refill emits no
    // currentIndexChanged.
    const QSignalBlocker blocker(box);
    while (box->count() > 1)
        box->removeItem(1);
    for (const Choice &choice : choices)
        box->addItem(choice.text, choice.value);
    const int again = chosen.isEmpty() ? -1 : box->findText(chosen);
    // If "20m" was chosen and the new log has it, it is chosen again; if not, the box goes back to
    // "All".
    box->setCurrentIndex(again < 0 ? 0 : again);
}

QList<Choice> bandItems(const QStringList &bands)
{
    QList<Choice> items;
    for (const QString &band : bands)
        items.append({band, band});
    return items;
}

// Each mode, followed by its submodes as "SSB › USB".
QList<Choice> modeItems(const QList<ModeChoice> &modes)
{
    QList<Choice> items;
    for (const ModeChoice &choice : modes) {
        // A submode's item filters by the submode alone: the text is "SSB › USB" but the value is
        // "USB".
        items.append({choice.mode, choice.mode});
        for (const QString &submode : choice.submodes)
            items.append({LogFilterBar::tr("%1 › %2").arg(choice.mode, submode), submode});
    }
    return items;
}

} // namespace

LogFilterBar::LogFilterBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LogFilterBar"));
    m_pending = new QCheckBox(QStringLiteral("Pending only"));
    m_pending->setObjectName(QStringLiteral("LogFilterPending"));
    m_pending->setToolTip(QStringLiteral("QSOs whose card has not been sent"));
    m_requested = new QCheckBox(QStringLiteral("Requested only"));
    m_requested->setObjectName(QStringLiteral("LogFilterRequested"));
    m_requested->setToolTip(QStringLiteral("QSOs whose station asked for a card"));
    m_band = makeChoice(QStringLiteral("LogFilterBand"), QStringLiteral("All bands"));
    m_mode = makeChoice(QStringLiteral("LogFilterMode"), QStringLiteral("All modes"));
    m_mode->setToolTip(tr("A mode finds its submodes too (SSB finds USB and LSB); a submode finds only itself"));
    m_route = makeChoice(QStringLiteral("LogFilterRoute"), tr("All routes"));
    // The values are single letters, compared with the QSO's QSL_SENT_VIA.
    m_route->addItem(tr("Bureau"), QStringLiteral("B"));
    m_route->addItem(tr("Direct"), QStringLiteral("D"));
    m_route->addItem(tr("Electronic"), QStringLiteral("E"));
    m_route->addItem(tr("Manager"), QStringLiteral("M"));
    // As narrow as the band choice: the panel keeps its width.
    m_route->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_route->setMinimumContentsLength(6);
    m_route->setToolTip(tr("QSL_SENT_VIA of the QSO; QSOs that name no route go by the bureau"));
    m_call = new QLineEdit;
    m_call->setObjectName(QStringLiteral("LogFilterCall"));
    m_call->setPlaceholderText(QStringLiteral("Search call (* and ? allowed)"));
    m_call->setClearButtonEnabled(true);
    m_from = makeDateEdit(QStringLiteral("LogFilterFrom"));
    m_to = makeDateEdit(QStringLiteral("LogFilterTo"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_call, 0, 0, 1, 3);
    grid->addWidget(m_pending, 1, 0);
    grid->addWidget(m_requested, 1, 1);
    grid->addWidget(m_band, 2, 0);
    grid->addWidget(m_mode, 2, 1);
    grid->addWidget(m_route, 3, 0);
    auto *dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("From")));
    dates->addWidget(m_from, 1);
    dates->addWidget(new QLabel(QStringLiteral("to")));
    dates->addWidget(m_to, 1);
    grid->addLayout(dates, 4, 0, 1, 3);

    auto *typing = new QTimer(this);
    typing->setSingleShot(true);
    typing->setInterval(kTypingPauseMs);
    // qOverload<> picks start() without arguments, so the interval set above is used.
    connect(m_call, &QLineEdit::textChanged, typing, qOverload<>(&QTimer::start));
    connect(typing, &QTimer::timeout, this, &LogFilterBar::filterChanged);
    // Return stops the pending timer, so filterChanged is not emitted a second time when it runs
    // out.
    connect(m_call, &QLineEdit::returnPressed, this, [this, typing] {
        typing->stop();
        emit filterChanged();
    });
    connect(m_pending, &QCheckBox::toggled, this, &LogFilterBar::filterChanged);
    connect(m_requested, &QCheckBox::toggled, this, &LogFilterBar::filterChanged);
    // currentIndexChanged fires only for a choice by the user here, since fillChoice blocks the
    // signals while it refills.
    connect(m_band, &QComboBox::currentIndexChanged, this, &LogFilterBar::filterChanged);
    connect(m_mode, &QComboBox::currentIndexChanged, this, &LogFilterBar::filterChanged);
    connect(m_route, &QComboBox::currentIndexChanged, this, &LogFilterBar::filterChanged);
    connect(m_from, &DateFilterEdit::dateChanged, this, &LogFilterBar::filterChanged);
    connect(m_to, &DateFilterEdit::dateChanged, this, &LogFilterBar::filterChanged);
}

void LogFilterBar::setChoices(const LogIndex &index)
{
    fillChoice(m_band, bandItems(index.bands()));
    fillChoice(m_mode, modeItems(index.modes()));
    // The calendars open at the log's first and last days.
    const auto [first, last] = index.dateRange();
    // The From calendar opens at the log's first date and the To calendar at its last.
    m_from->setCalendarStart(first);
    m_to->setCalendarStart(last);
}

QString LogFilterBar::callPattern(const QString &search)
{
    // "dl1" becomes "*dl1*"; "DL*" and "D?1" stay as they are; a blank text becomes empty, which
    // filters nothing.
    const QString text = search.trimmed();
    if (text.isEmpty() || text.contains(u'*') || text.contains(u'?'))
        return text;
    return u'*' + text + u'*';
}

QsoFilter LogFilterBar::filter() const
{
    QsoFilter filter;
    filter.pendingOnly = m_pending->isChecked();
    filter.requestedOnly = m_requested->isChecked();
    // The data of the "All" item is empty, so that choice sets no band, mode or route.
    filter.band = m_band->currentData().toString();
    filter.mode = m_mode->currentData().toString();
    filter.route = m_route->currentData().toString();
    filter.call = callPattern(m_call->text());
    filter.from = m_from->date();
    filter.to = m_to->date();
    return filter;
}
