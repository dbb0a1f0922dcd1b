// The log beside the design, on a log of 100,000 QSOs (WSJT-X style: one
// record per line, lower-case tags, a third already confirmed):
//   BM_ReadLogAlone     the ADIF reader on the file (the peer);
//   BM_OpenLogInWindow  Log ▸ Open Log into the table: reading (the QSOs
//                       indexed for filtering and grouping in the same
//                       pass), the table model and the first paint of the
//                       panel;
//   BM_OpenLogUntilCounted  the same until the counts of QSOs and cards
//                       show, which now come with the table: it checks
//                       that they do;
//   BM_CountsAgainstReading  the two above side by side in each iteration:
//                       the reading alone, then Open Log until the counts
//                       show; reports both times, their ratio (and that of
//                       the CPU times of all threads, steadier on a busy
//                       machine), the CPU time of the window's (GUI)
//                       thread, and the longest it went without running
//                       its event loop while the log opened. The reading
//                       is the fastest the program reads a log, as the
//                       window reads it: the bytes hashed on a second
//                       thread while they are parsed. read_serial_ms is
//                       the reader with its hashing after the parse, as
//                       readAdifFile() does it by default;
//   BM_GroupCards       grouping the open log's QSOs into cards, three to a
//                       card, as the window does once the log is read;
//   BM_FilterChange     a filter change on the open log, with the counts;
//   BM_SortTable        sorting the table by a column;
//   BM_StepCard         stepping to the next card and repainting the canvas
//                       of a 7200 x 4800 photo design with three QSO rows.
// The photo comes from bench/make-pictures.sh.

#include "core/log/AdifReader.h"
#include "render/PictureLoader.h"
#include "RecordingApplicationCommands.h"
#include "ui/DesignerWindow.h"
#include "ui/log/LogPanel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <thread>

namespace {

constexpr int kQsos = 100000;

QString picturesDir()
{
    const QByteArray fromEnvironment = qgetenv("DORNVALE_BENCH_PICTURES");
    return fromEnvironment.isEmpty() ? QStringLiteral(DORNVALE_BENCH_PICTURES)
                                     : QString::fromLocal8Bit(fromEnvironment);
}

QByteArray tag(const char *name, const QByteArray &value)
{
    return '<' + QByteArray(name) + ':' + QByteArray::number(value.size()) + '>' + value + ' ';
}

// The log file, written once per run.
const QString &logPath()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    static const char *const bands[] = {"80m", "40m", "30m", "20m", "17m", "15m", "10m"};
    static const char *const modes[] = {"FT8", "FT4", "CW", "SSB"};
    QRandomGenerator random(11);
    QByteArray bytes = "WSJT-X ADIF Export\n<adif_ver:5>3.1.0 <programid:6>WSJT-X <EOH>\n";
    for (int i = 0; i < kQsos; ++i) {
        // About 30,000 stations, many worked more than once.
        const int station = random.bounded(30000);
        const QByteArray call = QByteArray(1, char('A' + station % 26)) + QByteArray::number(station % 10)
            + QByteArray(1, char('A' + station / 26 % 26)) + QByteArray(1, char('A' + station / 676 % 26));
        const int minute = i * 2;
        bytes += tag("call", call);
        bytes += tag("gridsquare", "JO62");
        bytes += tag("mode", modes[random.bounded(4)]);
        bytes += tag("rst_sent", "-10");
        bytes += tag("rst_rcvd", "-15");
        bytes += tag("qso_date",
                     QString::asprintf("2026%02d%02d", 1 + minute / 43200 % 12, 1 + minute / 1440 % 28).toLatin1());
        bytes += tag("time_on", QString::asprintf("%02d%02d00", minute / 60 % 24, minute % 60).toLatin1());
        bytes += tag("band", bands[random.bounded(7)]);
        bytes += tag("freq", "14.074");
        bytes += tag("station_callsign", "G4XYZ");
        bytes += tag("my_gridsquare", "IO91");
        bytes += tag("qsl_sent", random.bounded(3) == 0 ? "Y" : "N");
        bytes += "<eor>\n";
    }
    path = dir.filePath(QStringLiteral("big.adi"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the benchmark log");
    return path;
}

std::unique_ptr<DesignerWindow> makeWindow(const QSize &cardSize)
{
    static RecordingApplicationCommands application; // New, Open... and About go nowhere
    auto window = std::make_unique<DesignerWindow>(application);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QImage photo = cardSize.isEmpty()
        ? QImage()
        : loadPicture(QDir(picturesDir())
                          .filePath(QStringLiteral("card-%1x%2.jpg").arg(cardSize.width()).arg(cardSize.height())))
              .image;
    if (!cardSize.isEmpty() && photo.isNull())
        qFatal("run bench/make-pictures.sh first");
    CardDesign design;
    if (!photo.isNull())
        design.setBackground(photo);
    const int step = photo.isNull() ? 40 : photo.height() / 12;
    const char *const texts[] = {"To: $$CALL", "$$DATE $$UTC $$BAND $$MODE $$RST_SENT",
                                 "$$DATE.2 $$UTC.2 $$BAND.2 $$MODE.2 $$RST_SENT.2",
                                 "$$DATE.3 $$UTC.3 $$BAND.3 $$MODE.3 $$RST_SENT.3", "QSL No. $$NUM"};
    for (int i = 0; i < 5; ++i) {
        design.addTextObject();
        TextObjectClass &object = design.textObjects.last();
        object.text = QString::fromLatin1(texts[i]);
        object.textSize = photo.isNull() ? 18 : photo.height() / 20;
        object.yPos = step * (i + 2);
    }
    window->document().replaceDesign(design, QString());
    window->show();
    QApplication::processEvents();
    return window;
}

bool showsCounts(const DesignerWindow &window)
{
    return window.findChild<QLabel *>(QStringLiteral("LogCounts"))->text().contains(QStringLiteral("cards for"));
}

void BM_ReadLogAlone(benchmark::State &state)
{
    const QString &path = logPath();
    for (auto _ : state) {
        AdifLog log;
        benchmark::DoNotOptimize(readAdifFile(path, log).isOk());
        benchmark::DoNotOptimize(log.records.size());
    }
}

// Reads the log as the window reads it, without indexing it: the bytes are
// hashed on a second thread from the first record on, while they are parsed.
bool readInParallel(const QString &path, AdifLog &log)
{
    QByteArray hash;
    std::jthread hashing;
    const Result read = readAdifFile(path, log, LogHashing::Skip, [&hash, &hashing](const AdifClosedRecord &closed) {
        if (!hashing.joinable())
            hashing = std::jthread([&hash, bytes = closed.bytes] { hash = adifContentHash(bytes); });
    });
    if (hashing.joinable())
        hashing.join();
    log.contentHash = hash;
    return read.isOk();
}

void BM_OpenLogInWindow(benchmark::State &state)
{
    const QString &path = logPath();
    const std::unique_ptr<DesignerWindow> window = makeWindow({});
    for (auto _ : state) {
        if (!window->logCommands().openLogFile(path))
            state.SkipWithError("open failed");
        window->logCommands().panel()->repaint();
        QApplication::processEvents();
    }
    state.counters["cards"] = double(window->logCommands().session().grouping().cards.size());
}

// The same until the counts of QSOs and cards show.
void BM_OpenLogUntilCounted(benchmark::State &state)
{
    const QString &path = logPath();
    const std::unique_ptr<DesignerWindow> window = makeWindow({});
    for (auto _ : state) {
        if (!window->logCommands().openLogFile(path))
            state.SkipWithError("open failed");
        window->logCommands().panel()->repaint();
        QApplication::processEvents();
        if (!showsCounts(*window))
            state.SkipWithError("the counts did not show with the table");
    }
    state.counters["cards"] = double(window->logCommands().session().grouping().cards.size());
}

// The longest time between two turns of the GUI thread's event loop, told
// by a timer that would fire every millisecond.
class StallWatch
{
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

    void start()
    {
        QApplication::processEvents();
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_timer.start();
    }
    // Stops watching; the longest stall in nanoseconds.
    qint64 stop()
    {
        tick();
        m_timer.stop();
        return m_longest;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// The CPU time of the whole process, every thread, in nanoseconds: on a
// machine busy with other work it tells what the wall clock cannot.
qint64 cpuNanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

qint64 processCpuNanoseconds()
{
    return cpuNanoseconds(CLOCK_PROCESS_CPUTIME_ID);
}

void BM_CountsAgainstReading(benchmark::State &state)
{
    const QString &path = logPath();
    const std::unique_ptr<DesignerWindow> window = makeWindow({});
    StallWatch stalls;
    qint64 reading = 0, counted = 0, readingCpu = 0, countedCpu = 0, guiCpu = 0, longestStall = 0, serial = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        // The log shown before is freed once the counts show: that is over
        // before the reading starts, which it would slow.
        window->logCommands().waitUntilFreed();
        clock.start();
        {
            AdifLog log;
            benchmark::DoNotOptimize(readAdifFile(path, log).isOk());
        }
        serial += clock.nsecsElapsed();
        qint64 cpu = processCpuNanoseconds();
        clock.start();
        {
            AdifLog log;
            benchmark::DoNotOptimize(readInParallel(path, log));
        }
        const qint64 read = clock.nsecsElapsed();
        readingCpu += processCpuNanoseconds() - cpu;
        stalls.start();
        cpu = processCpuNanoseconds();
        const qint64 gui = cpuNanoseconds(CLOCK_THREAD_CPUTIME_ID);
        clock.start();
        if (!window->logCommands().openLogFile(path))
            state.SkipWithError("open failed");
        window->logCommands().panel()->repaint();
        QApplication::processEvents();
        const qint64 open = clock.nsecsElapsed();
        countedCpu += processCpuNanoseconds() - cpu;
        guiCpu += cpuNanoseconds(CLOCK_THREAD_CPUTIME_ID) - gui;
        longestStall = std::max(longestStall, stalls.stop());
        if (!showsCounts(*window))
            state.SkipWithError("the counts did not show with the table");
        reading += read;
        counted += open;
        state.SetIterationTime(double(read + open) / 1e9);
    }
    const double iterations = double(state.iterations());
    state.counters["read_ms"] = double(reading) / 1e6 / iterations;
    state.counters["read_serial_ms"] = double(serial) / 1e6 / iterations;
    state.counters["counted_ms"] = double(counted) / 1e6 / iterations;
    state.counters["ratio"] = double(counted) / double(std::max<qint64>(reading, 1));
    state.counters["cpu_ratio"] = double(countedCpu) / double(std::max<qint64>(readingCpu, 1));
    state.counters["gui_cpu_ms"] = double(guiCpu) / 1e6 / iterations;
    state.counters["stall_ms"] = double(longestStall) / 1e6;
}

void BM_GroupCards(benchmark::State &state)
{
    const std::unique_ptr<DesignerWindow> window = makeWindow({});
    window->logCommands().openLogFile(logPath());
    const LogSession &session = window->logCommands().session();
    const QList<qsizetype> chosen = session.model().chosen();
    for (auto _ : state) {
        const QList<QslCard> cards = session.model().logIndex().group(chosen, session.perCard(), 1);
        benchmark::DoNotOptimize(cards.size());
    }
    state.counters["cards"] = double(session.grouping().cards.size());
}

void BM_FilterChange(benchmark::State &state)
{
    const std::unique_ptr<DesignerWindow> window = makeWindow({});
    window->logCommands().openLogFile(logPath());
    QsoFilter pending;
    pending.pendingOnly = true;
    QsoFilter band;
    band.band = QStringLiteral("20m");
    band.call = QStringLiteral("*0A*");
    bool flip = false;
    for (auto _ : state) {
        window->logCommands().session().setFilter((flip = !flip) ? pending : band);
        window->logCommands().panel()->repaint();
    }
    state.counters["cards"] = double(window->logCommands().session().grouping().cards.size());
}

// Sorting the table by call, then by date and time, in turn.
void BM_SortTable(benchmark::State &state)
{
    const std::unique_ptr<DesignerWindow> window = makeWindow({});
    window->logCommands().openLogFile(logPath());
    LogTableModel &model = window->logCommands().session().model();
    bool flip = false;
    for (auto _ : state)
        model.sort((flip = !flip) ? LogTableModel::Call : LogTableModel::Date, Qt::AscendingOrder);
}

void BM_StepCard(benchmark::State &state)
{
    const std::unique_ptr<DesignerWindow> window = makeWindow({7200, 4800});
    window->logCommands().openLogFile(logPath());
    QWidget *canvas = window->findChild<QWidget *>(QStringLiteral("Canvas1"));
    canvas->repaint();
    int direction = 1;
    for (auto _ : state) {
        LogSession &session = window->logCommands().session();
        if (session.currentCard() + 1 >= session.grouping().cards.size())
            direction = -1;
        else if (session.currentCard() == 0)
            direction = 1;
        session.stepCard(direction);
        canvas->repaint();
    }
}

} // namespace

BENCHMARK(BM_ReadLogAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenLogInWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenLogUntilCounted)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CountsAgainstReading)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(4.0);
BENCHMARK(BM_GroupCards)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FilterChange)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SortTable)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_StepCard)->Unit(benchmark::kMillisecond)->MinTime(1.0);
