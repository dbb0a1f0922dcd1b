#include "core/log/CardParameters.h"

#include "core/CardDesign.h"
#include "core/NumberText.h"
#include "core/log/CardGrouping.h"

#include <algorithm>

CardParameters CardParameters::ofDesign(const CardDesign &design, const QString &qslText)
{
    // A QSO table asks for its rows, texts for the highest row they name.
    qsizetype perCard = designRowsPerCard(design.textObjects, design.macroName);
    for (const QsoTableObject &table : design.objects.qsoTables)
        perCard = std::max<qsizetype>(perCard, table.bounded().rows);
    return {perCard, qslText.trimmed().isEmpty() ? 1 : leadingNumber(qslText)};
}
