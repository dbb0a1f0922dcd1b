#pragma once

#include "BatchOptions.h"
#include "core/Result.h"
#include "core/log/AdifLog.h"
#include "core/log/QslCard.h"
#include "core/sending/SendingPlan.h"
#include "render/CardsRequest.h"

#include <QList>
#include <QString>

#include <cstdio>
#include <memory>

class CardOutput;
struct CardDesign;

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
    // The cards of the design and the log, to the folder or the PDF asked for.
    CardsRequest request(const CardDesign &design, const QString &qslText, std::shared_ptr<const AdifLog> log,
                         QList<QslCard> cards) const;
    // --list: one line per card on out.
    ExitCode list(const CardOutput &output) const;
    // Makes the cards, says what was written, and marks it when asked.
    ExitCode write(CardOutput &output, const AdifLog &log, const SendingPlan &plan) const;
    // The cards as they are sent: their routes, the ones of --via, in the
    // order asked for; says what a person should know about them.
    SendingPlan planSending(const AdifLog &log, QList<QslCard> cards) const;
    // The count per bureau key, said when sorted for the bureau and written
    // to --summary-csv; false when the file could not be written.
    bool reportBundles(const SendingPlan &plan) const;
    // --addresses: the address of every card written, in card order, beside
    // the cards; lists the cards whose address is not known.
    bool writeAddresses(const AdifLog &log, const QList<QslCard> &cards, const QString &cardsDestination) const;
    // The PDF of the addresses: "addresses.pdf" in the picture folder, or
    // "NAME-addresses.pdf" beside the PDF NAME.pdf.
    QString addressesPath(const QString &cardsDestination) const;
    // --calibration: the calibration sheet of the label sheet into the PDF file.
    ExitCode writeCalibration() const;
    // The PDF file that --format pdf writes.
    QString pdfPath() const;
    // Marks the QSOs (records) of the cards written as sent; says how it went.
    bool markWritten(const AdifLog &log, const QList<qsizetype> &records) const;
    ExitCode fail(const QString &message) const;
    void say(const QString &message) const;

    BatchOptions m_options;
    std::FILE *m_out;
    std::FILE *m_errors;
    bool m_logLocked = false; // this run holds the log's lock until it ends
};
