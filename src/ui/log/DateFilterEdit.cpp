/*
 * Keeps a date limit behind a line edit. onTextChanged updates m_date as soon as the text parses,
 * and showTaken rewrites the text from m_date when editing finishes, on Escape or after setDate.
 * take() is the only place m_date changes, and it emits dateChanged only on a real change. The
 * calendar popup is created on first use and passes the day picked to setDate.
 */
#include "ui/log/DateFilterEdit.h"

#include "core/log/QsoDateTime.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

QString shownText(QDate date)
{
    // An invalid date, which means no limit, shows as an empty field, so the placeholder appears.
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

// A calendar page in the text's colour, for the button that opens the calendar.
QIcon calendarIcon(const QColor &ink)
{
    QPixmap page(16, 16);
    page.fill(Qt::transparent);
    QPainter painter(&page);
    painter.setPen(ink);
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(1, 2, 14, 3, ink);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column)
            painter.fillRect(4 + 3 * column, 7 + 3 * row, 2, 2, ink);
    }
    return QIcon(page);
}

} // namespace

DateFilterEdit::DateFilterEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setPlaceholderText(tr("Any"));
    setClearButtonEnabled(true);
    setToolTip(tr("A date such as 2021-02-01 or 20210201; empty for any date"));
    QAction *calendar = addAction(calendarIcon(palette().color(QPalette::Text)), QLineEdit::TrailingPosition);
    calendar->setObjectName(QStringLiteral("ShowCalendar"));
    calendar->setToolTip(tr("Choose from a calendar (Alt+Down)"));
    connect(calendar, &QAction::triggered, this, &DateFilterEdit::showCalendar);
    connect(this, &QLineEdit::textChanged, this, &DateFilterEdit::onTextChanged);
    connect(this, &QLineEdit::editingFinished, this, &DateFilterEdit::showTaken);
}

void DateFilterEdit::setDate(QDate date)
{
    take(date);
    showTaken();
}

QDate DateFilterEdit::parse(const QString &text)
{
    QString digits = text.trimmed();
    // Dashes are removed only at the ISO positions, so 2021-02-01 becomes 20210201 and goes
    // through the same adifDate parse as a bare date.
    if (digits.size() == 10 && digits.at(4) == u'-' && digits.at(7) == u'-')
        digits.remove(7, 1).remove(4, 1);
    return adifDate(digits);
}

void DateFilterEdit::showCalendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        const auto pick = [this](QDate day) {
            m_calendar->hide();
            setDate(day);
        };
        connect(m_calendar, &QCalendarWidget::clicked, this, pick);
        connect(m_calendar, &QCalendarWidget::activated, this, pick);
    }
    // The calendar opens on the taken date, else on the start day the owner set, else on today.
    const QDate shown = m_date.isValid() ? m_date : m_calendarStart.isValid() ? m_calendarStart : QDate::currentDate();
    m_calendar->setSelectedDate(shown);

    // Below the field, or above it where the screen ends, as a combo box opens.
    const QSize size = m_calendar->sizeHint();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + size.height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        // The popup is clamped so its right edge stays on the screen; if it is wider than the
        // screen, the left edge wins.
        at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - size.width())));
    }
    m_calendar->setGeometry(QRect(at, size));
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateFilterEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        showCalendar();
        return;
    }
    // Escape only puts back text that differs from the taken date; otherwise the key goes to the
    // base class.
    if (event->key() == Qt::Key_Escape && text() != shownText(m_date)) {
        showTaken();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateFilterEdit::take(QDate date)
{
    // Equal dates return early, so retyping the same day, or showTaken's own setText, emits
    // nothing.
    if (date == m_date)
        return;
    m_date = date;
    emit dateChanged(date);
}

void DateFilterEdit::onTextChanged(const QString &text)
{
    const QString typed = text.trimmed();
    // Typing the placeholder word itself, in any case, clears the limit; a text that does not
    // parse keeps the previous date.
    if (typed.isEmpty() || typed.compare(placeholderText(), Qt::CaseInsensitive) == 0)
        take(QDate());
    else if (const QDate date = parse(typed); date.isValid())
        take(date);
}

void DateFilterEdit::showTaken()
{
    const QString shown = shownText(m_date);
    if (text() != shown)
        setText(shown);
}
