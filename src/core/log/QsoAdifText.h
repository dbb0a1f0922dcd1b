#pragma once

#include "core/log/AdifLog.h"

#include <QList>
#include <QString>

// The QSOs as ADIF records, for another station's logger to take in: per
// QSO CALL, QSO_DATE, TIME_ON, BAND, MODE, SUBMODE, RST_SENT and <EOR>, each
// field with its length in UTF-8 bytes, fields the QSO has no value for
// left out. Records follow one another on one line, without a header.
QString qsoAdifText(const QList<QsoRecord> &qsos);
