#include "BatchRun.h"

#include "BatchPreflight.h"
#include "InterruptCancels.h"
#include "ProgressReport.h"
#include "core/CardDesign.h"
#include "core/DesignFile.h"
#include "core/OutputGuard.h"
#include "core/Prefetch.h"
#include "core/log/AdifReader.h"
#include "core/log/AdifSentMarker.h"
#include "core/log/CardGrouping.h"
#include "core/log/CardParameters.h"
#include "core/log/LogField.h"
#include "core/log/QsoFilter.h"
#include "core/sending/BureauTable.h"
#include "render/CalibrationSheet.h"
#include "render/CardFileNames.h"
#include "render/CardOutput.h"
#include "render/CardsSummary.h"
#include "render/PdfFileSink.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <span>
#include <vector>

namespace {

// A report is a few lines of text; anything far larger is not one.
constexpr qint64 kMaxReportBytes = 1024 * 1024;
// Problems of a damaged log shown one by one; the rest are counted.
constexpr qsizetype kProblemsShown = 5;

QString quoted(const QString &path)
{
    return QStringLiteral("“%1”").arg(QDir::toNativeSeparators(path));
}

// "1 QSO", "2 QSOs".
QString counted(qsizetype count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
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

// Appends text as a column of --list to out, in UTF-8: the common case of
// ASCII byte by byte, anything else as listColumn() has it.
void appendColumn(QByteArray &out, const QString &text)
{
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        out += listColumn(text).toUtf8();
        return;
    }
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += "\\\\"; break;
        case u'\t': out += "\\t"; break;
        case u'\r': out += "\\r"; break;
        case u'\n': out += "\\n"; break;
        default: out += static_cast<char>(c.unicode());
        }
    }
}

bool isAscii(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// Writes ASCII text as a column of --list at, as appendColumn() has it;
// returns where it ends. Takes at most two bytes a character.
char *putAsciiColumn(char *at, QStringView text)
{
    for (QChar c : text) {
        const auto unit = static_cast<char>(c.unicode());
        const char escaped = unit == '\\' ? '\\' : unit == '\t' ? 't' : unit == '\r' ? 'r' : unit == '\n' ? 'n' : 0;
        if (escaped) {
            *at++ = '\\';
            *at++ = escaped;
        } else {
            *at++ = unit;
        }
    }
    return at;
}

// One line of --list, put together byte by byte. (Filling the columns in
// with chained QString::arg() would read a '%1' in a call as a place to fill,
// and fputs() would end the line at a NUL.) Lines of ASCII texts, nearly
// all, are written straight into out's room.
void appendListLine(QByteArray &out, const QslCard &card, const QString &fileName)
{
    if (isAscii(card.ownStation) && isAscii(card.call) && isAscii(fileName) && isAscii(card.route)
        && isAscii(card.bureauKey)) {
        // Two numbers of at most 20 characters, six tabs and a line feed,
        // the texts.
        const qsizetype most = 2 * 20 + 7
            + 2 * (card.ownStation.size() + card.call.size() + fileName.size() + card.bureauKey.size())
            + card.route.size();
        const qsizetype from = out.size();
        out.resize(from + most);
        char *const begin = out.data() + from;
        char *at = std::to_chars(begin, begin + 20, card.number).ptr;
        *at++ = '\t';
        at = putAsciiColumn(at, card.ownStation);
        *at++ = '\t';
        at = putAsciiColumn(at, card.call);
        *at++ = '\t';
        at = std::to_chars(at, at + 20, card.records.size()).ptr;
        *at++ = '\t';
        at = putAsciiColumn(at, fileName);
        *at++ = '\t';
        for (QChar c : card.route)
            *at++ = static_cast<char>(c.unicode());
        *at++ = '\t';
        at = putAsciiColumn(at, card.bureauKey);
        *at++ = '\n';
        out.resize(from + (at - begin));
        return;
    }
    out += QByteArray::number(card.number);
    out += '\t';
    appendColumn(out, card.ownStation);
    out += '\t';
    appendColumn(out, card.call);
    out += '\t';
    out += QByteArray::number(card.records.size());
    out += '\t';
    appendColumn(out, fileName);
    out += '\t';
    out += card.route.toUtf8();
    out += '\t';
    appendColumn(out, card.bureauKey);
    out += '\n';
}

// The fields of a log that --list reads: what choosing, grouping, planning
// and naming the cards read. A list keeps no others.
std::vector<QLatin1StringView> fieldsListed()
{
    std::vector<QLatin1StringView> fields;
    for (const auto &read : {std::span<const QLatin1StringView>(QsoFilter::kFieldsRead),
                             std::span<const QLatin1StringView>(CardGrouping::kFieldsRead),
                             std::span<const QLatin1StringView>(SendingPlan::kFieldsRead),
                             std::span<const QLatin1StringView>(CardFileNames::kFieldsRead)})
        fields.insert(fields.end(), read.begin(), read.end());
    return fields;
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
    // A list draws nothing: its design's picture is only checked to decode,
    // and its bytes are let go.
    const DesignReadOutcome read =
        ReadDataFile(m_options.designPath, design, m_options.list ? PictureReading::CheckOnly : PictureReading::Decode);
    if (!read.result)
        return read.result;
    if (m_options.list)
        design.backgroundJpegData.clear();
    if (read.pictureSize.isEmpty() && !design.hasCard())
        return Result::failure(
            QStringLiteral(
                "The design %1 has neither a background picture nor blank stock, so it has no card to draw%2")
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
    if (const Result read = m_options.list ? readAdifFields(m_options.logPath, log, fieldsListed())
                                           : readAdifFile(m_options.logPath, log);
        !read)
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
    LogField call(QLatin1StringView("CALL"));
    qsizetype noCall = 0;
    for (qsizetype i = 0; i < log.records.size(); ++i) {
        if (i + kPrefetchAhead < log.records.size())
            call.prefetch(log.records.at(i + kPrefetchAhead));
        noCall += isBlankValue(call.raw(log.records.at(i))) ? 1 : 0;
    }
    if (noCall > 0)
        say((noCall == 1 ? QStringLiteral("warning: %1 QSO in %2 has no CALL and gets no card")
                         : QStringLiteral("warning: %1 QSOs in %2 have no CALL and get no card"))
                .arg(noCall)
                .arg(quoted(m_options.logPath)));
    return Result::success();
}

BatchRun::ExitCode BatchRun::exec()
{
    if (m_options.calibration)
        return writeCalibration();
    CardDesign design;
    QString qslText;
    if (const Result read = readDesign(design, qslText); !read)
        return fail(read.message());
    auto log = std::make_shared<AdifLog>();
    if (const Result read = readLog(*log); !read)
        return fail(read.message());

    CardParameters parameters = CardParameters::ofDesign(design, qslText);
    parameters.perCard = m_options.perCard.value_or(parameters.perCard);
    parameters.firstNumber = m_options.firstNumber.value_or(parameters.firstNumber);
    const SendingPlan plan = planSending(
        *log,
        CardGrouping::group(*log, m_options.filter.chosen(*log), parameters.perCard, parameters.firstNumber).cards);
    const QList<QslCard> &cards = plan.cards;
    if (cards.isEmpty()) {
        say(QStringLiteral("no QSO in %1 is due for a card; nothing to do.").arg(quoted(m_options.logPath)));
        return kSuccess;
    }
    CardOutput output(request(design, qslText, log, cards));
    if (m_options.list)
        return list(output);

    BatchPreflight preflight(m_options);
    QStringList outputs = output.outputPaths();
    if (!m_options.summaryCsv.isEmpty())
        outputs << m_options.summaryCsv;
    if (m_options.addresses != BatchOptions::Addresses::None)
        outputs << addressesPath(output.destination());
    if (const Result ready = preflight.check(*log, cards, outputs); !ready)
        return fail(ready.message());
    m_logLocked = preflight.holdsLogLock();
    if (const Result ready = output.prepare(); !ready)
        return fail(ready.message());
    // The folder that -o names for a PDF is made as the picture folder is.
    if (m_options.pdf) {
        if (const Result made = makeFolder(QFileInfo(output.destination()).absolutePath()); !made)
            return fail(made.message());
    }
    return write(output, *log, plan);
}

CardsRequest BatchRun::request(const CardDesign &design, const QString &qslText, std::shared_ptr<const AdifLog> log,
                               QList<QslCard> cards) const
{
    CardsRequest request{CardList(design.snapshot(qslText), std::move(log), std::move(cards)), design.physicalSize()};
    request.jobs = m_options.jobs;
    if (m_options.pdf) {
        PageSetup setup;
        setup.sheet = m_options.sheet;
        setup.labels = m_options.labels;
        setup.firstPosition = m_options.firstLabel;
        setup.cutMarks = m_options.cutMarks;
        const QString title = QFileInfo(m_options.designPath).completeBaseName();
        request.output = PageOutput{setup, std::make_shared<PdfFileSink>(pdfPath(), title)};
    } else {
        request.output = PictureFolder{m_options.outputFolder, m_options.format, m_options.namePattern};
    }
    return request;
}

BatchRun::ExitCode BatchRun::list(const CardOutput &output) const
{
    // Written in blocks: a line at a time costs more than making it.
    constexpr qsizetype kBlock = 64 * 1024;
    const QList<QslCard> &cards = output.request().cards.cards();
    QByteArray block;
    block.reserve(kBlock + 1024);
    for (qsizetype i = 0; i < cards.size(); ++i) {
        appendListLine(block, cards.at(i), output.fileNames().at(i));
        if (block.size() >= kBlock) {
            std::fwrite(block.constData(), 1, static_cast<size_t>(block.size()), m_out);
            block.resize(0);
        }
    }
    std::fwrite(block.constData(), 1, static_cast<size_t>(block.size()), m_out);
    std::fflush(m_out);
    return kSuccess;
}

BatchRun::ExitCode BatchRun::writeCalibration() const
{
    PageSetup setup;
    setup.sheet = PageSetup::Sheet::Labels;
    setup.labels = m_options.labels;
    const QString path = m_options.outputFolder;
    if (const Result made = makeFolder(QFileInfo(path).absolutePath()); !made)
        return fail(made.message());
    PdfFileSink sink(path, QStringLiteral("Calibration sheet %1").arg(setup.labels.name));
    if (const Result written = CalibrationSheet(setup).write(sink); !written)
        return fail(written.message());
    say(QStringLiteral("Wrote the calibration sheet of %1 to %2.").arg(setup.labels.name, quoted(path)));
    return kSuccess;
}

QString BatchRun::pdfPath() const
{
    const QString output = m_options.outputFolder;
    const QString fileName = QFileInfo(m_options.designPath).completeBaseName() + QStringLiteral(".pdf");
    if (output.isEmpty())
        return fileName;
    return QFileInfo(output).isDir() ? QDir(output).filePath(fileName) : output;
}

BatchRun::ExitCode BatchRun::write(CardOutput &output, const AdifLog &log, const SendingPlan &plan) const
{
    ProgressReport progress(m_errors, ProgressReport::isTerminal(m_errors), output.fileNames());
    if (!m_options.quiet) {
        output.setProgressHandler([&progress](qsizetype done, qsizetype total) { progress.update(done, total); });
        progress.update(0, output.count());
    }
    CardsOutcome outcome;
    {
        const InterruptCancels interrupt(output);
        outcome = output.run();
    }
    progress.finish();
    for (const QString &line : CardsSummary::forCommandLine(outcome))
        say(line);
    if (outcome.finishedCount > 0 && !reportBundles(plan))
        return kFailure;
    if (outcome.isComplete() && m_options.addresses != BatchOptions::Addresses::None
        && !writeAddresses(log, plan.cards, output.destination()))
        return kFailure;
    // Only the QSOs of the cards written in full are marked.
    const bool marked =
        !m_options.markSent || outcome.finishedCount == 0 || markWritten(log, outcome.markableRecords());
    return outcome.isComplete() && marked ? kSuccess : kFailure;
}

bool BatchRun::markWritten(const AdifLog &log, const QList<qsizetype> &records) const
{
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
