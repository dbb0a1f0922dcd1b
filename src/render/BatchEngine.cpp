#include "render/BatchEngine.h"

#include "render/CardComposer.h"

#include <QThread>
#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// One card between its worker and the writing thread.
struct Slot
{
    bool ready = false;
    Result result = Result::success();
    PreparedCard prepared;
};

// How often a waiting run looks at the cancel flag, which a signal handler
// may set without waking it.
constexpr std::chrono::milliseconds kCancelPoll(50);

} // namespace

BatchEngine::BatchEngine(int jobs, int cardsInFlight)
    : m_jobs(jobs > 0 ? jobs : std::max(1, QThread::idealThreadCount()))
    , m_cardsInFlight(cardsInFlight > 0 ? cardsInFlight : 2 * m_jobs)
{
}

BatchOutcome BatchEngine::run(qsizetype count, const CardSource &source, CardSink &sink)
{
    BatchOutcome outcome;
    outcome.written.fill(false, std::max<qsizetype>(0, count));

    std::mutex mutex;
    std::condition_variable cardReady;
    // One slot per card in flight, reused round: card i uses slot i modulo
    // the number in flight, which no other card in flight shares.
    std::vector<Slot> pending(static_cast<size_t>(std::min<qsizetype>(outcome.written.size(), m_cardsInFlight)));
    const auto slotOf = [&pending](qsizetype index) -> Slot & {
        return pending[static_cast<size_t>(index) % pending.size()];
    };

    // Set at the first failure: nothing more is started or written.
    std::atomic<bool> failed = false;
    const auto stopping = [&] { return failed.load() || isCancelled(); };

    // Each worker draws card after card into the same picture.
    CardComposer composer;
    QThreadPool pool;
    pool.setMaxThreadCount(m_jobs);
    const auto compose = [&](qsizetype index) {
        PreparedCard prepared;
        Result result = Result::success();
        if (!stopping()) {
            // Handed over unshared, so that the sink may take it or set its
            // resolution without a copy.
            const CardSnapshot snapshot = source(index);
            ComposedCard card = composer.compose(snapshot);
            result = sink.prepare(index, card, prepared);
            composer.recycle(std::move(card.picture));
        }
        const std::lock_guard lock(mutex);
        Slot &slot = slotOf(index);
        slot.result = result;
        slot.prepared = std::move(prepared);
        slot.ready = true;
        cardReady.notify_all();
    };

    qsizetype started = 0;
    for (qsizetype next = 0; next < count; ++next) {
        // Keep the workers busy, but never more than the fixed number of
        // cards in flight.
        while (started < count && started - next < m_cardsInFlight && !stopping())
            pool.start([compose, index = started++] { compose(index); });
        if (next >= started)
            break; // cancelled before this card started

        Slot slot;
        {
            std::unique_lock lock(mutex);
            Slot &waited = slotOf(next);
            while (!waited.ready && !isCancelled())
                cardReady.wait_for(lock, kCancelPoll);
            if (!waited.ready)
                break;
            slot = std::move(waited);
            waited = Slot();
        }
        if (isCancelled())
            break;
        if (slot.result)
            slot.result = sink.write(next, slot.prepared);
        if (!slot.result) {
            outcome.result = slot.result;
            failed.store(true);
            break;
        }
        outcome.written[next] = true;
        if (m_progress)
            m_progress(next + 1, count);
    }
    // The workers still running read the source and the sink: wait for them.
    pool.waitForDone();
    outcome.cancelled = outcome.result && isCancelled();
    return outcome;
}
