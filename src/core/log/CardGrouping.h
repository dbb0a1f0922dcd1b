#pragma once

#include "core/TextObjectClass.h"
#include "core/log/AdifLog.h"
#include "core/log/QslCard.h"

#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <array>

// Chosen QSOs grouped into cards. QSOs go together when they have the same
// own station (STATION_CALLSIGN, else OPERATOR, else none) and the same CALL,
// without regard to letter case. Within a group they are ordered by QSO_DATE,
// then TIME_ON (then file order), and every run of up to perCard QSOs makes
// one card. The cards of a group follow each other; groups come in the order
// of their first QSO. Cards are numbered on from the first number.
struct CardGrouping
{
    // Every field that grouping reads.
    static constexpr std::array<QLatin1StringView, 5> kFieldsRead{
        QLatin1StringView("STATION_CALLSIGN"), QLatin1StringView("OPERATOR"), QLatin1StringView("CALL"),
        QLatin1StringView("QSO_DATE"), QLatin1StringView("TIME_ON")};

    QList<QslCard> cards;
    qint64 nextNumber = 0; // the first QSL number that no card took

    // chosen: record indexes into log (as QsoFilter::chosen gives them);
    // perCard is taken as at least 1.
    static CardGrouping group(const AdifLog &log, const QList<qsizetype> &chosen, qsizetype perCard,
                              qint64 firstNumber);
};

// The QSOs per card a design asks for: the highest QSO row its texts name
// ($$CALL.3 names row 3, $$CALL row 1), and at least 1.
qsizetype designRowsPerCard(const QList<TextObjectClass> &textObjects, const QStringList &macroName);
