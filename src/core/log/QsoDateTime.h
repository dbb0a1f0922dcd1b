#pragma once

#include "core/log/AdifLog.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

// The date and time of a QSO as ADIF writes them: QSO_DATE as YYYYMMDD and
// TIME_ON as HHMM or HHMMSS, in UTC.

// A date written as ADIF writes it, YYYYMMDD; invalid for any other text.
QDate adifDate(QStringView text);

// QSO_DATE as a date; invalid when the field is missing or malformed.
QDate qsoDate(const QsoRecord &record);

// TIME_ON as a time; invalid when the field is missing or malformed.
QTime qsoTimeOn(const QsoRecord &record);

// A key that orders QSOs by QSO_DATE, then TIME_ON, as written in the log:
// "20261212182000". Missing values sort first.
QString qsoSortKey(const QsoRecord &record);
