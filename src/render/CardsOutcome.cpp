#include "render/CardsOutcome.h"

QList<qsizetype> CardsOutcome::markableRecords() const
{
    QList<qsizetype> records;
    for (const QslCard &card : finished())
        records += card.records;
    return records;
}

qint64 CardsOutcome::nextNumber() const
{
    if (finishedCount > 0)
        return cards.at(finishedCount - 1).number + 1;
    return cards.isEmpty() ? 0 : cards.first().number;
}
