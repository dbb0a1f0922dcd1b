#pragma once

#include "core/Result.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <mutex>

class QThread;

// Cards being made on a worker thread, so that the window keeps painting and
// answers Cancel meanwhile. The work reports progress through the job; a
// cancel reaches it through the hook it registers.
class CardsJob : public QObject
{
    Q_OBJECT
public:
    struct Outcome
    {
        Result result = Result::success();
        bool cancelled = false;
        qsizetype cardsDone = 0; // cards that reached their place, from the first on
    };
    using Work = std::function<Outcome(CardsJob &job)>;

    explicit CardsJob(Work work, QObject *parent = nullptr);
    ~CardsJob() override;

    // Starts the work on its own thread; finished() follows when it is done.
    void start();
    // Runs until finished, keeping the event loop turning.
    void waitWithEvents();
    bool isRunning() const;
    const Outcome &outcome() const { return m_outcome; }

    // Asks the work to stop after the card in hand. Any thread.
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

    // For the work, on its thread.
    void reportProgress(qsizetype done, qsizetype total) { emit progress(done, total); }
    // hook runs on cancel() (at once when cancelled already); empty to remove.
    void setCancelHook(std::function<void()> hook);

signals:
    void progress(qsizetype done, qsizetype total);
    void finished();

private:
    Work m_work;
    Outcome m_outcome;
    QThread *m_thread = nullptr;
    std::atomic<bool> m_cancelled = false;
    std::mutex m_hookMutex;
    std::function<void()> m_cancelHook;
};
