#pragma once

#include "BatchOptions.h"
#include "core/CardSize.h"
#include "core/CardSnapshot.h"
#include "core/Result.h"
#include "core/log/AdifLog.h"
#include "core/log/QslCard.h"

#include <QList>
#include <QStringList>

#include <cstdio>

struct CardDesign;
struct CardGrouping;

// One run of dornvale-batch: reads the design and the log, chooses the QSOs
// and groups them into cards, then lists the cards or writes them, and marks
// the written ones as sent when asked. Messages go to errors, the list to out.
class BatchRun
{
public:
    enum ExitCode { kSuccess = 0, kFailure = 1, kUsage = 2 };

    BatchRun(const BatchOptions &options, std::FILE *out, std::FILE *errors);

    ExitCode exec();

private:
    Result readDesign(CardDesign &design, QString &qslText) const;
    Result readLog(AdifLog &log) const;
    ExitCode writeCards(const CardSnapshot &design, const CardSize &printSize, const AdifLog &log,
                        const CardGrouping &grouping, const QStringList &names) const;
    ExitCode writePdf(const CardSnapshot &design, const CardSize &printSize, const AdifLog &log,
                      const CardGrouping &grouping) const;
    // The PDF file that --format pdf writes.
    QString pdfPath() const;
    // Every path the run would write: the folder and its cards, or the PDF.
    QStringList plannedOutputs(const QStringList &names) const;
    // Marks the QSOs of the cards written as sent; says how it went.
    bool markWritten(const AdifLog &log, const QList<QslCard> &writtenCards) const;
    ExitCode fail(const QString &message) const;
    void say(const QString &message) const;

    BatchOptions m_options;
    std::FILE *m_out;
    std::FILE *m_errors;
    bool m_logLocked = false; // this run holds the log's lock until it ends
};
