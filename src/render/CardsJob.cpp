#include "render/CardsJob.h"

#include "render/CardOutput.h"

#include <QEventLoop>
#include <QThread>

CardsJob::CardsJob(CardOutput &output, QObject *parent)
    : QObject(parent)
    , m_output(output)
{
    m_output.setProgressHandler([this](qsizetype done, qsizetype total) { emit progress(done, total); });
}

CardsJob::~CardsJob()
{
    if (m_thread) {
        cancel();
        m_thread->wait();
        delete m_thread;
    }
    m_output.setProgressHandler({});
}

void CardsJob::start()
{
    if (m_thread)
        return;
    m_thread = QThread::create([this] { m_outcome = m_output.run(); });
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
    if (!m_thread->isFinished())
        loop.exec();
    m_thread->wait();
}

void CardsJob::cancel()
{
    m_output.cancel();
}
