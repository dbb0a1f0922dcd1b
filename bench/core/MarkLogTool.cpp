// Marks every QSO of a log as sent, in place, as dornvale-batch --mark-sent
// does, and says how it went: a tool for bench/mark-log.sh, which measures
// its peak memory and kills it at random moments.
//   dornvale_mark_log LOG [--again] [--read-only]
// --again marks QSOs sent already as well; --read-only only reads the log
// (the memory of reading alone, to compare with).

#include "core/log/AdifReader.h"
#include "core/log/AdifSentMarker.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <cstdio>

#include <sys/resource.h>

namespace {

long peakResidentKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: dornvale_mark_log LOG [--again] [--read-only]\n", stderr);
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    AdifLog log;
    if (const Result read = readAdifFile(arguments.at(1), log); !read) {
        std::fprintf(stderr, "%s\n", qPrintable(read.message()));
        return 1;
    }
    const qint64 readMs = timer.restart();
    const long readKib = peakResidentKib();
    if (arguments.contains(QStringLiteral("--read-only"))) {
        std::printf("records=%lld read_ms=%lld peak_kib=%ld\n", static_cast<long long>(log.records.size()),
                    static_cast<long long>(readMs), readKib);
        return 0;
    }
    QList<qsizetype> every(log.records.size());
    for (qsizetype i = 0; i < every.size(); ++i)
        every[i] = i;
    const SentMark mark{QDate(2026, 12, 13), QStringLiteral("B"), arguments.contains(QStringLiteral("--again"))};
    MarkOutcome outcome;
    if (const Result marked = markQslSent(log, every, mark, {}, &outcome); !marked) {
        std::fprintf(stderr, "%s\n", qPrintable(marked.message()));
        return 1;
    }
    std::printf("records=%lld marked=%lld already=%lld read_ms=%lld mark_ms=%lld read_peak_kib=%ld peak_kib=%ld\n",
                static_cast<long long>(log.records.size()), static_cast<long long>(outcome.counts.marked),
                static_cast<long long>(outcome.counts.alreadySent), static_cast<long long>(readMs),
                static_cast<long long>(timer.elapsed()), readKib, peakResidentKib());
    return 0;
}
