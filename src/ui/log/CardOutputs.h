#pragma once

#include "core/CardSize.h"
#include "core/CardSnapshot.h"
#include "core/log/AdifLog.h"
#include "core/log/QslCard.h"
#include "render/PageSetup.h"
#include "render/PictureExport.h"
#include "ui/log/CardsJob.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

// What the cards of a log are made from: the design as it stood when asked,
// the log, and the cards in order. Every value is shared, not copied.
struct CardsSource
{
    CardSnapshot design;
    std::shared_ptr<const AdifLog> log;
    QList<QslCard> cards;
};

// The work of making cards, for a CardsJob. Each card is drawn from the
// design merged with its QSOs, exactly as dornvale-batch draws it.
namespace CardOutputs {

// Picture files into folder under names (one per card), carrying the
// resolution they print at in printSize, through the batch engine on jobs
// threads (0: one per core).
CardsJob::Work pictures(CardsSource source, QString folder, ExportFormat format, QStringList names, CardSize printSize,
                        int jobs = 0);

// One PDF at path, the cards laid out by setup at cardSize. Written
// atomically: a cancel or failure leaves no file.
CardsJob::Work pdf(CardsSource source, QString path, PageSetup setup, CardSize cardSize, QString title);

// To printer (prepared for the sheet and chosen by the user), laid out by setup.
CardsJob::Work printer(CardsSource source, QPrinter *printer, PageSetup setup, CardSize cardSize);

} // namespace CardOutputs
