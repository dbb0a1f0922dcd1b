#include "core/log/QslCard.h"

#include "core/NumberText.h"

CardSnapshot mergedCard(const CardSnapshot &design, const QslCard &card, const AdifLog &log)
{
    CardSnapshot merged = design;
    merged.qslText = numberText(card.number);
    merged.qsoRows.clear();
    merged.qsoRows.reserve(card.records.size());
    for (qsizetype index : card.records)
        merged.qsoRows.append(log.records.at(index));
    return merged;
}
