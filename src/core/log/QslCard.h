#pragma once

#include "core/CardSnapshot.h"
#include "core/log/AdifLog.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// One card to send: the QSOs with one station, made from one own station.
struct QslCard
{
    qint64 number = 0;
    QString ownStation; // STATION_CALLSIGN, else OPERATOR, else empty; upper case
    QString call; // the station worked, upper case: "EA8/DL1ABC"
    QList<qsizetype> records; // indexes into the log's records, row 1 first
    // How the card is sent, where a sending plan has said: B (bureau), D
    // (direct), E (electronic) or M (manager); and the bureau key it is
    // sorted under ("DL", "W4"). Empty where not known.
    QString route;
    QString bureauKey;
};

// The card as it is drawn: the design's snapshot with the card's QSL number
// and its QSOs as rows.
CardSnapshot mergedCard(const CardSnapshot &design, const QslCard &card, const AdifLog &log);
