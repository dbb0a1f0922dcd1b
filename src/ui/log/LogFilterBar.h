#pragma once

#include "core/log/QsoFilter.h"

#include <QWidget>

class DateFilterEdit;
class LogIndex;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The filter above the log's table: pending only, requested only, band, mode,
// a call search and a date range. Every change is announced at once; the
// call search after a short pause in typing.
class LogFilterBar : public QWidget
{
    Q_OBJECT
public:
    explicit LogFilterBar(QWidget *parent = nullptr);

    // Offers the bands and modes that the log holds (keeping those chosen);
    // the date calendars open at its dates.
    void setChoices(const LogIndex &index);
    QsoFilter filter() const;

    // The filter that the call search text stands for: a text without * or ?
    // finds the calls that contain it.
    static QString callPattern(const QString &search);

signals:
    void filterChanged();

private:
    QCheckBox *m_pending = nullptr;
    QCheckBox *m_requested = nullptr;
    QComboBox *m_band = nullptr;
    QComboBox *m_mode = nullptr;
    QComboBox *m_route = nullptr;
    QLineEdit *m_call = nullptr;
    DateFilterEdit *m_from = nullptr;
    DateFilterEdit *m_to = nullptr;
};
