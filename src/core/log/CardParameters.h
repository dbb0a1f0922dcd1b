#pragma once

#include <QString>
#include <QtGlobal>

struct CardDesign;

// How the chosen QSOs of a log become cards: how many QSOs share a card, and
// the QSL number of the first card (the others count on from it).
struct CardParameters
{
    qsizetype perCard = 1;
    qint64 firstNumber = 1;

    // What a design asks for: as many QSOs per card as the highest QSO row
    // its texts name or the most rows of its QSO tables, and the number that its QSL number field begins with,
    // 1 when the field is blank.
    static CardParameters ofDesign(const CardDesign &design, const QString &qslText);

    friend bool operator==(const CardParameters &, const CardParameters &) = default;
};
