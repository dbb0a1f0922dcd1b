#pragma once

#include "core/log/LogIndex.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// Makes the index of records added in file order, as LogIndexBuilder does,
// but on two threads: add() only notes where the values that the index reads
// lie in the bytes read, and a thread of the builder's own decodes and indexes
// them meanwhile. As the reading's observer, the reading then pays for little
// more than finding those fields. The index is the one LogIndexBuilder makes.
class BackgroundLogIndexBuilder
{
public:
    BackgroundLogIndexBuilder();
    // Waits for the thread, if take() did not.
    ~BackgroundLogIndexBuilder();
    BackgroundLogIndexBuilder(const BackgroundLogIndexBuilder &) = delete;
    BackgroundLogIndexBuilder &operator=(const BackgroundLogIndexBuilder &) = delete;

    void add(const QsoRecord &record);
    void add(const AdifClosedRecord &closed);
    // The index of every record added, once they are all indexed; the
    // builder takes no more records after.
    LogIndex take();

private:
    struct Batch
    {
        std::vector<QsoIndexFields> fields;
        std::vector<QByteArray> bytes; // which the fields view, kept for the thread
        qsizetype expected = 0; // the records that the log likely holds in all; 0 when not known
    };
    // Records go to the thread in batches of this many; at most kMaxWaiting
    // batches wait for it, so that a slow thread holds the reading back
    // rather than letting the values of a whole log pile up.
    static constexpr size_t kBatchSize = 2048;
    static constexpr size_t kMaxWaiting = 8;
    // Room is made in the index for the records that the bytes likely hold
    // in all, told from the bytes that the first batch took, and at most one
    // to so many bytes, so that a log of short records first is not taken
    // for a huge one.
    static constexpr qsizetype kLeastRecordBytes = 32;

    void add(const QsoIndexFields &fields, const QByteArray &bytes);
    void handOver();
    void finish();
    void indexBatches();

    QsoIndexFieldsReader m_fields; // on the adding thread
    Batch m_batch;
    bool m_firstBatch = true;
    LogIndexBuilder m_builder; // on the builder's thread

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_waiting;
    bool m_done = false;
    std::thread m_thread;
};
