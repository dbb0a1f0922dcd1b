#pragma once

#include "core/CardSnapshot.h"
#include "core/Result.h"
#include "render/CardSink.h"

#include <QList>
#include <QtGlobal>

#include <atomic>
#include <functional>

// What a batch did: which cards went to the sink, and why it stopped early.
struct BatchOutcome
{
    Result result = Result::success(); // the first failure, naming the file
    bool cancelled = false;
    QList<bool> written; // one entry per card, in card order

    qsizetype writtenCount() const { return written.count(true); }
};

// Composes many cards at full size on every core and hands them to a sink in
// card order. Each card is composed exactly as the window's export composes
// it (composeFinalImage), so the same card gives the same bytes either way,
// and every run gives the same bytes. Only a fixed number of cards is in
// flight at any time, so memory stays bounded whatever the number of cards.
class BatchEngine
{
public:
    // The card at index, as it is drawn. Called on worker threads, for
    // several cards at once: it may only read shared data.
    using CardSource = std::function<CardSnapshot(qsizetype index)>;
    // Cards written so far and the total; called on the running thread after
    // each card.
    using ProgressHandler = std::function<void(qsizetype done, qsizetype total)>;

    // jobs: worker threads, 0 for one per core. cardsInFlight: composed cards
    // held at most at once, 0 for twice the jobs.
    explicit BatchEngine(int jobs = 0, int cardsInFlight = 0);

    int jobs() const { return m_jobs; }
    int cardsInFlight() const { return m_cardsInFlight; }

    void setProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }

    // Makes count cards and writes them to sink; returns when all are
    // written, at the first failure, or soon after cancel().
    BatchOutcome run(qsizetype count, const CardSource &source, CardSink &sink);

    // Stops a running batch after the card being written; no further card is
    // started or written. Safe from any thread and from a signal handler. A
    // cancelled engine stays cancelled.
    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }

private:
    int m_jobs;
    int m_cardsInFlight;
    ProgressHandler m_progress;
    std::atomic<bool> m_cancelled = false;
};
