#pragma once

#include "core/log/AdifLog.h"

#include <QList>
#include <QString>

// A card of a log as the canvas previews it over the design: the QSOs it
// holds as rows, and its QSL number.
struct CardPreview
{
    QList<QsoRecord> rows;
    QString qslText;
};
