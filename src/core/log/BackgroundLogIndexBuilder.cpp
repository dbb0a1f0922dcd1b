#include "core/log/BackgroundLogIndexBuilder.h"

#include <utility>

BackgroundLogIndexBuilder::BackgroundLogIndexBuilder()
    : m_thread([this] { indexBatches(); })
{
    m_batch.reserve(kBatchSize);
}

BackgroundLogIndexBuilder::~BackgroundLogIndexBuilder()
{
    finish();
}

void BackgroundLogIndexBuilder::add(const QsoRecord &record)
{
    m_batch.push_back(m_values.read(record));
    if (m_batch.size() >= kBatchSize)
        handOver();
}

LogIndex BackgroundLogIndexBuilder::take()
{
    finish();
    return m_builder.take();
}

void BackgroundLogIndexBuilder::handOver()
{
    if (m_batch.empty())
        return;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting.size() < kMaxWaiting; });
        m_waiting.push_back(std::exchange(m_batch, Batch()));
    }
    m_changed.notify_all();
    m_batch.reserve(kBatchSize);
}

void BackgroundLogIndexBuilder::finish()
{
    if (!m_thread.joinable())
        return;
    handOver();
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void BackgroundLogIndexBuilder::indexBatches()
{
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_waiting.empty() || m_done; });
            if (m_waiting.empty())
                return; // done, and every batch indexed
            batch = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        m_changed.notify_all();
        for (const QsoIndexValues &values : batch)
            m_builder.add(values);
    }
}
