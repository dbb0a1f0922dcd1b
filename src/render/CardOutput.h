#pragma once

#include "core/Result.h"
#include "render/BatchEngine.h"
#include "render/CardsOutcome.h"
#include "render/CardsRequest.h"

#include <QStringList>

#include <atomic>
#include <functional>

class PageRenderer;
class QPagedPaintDevice;

// The one way cards leave the program, for dornvale-batch, Make Cards, Print
// and Save PDF alike: picture files made on every core by the batch engine,
// or pages drawn into a PDF or onto a printer. Each card is drawn from the
// design merged with its QSOs, so the same card gives the same bytes whoever
// asks. The output reports its progress, can be cancelled, and says which
// cards it finished: only their QSOs may be marked as sent.
class CardOutput
{
public:
    // Cards finished so far and the total; called on the running thread.
    using ProgressHandler = std::function<void(qsizetype done, qsizetype total)>;

    explicit CardOutput(CardsRequest request);
    CardOutput(const CardOutput &) = delete;
    CardOutput &operator=(const CardOutput &) = delete;

    const CardsRequest &request() const { return m_request; }
    qsizetype count() const { return m_request.cards.size(); }
    // The name of the file each card goes into, in card order: its picture,
    // or the PDF; empty names for a printer.
    const QStringList &fileNames() const { return m_fileNames; }
    // Every path the output would write: the folder and its pictures, or the PDF.
    QStringList outputPaths() const;
    // The folder or the file the cards go into; empty for a printer.
    QString destination() const;

    // Fails, saying so, when the card does not fit on the sheet of a page
    // output. Pictures always fit.
    Result checkFits() const;
    // What is settled before the first card, so that an output that cannot
    // start fails before the work: the fit, and the picture folder, made
    // when it is not there.
    Result prepare() const;
    // Gives device the sheet and orientation of the page output (a printer
    // before its dialog shows them); false when refused or not pages.
    bool preparePage(QPagedPaintDevice &device) const;

    void setProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }
    // Makes the cards; returns when all are done, at the first failure, or
    // soon after cancel().
    CardsOutcome run();
    // Stops after the card in hand. Safe from any thread and from a signal
    // handler; a cancelled output stays cancelled.
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

private:
    const PageOutput *pages() const { return std::get_if<PageOutput>(&m_request.output); }
    PageRenderer pageRenderer(const PageOutput &pages) const;
    void writePictures(const PictureFolder &folder, CardsOutcome &outcome);
    void drawPages(const PageOutput &pages, CardsOutcome &outcome);

    CardsRequest m_request;
    QStringList m_fileNames;
    BatchEngine m_engine;
    ProgressHandler m_progress;
    std::atomic<bool> m_cancelled = false;
};
