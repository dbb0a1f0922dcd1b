#include "core/log/QslCard.h"

#include "core/NumberText.h"

CardSnapshot mergedCard(const CardSnapshot &design, const QslCard &card, const AdifLog &log)
{
    CardSnapshot merged = design;
    merged.qslText = numberText(card.number);
    merged.cardQsos.clear();
    merged.cardQsos.reserve(card.records.size());
    for (qsizetype index : card.records)
        merged.cardQsos.append(log.records.at(index));
    return merged;
}
