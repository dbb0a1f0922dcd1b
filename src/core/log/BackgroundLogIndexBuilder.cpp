/*
 * Collects records' index fields on the adding thread into batches of kBatchSize and hands them to
 * a worker thread through a bounded queue guarded by m_mutex, with one condition variable that
 * both sides wait on and notify. The worker feeds each batch to m_builder in order, prefetching
 * ahead. finish() hands over the partial batch, sets m_done and joins, and take() returns the
 * index only after that. Each batch keeps the QByteArrays that its fields view, so those bytes
 * live until the worker has read them.
 */
#include "core/log/BackgroundLogIndexBuilder.h"

#include "core/Prefetch.h"

#include <algorithm>
#include <utility>

// The thread starts here; m_thread is declared last, so every member it uses is constructed before
// indexBatches runs.
BackgroundLogIndexBuilder::BackgroundLogIndexBuilder()
    : m_thread([this] { indexBatches(); })
{
    m_batch.fields.reserve(kBatchSize);
}

BackgroundLogIndexBuilder::~BackgroundLogIndexBuilder()
{
    finish();
}

void BackgroundLogIndexBuilder::add(const QsoRecord &record)
{
    add(m_fields.read(record), record.hasFields() ? record.textBytes() : QByteArray());
}

void BackgroundLogIndexBuilder::add(const AdifClosedRecord &closed)
{
    // Estimated once, at the first batch's last record: 2048 records in 1,000,000 bytes of
    // 100,000,000 gives 204,800, plus 1/16 is 217,600, capped at 100,000,000 / 32.
    if (m_firstBatch && m_batch.fields.size() + 1 == kBatchSize && closed.record.eorOffset > 0) {
        // As many records to come for the bytes left as there were for those read.
        const qint64 read = closed.record.eorOffset;
        const qint64 likely = static_cast<qint64>(kBatchSize) * closed.bytes.size() / read;
        m_batch.expected = std::min<qint64>(likely + likely / 16, closed.bytes.size() / kLeastRecordBytes);
    }
    add(m_fields.read(closed), closed.bytes);
}

void BackgroundLogIndexBuilder::add(const QsoIndexFields &fields, const QByteArray &bytes)
{
    m_batch.fields.push_back(fields);
    // A buffer is kept only when it differs from the last one kept, so consecutive records of one
    // buffer add no reference.
    if (m_batch.bytes.empty() || m_batch.bytes.back().constData() != bytes.constData())
        m_batch.bytes.push_back(bytes);
    if (m_batch.fields.size() >= kBatchSize)
        handOver();
}

LogIndex BackgroundLogIndexBuilder::take()
{
    finish();
    return m_builder.take();
}

void BackgroundLogIndexBuilder::handOver()
{
    if (m_batch.fields.empty())
        return;
    {
        std::unique_lock lock(m_mutex);
        // Blocks the adding thread while kMaxWaiting batches are queued.
        m_changed.wait(lock, [this] { return m_waiting.size() < kMaxWaiting; });
        m_waiting.push_back(std::exchange(m_batch, Batch()));
    }
    m_firstBatch = false;
    m_changed.notify_all();
    // std::exchange left m_batch empty, so its room for a full batch is made again.
    m_batch.fields.reserve(kBatchSize);
}

void BackgroundLogIndexBuilder::finish()
{
    // After the first finish() the thread is no longer joinable, so the destructor after take()
    // returns at once.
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
            // Returns only when the queue is empty and m_done is set, so every batch handed over
            // gets indexed.
            if (m_waiting.empty())
                return; // done, and every batch indexed
            batch = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        // Wakes a handOver() that waits for room in the queue.
        m_changed.notify_all();
        if (batch.expected > 0)
            m_builder.reserve(batch.expected);
        // Looking a few records ahead, so that their groups' lookups are
        // under way while the records before are indexed.
        constexpr auto kLookAhead = static_cast<size_t>(kPrefetchAhead);
        for (size_t k = 0; k < batch.fields.size(); ++k) {
            if (k + kLookAhead < batch.fields.size())
                m_builder.prefetch(batch.fields[k + kLookAhead]);
            m_builder.add(batch.fields[k]);
        }
    }
}
