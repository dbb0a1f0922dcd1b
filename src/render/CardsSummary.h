#pragma once

#include "core/log/QslCard.h"
#include "render/CardsOutcome.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// What an output of cards did, in words: the lines dornvale-batch says, and
// the summary the window shows after Make Cards.
class CardsSummary
{
    Q_DECLARE_TR_FUNCTIONS(CardsSummary)

public:
    // dornvale-batch's lines: why it stopped, if it failed, and what was
    // written where, with the next QSL number. A PDF holds every card or
    // none, so one that was not written says only why.
    static QStringList forCommandLine(const CardsOutcome &outcome);
    // The window's summary of the cards made, where, and the QSL number now;
    // empty when no card was made.
    static QString forWindow(const CardsOutcome &outcome);

    // " (number 5)" or " (numbers 5–8)"; empty for no cards.
    static QString numberRange(const QList<QslCard> &cards);
};
