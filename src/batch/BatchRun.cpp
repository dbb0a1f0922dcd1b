#include "BatchRun.h"

#include "BatchPreflight.h"
#include "ProgressReport.h"
#include "core/CardDesign.h"
#include "core/DesignFile.h"
#include "core/NumberText.h"
#include "core/OutputGuard.h"
#include "core/log/AdifReader.h"
#include "core/log/AdifSentMarker.h"
#include "core/log/CardGrouping.h"
#include "render/BatchEngine.h"
#include "render/CardFileNames.h"
#include "render/CardRenderer.h"
#include "render/PdfExport.h"
#include "render/PictureFileSink.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <csignal>

namespace {

// A report is a few lines of text; anything far larger is not one.
constexpr qint64 kMaxReportBytes = 1024 * 1024;
// Problems of a damaged log shown one by one; the rest are counted.
constexpr qsizetype kProblemsShown = 5;

QString quoted(const QString &path)
{
    return QStringLiteral("“%1”").arg(QDir::toNativeSeparators(path));
}

// Ctrl+C (or a TERM) cancels the running batch: the card being written is
// finished, no file is left half-written, and what was written can still be
// marked. A second Ctrl+C ends the program at once.
std::atomic<BatchEngine *> runningEngine = nullptr;
std::atomic<bool> interrupted = false;

extern "C" void onInterrupt(int)
{
    interrupted.store(true);
    if (BatchEngine *engine = runningEngine.load())
        engine->cancel();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

class InterruptCancels
{
public:
    // engine: the engine to cancel, or none where the work asks interrupted.
    explicit InterruptCancels(BatchEngine *engine)
    {
        interrupted.store(false);
        runningEngine.store(engine);
        std::signal(SIGINT, onInterrupt);
        std::signal(SIGTERM, onInterrupt);
    }
    ~InterruptCancels()
    {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        runningEngine.store(nullptr);
    }
    InterruptCancels(const InterruptCancels &) = delete;
    InterruptCancels &operator=(const InterruptCancels &) = delete;
};

// "1 card", "2 cards"; the same for QSOs.
QString counted(qsizetype count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

QString numberRange(const QList<QslCard> &cards, qsizetype count)
{
    if (count <= 0)
        return QString();
    const QString first = numberText(cards.first().number);
    return count == 1 ? QStringLiteral(" (number %1)").arg(first)
                      : QStringLiteral(" (numbers %1–%2)").arg(first, numberText(cards.at(count - 1).number));
}

// A column of --list: a tab, CR or LF in a call or station would break the
// line into others.
QString listColumn(QString text)
{
    return text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\n', QStringLiteral("\\n"));
}

} // namespace

BatchRun::BatchRun(const BatchOptions &options, std::FILE *out, std::FILE *errors)
    : m_options(options)
    , m_out(out)
    , m_errors(errors)
{
}

void BatchRun::say(const QString &message) const
{
    std::fputs((QStringLiteral("dornvale-batch: ") + message + u'\n').toLocal8Bit().constData(), m_errors);
    std::fflush(m_errors);
}

BatchRun::ExitCode BatchRun::fail(const QString &message) const
{
    say(message);
    return kFailure;
}

Result BatchRun::readDesign(CardDesign &design, QString &qslText) const
{
    const DesignReadOutcome read = ReadDataFile(m_options.designPath, design);
    if (!read.result)
        return read.result;
    if (!design.hasBackground())
        return Result::failure(
            QStringLiteral("The design %1 has no background picture, so it has no card to draw%2")
                .arg(quoted(m_options.designPath),
                     read.warning.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + read.warning));
    qslText = read.qslText;
    if (m_options.reportPath.isEmpty())
        return Result::success();
    QFile report(m_options.reportPath);
    if (!report.open(QIODevice::ReadOnly))
        return Result::failure(
            QStringLiteral("Could not read the report %1: %2.").arg(quoted(report.fileName()), report.errorString()));
    if (report.size() > kMaxReportBytes)
        return Result::failure(
            QStringLiteral("The report %1 is larger than a report can be (1 MiB).").arg(quoted(report.fileName())));
    design.importReport(QString::fromUtf8(report.read(kMaxReportBytes)));
    return Result::success();
}

Result BatchRun::readLog(AdifLog &log) const
{
    if (const Result read = readAdifFile(m_options.logPath, log); !read)
        return read;
    for (qsizetype i = 0; i < log.problems.size() && i < kProblemsShown; ++i) {
        const AdifProblem &problem = log.problems.at(i);
        say(QStringLiteral("warning: %1, byte %2, record %3: %4")
                .arg(quoted(m_options.logPath))
                .arg(problem.byteOffset)
                .arg(problem.recordNumber)
                .arg(problem.message));
    }
    if (log.problems.size() > kProblemsShown)
        say(QStringLiteral("warning: %1 more problems in %2")
                .arg(log.problems.size() - kProblemsShown)
                .arg(quoted(m_options.logPath)));
    const auto noCall = std::count_if(log.records.cbegin(), log.records.cend(), [](const QsoRecord &record) {
        return record.value(QLatin1StringView("CALL")).trimmed().isEmpty();
    });
    if (noCall > 0)
        say((noCall == 1 ? QStringLiteral("warning: %1 QSO in %2 has no CALL and gets no card")
                         : QStringLiteral("warning: %1 QSOs in %2 have no CALL and get no card"))
                .arg(noCall)
                .arg(quoted(m_options.logPath)));
    return Result::success();
}

BatchRun::ExitCode BatchRun::exec()
{
    CardDesign design;
    QString qslText;
    if (const Result read = readDesign(design, qslText); !read)
        return fail(read.message());
    AdifLog log;
    if (const Result read = readLog(log); !read)
        return fail(read.message());

    const qsizetype perCard = m_options.perCard.value_or(designRowsPerCard(design.textObjects, design.macroName));
    const qint64 firstNumber = m_options.firstNumber.value_or(qslText.trimmed().isEmpty() ? 1 : leadingNumber(qslText));
    const CardGrouping grouping = CardGrouping::group(log, m_options.filter.chosen(log), perCard, firstNumber);
    const QStringList names = m_options.pdf
        ? QStringList(grouping.cards.size(), QFileInfo(pdfPath()).fileName())
        : CardFileNames::forCards(m_options.namePattern, m_options.format, grouping.cards, log);

    if (grouping.cards.isEmpty()) {
        say(QStringLiteral("no QSO in %1 is due for a card; nothing to do.").arg(quoted(m_options.logPath)));
        return kSuccess;
    }
    if (m_options.list) {
        for (qsizetype i = 0; i < grouping.cards.size(); ++i) {
            const QslCard &card = grouping.cards.at(i);
            const QString line =
                QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                    .arg(listColumn(numberText(card.number)), listColumn(card.ownStation), listColumn(card.call))
                    .arg(card.records.size())
                    .arg(listColumn(names.at(i)));
            std::fputs(line.toUtf8().constData(), m_out);
        }
        std::fflush(m_out);
        return kSuccess;
    }
    BatchPreflight preflight(m_options);
    if (const Result ready = preflight.check(log, grouping.cards, plannedOutputs(names)); !ready)
        return fail(ready.message());
    m_logLocked = preflight.holdsLogLock();
    if (m_options.pdf)
        return writePdf(design.snapshot(qslText), design.physicalSize(), log, grouping);
    return writeCards(design.snapshot(qslText), design.physicalSize(), log, grouping, names);
}

QStringList BatchRun::plannedOutputs(const QStringList &names) const
{
    if (m_options.pdf)
        return {pdfPath()};
    QStringList outputs = {m_options.outputFolder};
    const QDir folder(m_options.outputFolder);
    for (const QString &name : names)
        outputs.append(folder.filePath(name));
    return outputs;
}

QString BatchRun::pdfPath() const
{
    const QString output = m_options.outputFolder;
    const QString fileName = QFileInfo(m_options.designPath).completeBaseName() + QStringLiteral(".pdf");
    if (output.isEmpty())
        return fileName;
    return QFileInfo(output).isDir() ? QDir(output).filePath(fileName) : output;
}

BatchRun::ExitCode BatchRun::writePdf(const CardSnapshot &design, const CardSize &printSize, const AdifLog &log,
                                      const CardGrouping &grouping) const
{
    const QList<QslCard> &cards = grouping.cards;
    const QString path = pdfPath();
    PdfJob job;
    job.setup.sheet = m_options.sheet;
    job.setup.cutMarks = m_options.cutMarks;
    job.cardSize = printSize;
    job.cardPixels = design.backgroundImage.size();
    job.count = static_cast<int>(cards.size());
    job.title = QFileInfo(m_options.designPath).completeBaseName();
    // One card after another, each over the same background picture, which
    // the PDF then holds once.
    job.draw = [&](QPainter &painter, int i) { drawFullSizeCard(painter, mergedCard(design, cards.at(i), log)); };
    ProgressReport progress(m_errors, ProgressReport::isTerminal(m_errors),
                            QStringList(cards.size(), QFileInfo(path).fileName()));
    job.progress = [&](int done, int total) {
        if (!m_options.quiet)
            progress.update(done, total);
        return !interrupted.load();
    };
    if (!PageRenderer(PageLayout(job.setup, printSize.sizeMm()), job.cardPixels).layout().fits())
        return fail(
            QStringLiteral("The card (%1) does not fit on the sheet inside its margins.").arg(printSize.text()));

    if (const Result made = makeFolder(QFileInfo(path).absolutePath()); !made)
        return fail(made.message());
    PageRenderOutcome outcome;
    {
        const InterruptCancels interrupt(nullptr);
        outcome = writeCardsPdf(path, job);
    }
    progress.finish();
    // The PDF appears only when whole, so a cancelled or failed one wrote no card.
    if (outcome.cancelled)
        return fail(QStringLiteral("Cancelled: wrote no PDF; %1 is as it was.").arg(quoted(path)));
    if (!outcome.result)
        return fail(outcome.result.message());
    say(QStringLiteral("Wrote %1%2 to %3. The next QSL number is %4.")
            .arg(counted(cards.size(), "card", "cards"))
            .arg(numberRange(cards, cards.size()), quoted(path), numberText(cards.last().number + 1)));
    return !m_options.markSent || markWritten(log, cards) ? kSuccess : kFailure;
}

BatchRun::ExitCode BatchRun::writeCards(const CardSnapshot &design, const CardSize &printSize, const AdifLog &log,
                                        const CardGrouping &grouping, const QStringList &names) const
{
    if (const Result made = makeFolder(m_options.outputFolder); !made)
        return fail(made.message());

    const QList<QslCard> &cards = grouping.cards;
    PictureFileSink sink(m_options.outputFolder, m_options.format, names);
    sink.setPrintSize(printSize);
    BatchEngine engine(m_options.jobs);
    ProgressReport progress(m_errors, ProgressReport::isTerminal(m_errors), names);
    if (!m_options.quiet) {
        engine.setProgressHandler([&progress](qsizetype done, qsizetype total) { progress.update(done, total); });
        progress.update(0, cards.size());
    }
    BatchOutcome outcome;
    {
        const InterruptCancels interrupt(&engine);
        outcome = engine.run(
            cards.size(), [&](qsizetype i) { return mergedCard(design, cards.at(i), log); }, sink);
    }
    progress.finish();

    const qsizetype written = outcome.writtenCount();
    const qint64 nextNumber = written > 0 ? cards.at(written - 1).number + 1 : cards.first().number;
    if (!outcome.result)
        say(outcome.result.message());
    const QString what = written == cards.size()
        ? QStringLiteral("Wrote %1%2 to %3.")
              .arg(counted(written, "card", "cards"))
              .arg(numberRange(cards, written), quoted(m_options.outputFolder))
        : QStringLiteral("%1 %2 of %3 cards%4 to %5.")
              .arg(outcome.cancelled ? QStringLiteral("Cancelled: wrote") : QStringLiteral("Stopped: wrote"))
              .arg(written)
              .arg(cards.size())
              .arg(numberRange(cards, written), quoted(m_options.outputFolder));
    say(what + QStringLiteral(" The next QSL number is %1.").arg(numberText(nextNumber)));

    bool marked = true;
    if (m_options.markSent && written > 0)
        marked = markWritten(log, cards.first(written));
    return outcome.result && !outcome.cancelled && marked ? kSuccess : kFailure;
}

bool BatchRun::markWritten(const AdifLog &log, const QList<QslCard> &writtenCards) const
{
    QList<qsizetype> records;
    for (const QslCard &card : writtenCards)
        records += card.records;
    const SentMark mark{QDateTime::currentDateTimeUtc().date(), m_options.via, m_options.markAgain};
    MarkOutcome outcome;
    if (const Result result = markQslSent(log, records, mark, m_options.markSentTo, &outcome, m_logLocked); !result) {
        say(result.message());
        return false;
    }
    const MarkCounts &counts = outcome.counts;
    const QString target = quoted(outcome.backupPath.isEmpty() && !m_options.markSentTo.isEmpty() ? m_options.markSentTo
                                                                                                  : m_options.logPath);
    const bool copied = !m_options.markSentTo.isEmpty() && outcome.backupPath.isEmpty();
    QString message = counts.marked > 0
        ? QStringLiteral("Marked %1 as sent in %2").arg(counted(counts.marked, "QSO", "QSOs"), target)
        : QStringLiteral("No QSO needed marking: %1 marked as sent already; %2 %3.")
              .arg(counted(counts.alreadySent, "QSO", "QSOs"), target,
                   copied ? QStringLiteral("is a copy of the log as it is") : QStringLiteral("is unchanged"));
    if (counts.marked > 0)
        message += outcome.backupPath.isEmpty()
            ? QStringLiteral(".")
            : QStringLiteral("; the log as it was is in %1.").arg(quoted(outcome.backupPath));
    if (counts.marked > 0 && counts.alreadySent > 0)
        message +=
            QStringLiteral(" %1 marked as sent already kept their date and route (--mark-again marks them anew).")
                .arg(counted(counts.alreadySent, "QSO", "QSOs"));
    say(message);
    return true;
}
