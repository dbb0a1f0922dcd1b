#include "BatchPreflight.h"

#include "core/FileIdentity.h"
#include "core/OutputGuard.h"
#include "core/log/AdifSentMarker.h"

BatchPreflight::BatchPreflight(const BatchOptions &options)
    : m_options(options)
{
}

Result BatchPreflight::check(const AdifLog &log, const QList<QslCard> &cards, const QStringList &outputs)
{
    if (const Result outputsSafe = checkOutputs(outputs); !outputsSafe)
        return outputsSafe;
    if (m_options.markSent)
        return prepareMarking(log, cards);
    return Result::success();
}

Result BatchPreflight::checkOutputs(const QStringList &outputs) const
{
    const QList<InputFile> inputs = {
        {QStringLiteral("the design"), m_options.designPath, false},
        {QStringLiteral("the log"), m_options.logPath, true},
        {QStringLiteral("the report"), m_options.reportPath, false},
    };
    for (const QString &output : outputs) {
        if (const Result safe = refuseOutputOntoInput(output, inputs); !safe)
            return safe;
    }
    // A marked copy may go over the log itself (that is marking in place),
    // but onto no other input.
    if (!m_options.markSentTo.isEmpty() && !isSameFile(m_options.markSentTo, m_options.logPath))
        return refuseOutputOntoInput(m_options.markSentTo, inputs);
    return Result::success();
}

Result BatchPreflight::prepareMarking(const AdifLog &log, const QList<QslCard> &cards)
{
    const bool inPlace = m_options.markSentTo.isEmpty() || isSameFile(m_options.markSentTo, m_options.logPath);
    if (inPlace) {
        m_lock = std::make_unique<LogLock>(m_options.logPath);
        if (const Result locked = m_lock->acquire(); !locked)
            return locked;
    }
    QList<qsizetype> records;
    for (const QslCard &card : cards)
        records += card.records;
    return checkCanMark(log, records, m_options.markSentTo);
}
