#include "core/log/CardParameters.h"

#include "core/CardDesign.h"
#include "core/NumberText.h"
#include "core/log/CardGrouping.h"

CardParameters CardParameters::ofDesign(const CardDesign &design, const QString &qslText)
{
    return {designRowsPerCard(design.textObjects, design.macroName),
            qslText.trimmed().isEmpty() ? 1 : leadingNumber(qslText)};
}
