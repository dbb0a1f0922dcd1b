/*
 * Runs one Work on a thread the job owns and keeps its Outcome. cancel() sets an atomic flag and
 * calls the hook the work registered, under a mutex that setCancelHook shares.
 */
#include "ui/log/CardsJob.h"

#include <QEventLoop>
#include <QThread>

CardsJob::CardsJob(Work work, QObject *parent)
    : QObject(parent)
    , m_work(std::move(work))
{
}

CardsJob::~CardsJob()
{
    // Cancel comes before waiting, so the destructor does not block for the whole run.
    if (m_thread) {
        cancel();
        m_thread->wait();
        delete m_thread;
    }
}

void CardsJob::start()
{
    if (m_thread)
        return;
    m_thread = QThread::create([this] { m_outcome = m_work(*this); });
    // finished() is emitted by the thread's own signal, in this object's thread.
    connect(m_thread, &QThread::finished, this, &CardsJob::finished, Qt::QueuedConnection);
    m_thread->start();
}

bool CardsJob::isRunning() const
{
    return m_thread && !m_thread->isFinished();
}

void CardsJob::waitWithEvents()
{
    if (!m_thread)
        return;
    QEventLoop loop;
    connect(this, &CardsJob::finished, &loop, &QEventLoop::quit);
    // The loop is entered only while the thread still runs, so it does not wait for a finished()
    // that has already been delivered.
    if (!m_thread->isFinished())
        loop.exec();
    m_thread->wait();
}

void CardsJob::cancel()
{
    m_cancelled.store(true);
    const std::lock_guard lock(m_hookMutex);
    if (m_cancelHook)
        m_cancelHook();
}

void CardsJob::setCancelHook(std::function<void()> hook)
{
    const std::lock_guard lock(m_hookMutex);
    m_cancelHook = std::move(hook);
    // A hook set after cancel() runs at once, so a cancel that comes before the work registers its
    // hook is not lost.
    if (m_cancelHook && m_cancelled.load())
        m_cancelHook();
}
