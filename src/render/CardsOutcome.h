#pragma once

#include "core/Result.h"
#include "core/log/QslCard.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// What a CardOutput made: which of the cards reached their place, and why it
// stopped early.
struct CardsOutcome
{
    Result result = Result::success(); // the first failure, naming the file
    bool cancelled = false;
    QList<QslCard> cards; // every card asked for, in order
    qsizetype finishedCount = 0; // the cards finished, from the first on
    // One file that appears only when complete (a PDF): it holds all cards
    // or none.
    bool wholeFile = false;
    QString destination; // the folder or the file; empty for a printer

    bool isComplete() const { return result && !cancelled && finishedCount == cards.size(); }
    QList<QslCard> finished() const { return cards.first(finishedCount); }
    // The QSOs that may be marked as sent: those of the cards finished, and
    // no others.
    QList<qsizetype> markableRecords() const;
    // The QSL number after the last card finished; the first card's number
    // when none was.
    qint64 nextNumber() const;
};
