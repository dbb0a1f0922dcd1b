#pragma once

#include "BatchOptions.h"
#include "core/Result.h"
#include "core/log/AdifLog.h"
#include "core/log/LogLock.h"
#include "core/log/QslCard.h"

#include <QList>
#include <QStringList>

#include <memory>

// What is settled before a batch makes its first card, so that a run that
// cannot finish fails before the work and not after it: no output lands on
// an input (the design, the log, its backups, the report), and a log to be
// marked can be marked and is locked against other runs until this ends.
class BatchPreflight
{
public:
    explicit BatchPreflight(const BatchOptions &options);

    // outputs: the folder or PDF and every file the run would write.
    Result check(const AdifLog &log, const QList<QslCard> &cards, const QStringList &outputs);
    bool holdsLogLock() const { return m_lock && m_lock->isHeld(); }

private:
    Result checkOutputs(const QStringList &outputs) const;
    Result prepareMarking(const AdifLog &log, const QList<QslCard> &cards);

    const BatchOptions &m_options;
    std::unique_ptr<LogLock> m_lock;
};
