#pragma once

#include "core/log/AdifLog.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>

class QWidget;

// Offers, after cards are made, to mark their QSOs as sent in the log, and
// marks them. The question says how many of them are marked already; those
// keep their date and route unless the user asks to mark them again.
class MarkAsSent
{
    Q_DECLARE_TR_FUNCTIONS(MarkAsSent)

public:
    // records: the QSOs of the cards made (CardsOutcome::markableRecords()).
    // The log as it reads after the marking, or nullptr when nothing was
    // marked (the user said no, or the marking failed and said why).
    static std::shared_ptr<AdifLog> offer(QWidget *parent, const AdifLog &log, const QList<qsizetype> &records,
                                          const QString &via);
};
