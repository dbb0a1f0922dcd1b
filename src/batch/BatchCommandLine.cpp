#include "BatchCommandLine.h"

#include "BatchSendingOptions.h"
#include "render/CardFileNames.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>

namespace {

constexpr qsizetype kMaxPerCard = 1000;
constexpr qint64 kMaxFirstNumber = 999'999'999'999;
constexpr int kMaxJobs = 256;

// A whole number within [low, high], or nothing.
std::optional<qint64> wholeNumber(const QString &text, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// A date written 2026-12-12 or 20261212.
QDate dateOption(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QDate::fromString(trimmed, QStringLiteral("yyyyMMdd"));
    return date;
}

QStringList labelSheetNames()
{
    QStringList names;
    for (const LabelSheet &sheet : LabelSheet::presets())
        names << sheet.name;
    return names;
}

} // namespace

BatchCommandLine::Outcome BatchCommandLine::usage(const QString &problem)
{
    m_text = QStringLiteral("dornvale-batch: %1\nTry 'dornvale-batch --help' for more information.\n").arg(problem);
    return Outcome::Usage;
}

bool BatchCommandLine::readSheet(const QString &text)
{
    BatchOptions &o = m_options;
    const QString value = text.trimmed().toLower();
    if (value == u"card")
        o.sheet = PageSetup::Sheet::Card;
    else if (value == u"a4")
        o.sheet = PageSetup::Sheet::A4;
    else if (value == u"letter")
        o.sheet = PageSetup::Sheet::Letter;
    else if (const LabelSheet *labels = LabelSheet::preset(value)) {
        o.sheet = PageSetup::Sheet::Labels;
        o.labels = *labels;
    } else
        return false;
    return true;
}

BatchCommandLine::Outcome BatchCommandLine::parseCalibration(const QString &sheet, const QString &output,
                                                             const QStringList &files)
{
    m_options = BatchOptions();
    m_options.calibration = true;
    if (!files.isEmpty())
        return usage(QStringLiteral("--calibration takes no DESIGN or LOG: %1").arg(files.join(u' ')));
    if (!readSheet(sheet) || m_options.sheet != PageSetup::Sheet::Labels)
        return usage(QStringLiteral("--calibration wants a label sheet: --sheet %1")
                         .arg(labelSheetNames().join(QStringLiteral("|"))));
    if (output.isEmpty())
        return usage(QStringLiteral("--calibration wants the PDF file to write: -o FILE"));
    m_options.outputFolder = output;
    m_options.pdf = true;
    return Outcome::Run;
}

BatchCommandLine::Outcome BatchCommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Makes a QSL card for every QSO of an ADIF log that is due, from a Dornvale design:\n"
                       "one card per station, with up to as many QSOs as the design has rows."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    const QCommandLineOption output(
        QStringList{QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Write the cards into DIR (made when missing); with pdf, the PDF file "
                       "(or a folder for DESIGN.pdf)."),
        QStringLiteral("DIR"));
    const QCommandLineOption format(
        QStringList{QStringLiteral("f"), QStringLiteral("format")},
        QStringLiteral("jpeg (default), png or gif: a picture per card; pdf: every card in one PDF."),
        QStringLiteral("FORMAT"));
    const QCommandLineOption sheet(
        QStringLiteral("sheet"),
        QStringLiteral("With pdf: a page per card (card, the default), as many cards as fit on "
                       "a4 or letter paper, or a card on each label of a label sheet: %1.")
            .arg(labelSheetNames().join(QStringLiteral(", "))),
        QStringLiteral("card|a4|letter|LABELS"));
    const QCommandLineOption firstLabel(
        QStringLiteral("first-label"),
        QStringLiteral("With a label sheet: start at label N of the first sheet (1 = top left, then along the row)."),
        QStringLiteral("N"));
    const QCommandLineOption calibration(
        QStringLiteral("calibration"),
        QStringLiteral("Write the calibration sheet of the label sheet --sheet into the PDF file -o: every label's "
                       "outline and number, and a cross 20 mm from the top and left edges. Needs no DESIGN or LOG."));
    const QCommandLineOption cutMarks(QStringLiteral("cut-marks"),
                                      QStringLiteral("With pdf: marks where to cut the cards apart."));
    const QCommandLineOption pending(QStringLiteral("pending"),
                                     QStringLiteral("Only QSOs whose card is not sent yet (QSL_SENT not Y or I)."));
    const QCommandLineOption requested(QStringLiteral("requested"),
                                       QStringLiteral("Only QSOs whose card was asked for (QSL_SENT R or Q)."));
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("Only QSOs on or after DATE (2026-12-12)."),
                                  QStringLiteral("DATE"));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("Only QSOs on or before DATE."),
                                QStringLiteral("DATE"));
    const QCommandLineOption band(QStringLiteral("band"), QStringLiteral("Only QSOs on band B (20m)."),
                                  QStringLiteral("B"));
    const QCommandLineOption mode(QStringLiteral("mode"), QStringLiteral("Only QSOs in mode or submode M (SSB, FT8)."),
                                  QStringLiteral("M"));
    const QCommandLineOption call(QStringLiteral("call"),
                                  QStringLiteral("Only QSOs with call C; * and ? are wildcards (\"EA8/*\")."),
                                  QStringLiteral("C"));
    const QCommandLineOption perCard(
        QStringLiteral("per-card"),
        QStringLiteral("Up to N QSOs per card (default: the highest row the design's texts name, $$CALL.3 = 3)."),
        QStringLiteral("N"));
    const QCommandLineOption firstNumber(QStringLiteral("first-number"),
                                         QStringLiteral("Number the cards from N (default: the design's QSL number)."),
                                         QStringLiteral("N"));
    const QCommandLineOption name(
        QStringLiteral("name"),
        QStringLiteral(
            "File name pattern (default {num}-{call}); fields {num} {call} {station} {date} {band} {mode} {n} "
            "{bureau} {via}."),
        QStringLiteral("PATTERN"));
    const QCommandLineOption report(
        QStringLiteral("report"),
        QStringLiteral("Read $$NAME: value lines from FILE for every card, as Import Report does."),
        QStringLiteral("FILE"));
    const QCommandLineOption markSent(
        QStringLiteral("mark-sent"),
        QStringLiteral("Mark the QSOs of the written cards as sent in LOG (the log as it was is kept as "
                       "LOG.<date and time>.bak, the last ten of them)."));
    const QCommandLineOption markSentTo(QStringLiteral("mark-sent-to"),
                                        QStringLiteral("Mark them as sent in a copy of the log written to FILE."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption markAgain(
        QStringLiteral("mark-again"),
        QStringLiteral("Also mark QSOs already marked as sent, with today's date and the route "
                       "(by default they keep theirs)."));
    const QCommandLineOption jobs(QStringLiteral("jobs"),
                                  QStringLiteral("Work on N cards at once (default: one per core)."),
                                  QStringLiteral("N"));
    const QCommandLineOption list(
        QStringLiteral("list"),
        QStringLiteral("Print one line per card (number, own station, call, QSOs, file name, route, bureau key) "
                       "and write nothing."));
    const QCommandLineOption quiet(QStringList{QStringLiteral("q"), QStringLiteral("quiet")},
                                   QStringLiteral("Show no progress."));
    parser.addOptions({help,      version,  output,     format,    sheet, firstLabel, calibration, cutMarks,    pending,
                       requested, from,     to,         band,      mode,  call,       perCard,     firstNumber, name,
                       report,    markSent, markSentTo, markAgain, jobs,  list,       quiet});
    const BatchSendingOptions sending;
    parser.addOptions(sending.options());
    parser.addPositionalArgument(QStringLiteral("DESIGN"), QStringLiteral("The card design (.dsgn)."));
    parser.addPositionalArgument(QStringLiteral("LOG"), QStringLiteral("The ADIF log (.adi, .adif)."));

    if (!parser.parse(arguments))
        return usage(parser.errorText());
    if (parser.isSet(help)) {
        m_text = parser.helpText();
        return Outcome::Finished;
    }
    if (parser.isSet(version)) {
        m_text = QStringLiteral("dornvale-batch %1\n").arg(QCoreApplication::applicationVersion());
        return Outcome::Finished;
    }
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(calibration))
        return parseCalibration(parser.value(sheet), parser.value(output), files);
    if (files.size() != 2)
        return usage(files.size() < 2
                         ? QStringLiteral("a design and a log are needed: dornvale-batch [options] DESIGN LOG")
                         : QStringLiteral("too many arguments: %1").arg(files.mid(2).join(u' ')));

    BatchOptions &o = m_options;
    o = BatchOptions();
    o.designPath = files.at(0);
    o.logPath = files.at(1);
    o.list = parser.isSet(list);
    o.quiet = parser.isSet(quiet);
    o.outputFolder = parser.value(output);
    if (!o.list && o.outputFolder.isEmpty())
        return usage(QStringLiteral(
            "where should the cards go? Give a folder with -o DIR (a PDF file with --format pdf), or use --list"));

    if (parser.isSet(format)) {
        const QString value = parser.value(format).trimmed().toLower();
        if (value == u"jpeg" || value == u"jpg")
            o.format = ExportFormat::Jpeg;
        else if (value == u"png")
            o.format = ExportFormat::Png;
        else if (value == u"gif")
            o.format = ExportFormat::Gif;
        else if (value == u"pdf")
            o.pdf = true;
        else
            return usage(QStringLiteral("unknown format '%1'; use jpeg, png, gif or pdf").arg(parser.value(format)));
    }
    if ((parser.isSet(sheet) || parser.isSet(cutMarks)) && !o.pdf)
        return usage(QStringLiteral("--sheet and --cut-marks go with --format pdf"));
    if (parser.isSet(sheet) && !readSheet(parser.value(sheet)))
        return usage(QStringLiteral("unknown sheet '%1'; use card, a4, letter or a label sheet: %2")
                         .arg(parser.value(sheet), labelSheetNames().join(QStringLiteral(", "))));
    if (parser.isSet(firstLabel)) {
        if (o.sheet != PageSetup::Sheet::Labels)
            return usage(QStringLiteral("--first-label goes with a label sheet (--sheet %1)")
                             .arg(labelSheetNames().constFirst()));
        const auto value = wholeNumber(parser.value(firstLabel), 1, o.labels.labelsPerSheet());
        if (!value)
            return usage(QStringLiteral("--first-label wants a label from 1 to %1").arg(o.labels.labelsPerSheet()));
        o.firstLabel = static_cast<int>(*value) - 1;
    }
    o.cutMarks = parser.isSet(cutMarks);

    o.filter.pendingOnly = parser.isSet(pending);
    o.filter.requestedOnly = parser.isSet(requested);
    for (const auto &[option, date] : {std::pair{&from, &o.filter.from}, std::pair{&to, &o.filter.to}}) {
        if (!parser.isSet(*option))
            continue;
        *date = dateOption(parser.value(*option));
        if (!date->isValid())
            return usage(QStringLiteral("--%1 wants a date such as 2026-12-12, not '%2'")
                             .arg(option->names().constFirst(), parser.value(*option)));
    }
    if (o.filter.from.isValid() && o.filter.to.isValid() && o.filter.from > o.filter.to)
        return usage(QStringLiteral("--from is after --to"));
    o.filter.band = parser.value(band).trimmed();
    o.filter.mode = parser.value(mode).trimmed();
    o.filter.call = parser.value(call).trimmed();

    if (parser.isSet(perCard)) {
        const auto value = wholeNumber(parser.value(perCard), 1, kMaxPerCard);
        if (!value)
            return usage(QStringLiteral("--per-card wants a number from 1 to %1").arg(kMaxPerCard));
        o.perCard = *value;
    }
    if (parser.isSet(firstNumber)) {
        o.firstNumber = wholeNumber(parser.value(firstNumber), 0, kMaxFirstNumber);
        if (!o.firstNumber)
            return usage(QStringLiteral("--first-number wants a number from 0 to %1").arg(kMaxFirstNumber));
    }
    if (parser.isSet(jobs)) {
        const auto value = wholeNumber(parser.value(jobs), 1, kMaxJobs);
        if (!value)
            return usage(QStringLiteral("--jobs wants a number from 1 to %1").arg(kMaxJobs));
        o.jobs = static_cast<int>(*value);
    }

    o.namePattern = parser.isSet(name) ? parser.value(name) : CardFileNames::kDefaultPattern;
    if (const QString problem = CardFileNames::patternProblem(o.namePattern); !problem.isEmpty())
        return usage(problem);
    o.reportPath = parser.value(report);

    o.markSentTo = parser.value(markSentTo);
    o.markSent = parser.isSet(markSent) || parser.isSet(markSentTo);
    if (parser.isSet(markSentTo) && o.markSentTo.isEmpty())
        return usage(QStringLiteral("--mark-sent-to wants a file name"));
    if (const QString problem = sending.read(parser, o); !problem.isEmpty())
        return usage(problem);
    o.markAgain = parser.isSet(markAgain);
    if (o.markAgain && !o.markSent)
        return usage(QStringLiteral("--mark-again goes with --mark-sent or --mark-sent-to"));
    if (o.list && o.markSent)
        return usage(QStringLiteral("--list writes nothing, so it cannot mark QSOs as sent"));
    return Outcome::Run;
}
