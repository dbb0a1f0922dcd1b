#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// One end of a date range to filter by. The date is typed as 2021-02-01 or
// 20210201, or picked from a calendar (the button in the field, Alt+Down or
// F4); an empty field, shown as "Any", sets no limit, and its clear button
// takes the limit away. A text is taken as soon as it is a date; when editing
// finishes (or on Escape) the field shows the date taken again, tidied, so
// that a text that is no date does not linger looking as if it filtered.
class DateFilterEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateFilterEdit(QWidget *parent = nullptr);

    // The date taken; invalid for no limit.
    QDate date() const { return m_date; }
    void setDate(QDate date);

    // The day the calendar shows while no date is taken (by default today).
    void setCalendarStart(QDate day) { m_calendarStart = day; }
    void showCalendar();

    // The date that a typed text stands for: yyyy-MM-dd or yyyyMMdd, with
    // blanks around; invalid for any other text.
    static QDate parse(const QString &text);

signals:
    void dateChanged(QDate date);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void take(QDate date);
    void onTextChanged(const QString &text);
    void showTaken();

    QDate m_date;
    QDate m_calendarStart;
    QCalendarWidget *m_calendar = nullptr;
};
