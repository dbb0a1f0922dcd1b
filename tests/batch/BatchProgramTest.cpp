/*
 * Tests the dornvale-batch program end to end by starting it as a separate process through
 * runBatchProgram, then checking its exit code, standard output, standard error and the files it
 * leaves behind. The BatchProgram fixture gives each test a fresh temporary folder holding a
 * design and the ADIF log kLog. The design has a background picture and three text rows and is
 * saved with QSL number 100. The table suites ExitCodes and List swap the placeholder words DESIGN
 * and LOG for the real paths before each run. Other tests read marked logs back with parseAdif,
 * count backups with LogBackups, and hold the log's lock through LogLock to stand in for a second
 * run.
 */
#include "BatchProgramRun.h"
#include "core/CardDesign.h"
#include "core/DesignFile.h"
#include "core/log/AdifReader.h"
#include "core/log/LogBackups.h"
#include "core/log/LogLock.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Written the way logging programs write: header text, lower-case names, a
// type indicator, CR LF line ends, an own station on one QSO.
const char kLog[] =
    "Log exported for the QSL run\r\n"
    "<ADIF_VER:5>3.1.4 <PROGRAMID:6>Logger <EOH>\r\n"
    "<CALL:6>DL1ABC <QSO_DATE:8:D>20261212 <TIME_ON:4>1820 <BAND:3>20m <MODE:3>SSB <QSL_SENT:1>R <EOR>\r\n"
    "<call:10>EA8/DL1ABC <qso_date:8>20261212 <time_on:4>1900 <band:3>40m <mode:2>CW <qsl_sent:1>N <eor>\r\n"
    "<CALL:6>dl1abc <QSO_DATE:8>20261213 <TIME_ON:4>0700 <BAND:3>15m <MODE:3>FT8 <QSL_SENT:1>Y <EOR>\r\n"
    "<CALL:5>K1ABC <STATION_CALLSIGN:6>DL0XYZ <QSO_DATE:8>20261211 <TIME_ON:4>2300 <BAND:3>20M <MODE:3>SSB <EOR>\r\n"
    "<CALL:6>DL1ABC <QSO_DATE:8>20261214 <TIME_ON:4>0800 <BAND:3>10m <MODE:3>SSB <QSL_SENT:1>R <EOR>\r\n"
    "<CALL:6>DL1ABC <QSO_DATE:8>20261215 <TIME_ON:4>0900 <BAND:2>6m <MODE:3>SSB <QSL_SENT:1>Q <EOR>\r\n";

// Each test gets its own QTemporaryDir, which is removed with the fixture. No run can see another
// test's cards, backups or marked copies.
class BatchProgram : public ::testing::Test
{
protected:
    // Builds the card and the log before every test, so each run starts from the same unmarked
    // kLog.
    void SetUp() override
    {
        // A fatal failure here skips the test body. Without a folder, no later path would mean
        // anything.
        ASSERT_TRUE(dir.isValid());
        design = dir.filePath(QStringLiteral("card.dsgn"));
        log = dir.filePath(QStringLiteral("log.adi"));
        CardDesign card;
        // The cards take their pixel size from this picture.
        // WritesTheCardsAndMarksTheirQsosAsSentInACopy expects each JPEG to be 240 by 160.
        QImage background(240, 160, QImage::Format_RGB32);
        background.fill(QColor(230, 240, 255));
        card.setBackground(background);
        // The ".2" fields give the design a second QSO row. The List cases show at most two QSOs
        // per card unless --per-card says otherwise.
        for (const char *text : {"To $$CALL", "$$DATE $$UTC $$BAND", "$$DATE.2 $$UTC.2 $$BAND.2"}) {
            card.addTextObject();
            card.textObjects.last().text = QString::fromUtf8(text);
            // size() is read after addTextObject. If each call adds one entry, the three rows get
            // yPos 40, 80 and 120.
            card.textObjects.last().yPos = 40 * card.textObjects.size();
        }
        // The third argument is the first QSL number. Cards are numbered up from it, as 100 to 103
        // in the List table.
        ASSERT_TRUE(SaveDataFile(design, card, QStringLiteral("100")));
        write(log, kLog);
    }

    // writeFile does nothing when the file can't be opened, and readFile returns an empty array. A
    // failed read therefore shows up as a byte mismatch in the test's EXPECT, not as an error of
    // its own.
    static void write(const QString &path, const QByteArray &bytes) { writeFile(path, bytes); }

    static QByteArray read(const QString &path) { return readFile(path); }

    // Runs dornvale-batch without a display, as a script on a server would.
    ProgramRun run(const QStringList &arguments) const { return runBatchProgram(arguments, dir.path()); }

    // Owns every file of the test; design and log are absolute paths inside it, set in SetUp.
    QTemporaryDir dir;
    QString design;
    QString log;
};

// One row of the exit-code table: the arguments, the expected exit code and a piece of the
// expected standard error.
struct UsageCase
{
    const char *name;
    QStringList arguments; // DESIGN and LOG stand for the files made by the test
    int exitCode;
    // QString::contains of an empty string is true. Rows with "" therefore check only the exit
    // code.
    const char *saysOnError; // part of the message on standard error
};

// Google Test calls this to name a case in its output, so failures show the row's name instead of
// a byte dump.
void PrintTo(const UsageCase &c, std::ostream *os)
{
    *os << c.name;
}

// Combines the fixture with the table, so every row gets its own folder, design and log.
class ExitCodes : public BatchProgram, public ::testing::WithParamInterface<UsageCase>
{ };

} // namespace

// The table shows the scheme: 2 for a refused command line, 1 for a file that is missing, wrong or
// unwritable, and 0 when the run succeeds or has nothing to do.
TEST_P(ExitCodes, AreZeroOneOrTwoWithAMessageNamingTheProblem)
{
    QStringList arguments;
    // The argument is taken by value because replace changes it in place. Whole substrings are
    // replaced, so "LOG/cards" becomes the log's path followed by /cards.
    for (QString argument : GetParam().arguments)
        arguments << argument.replace(QStringLiteral("DESIGN"), design).replace(QStringLiteral("LOG"), log);
    // The run's working folder is the test folder, so relative names such as "out" and
    // "nowhere.dsgn" resolve there.
    const ProgramRun result = run(arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(GetParam().saysOnError))) << result.err.toStdString();
}

// In "one card", only K1ABC matches --call, so its single card takes the first number, 100. In "an
// output folder inside a file", -o puts the folder under the regular log file, so the row expects
// the system's "Not a directory" text. "a label past the sheet" expects L7160 to offer labels 1 to
// 21.
INSTANTIATE_TEST_SUITE_P(
    Table, ExitCodes,
    ::testing::Values(
        UsageCase{"no files", {}, 2, "a design and a log are needed"},
        UsageCase{"one file", {"DESIGN"}, 2, "a design and a log are needed"},
        UsageCase{"three files", {"DESIGN", "LOG", "more"}, 2, "too many arguments: more"},
        UsageCase{"an unknown option", {"--colour", "DESIGN", "LOG"}, 2, "Unknown option 'colour'"},
        UsageCase{"no output folder", {"DESIGN", "LOG"}, 2, "-o DIR"},
        UsageCase{"an unknown format", {"-f", "bmp", "--list", "DESIGN", "LOG"}, 2, "unknown format 'bmp'"},
        UsageCase{
            "an unknown sheet", {"-f", "pdf", "--sheet", "a5", "--list", "DESIGN", "LOG"}, 2, "unknown sheet 'a5'"},
        UsageCase{"a sheet for pictures", {"--sheet", "a4", "--list", "DESIGN", "LOG"}, 2, "go with --format pdf"},
        UsageCase{"cut marks for pictures", {"--cut-marks", "-o", "out", "DESIGN", "LOG"}, 2, "go with --format pdf"},
        UsageCase{"a bad date", {"--from", "2026-13-01", "--list", "DESIGN", "LOG"}, 2, "--from wants a date"},
        UsageCase{"dates the wrong way round",
                  {"--from", "20261212", "--to", "2026-12-01", "--list", "DESIGN", "LOG"},
                  2,
                  "--from is after --to"},
        UsageCase{"no QSOs per card", {"--per-card", "0", "--list", "DESIGN", "LOG"}, 2, "--per-card wants"},
        UsageCase{"a first number that is no number",
                  {"--first-number", "x", "--list", "DESIGN", "LOG"},
                  2,
                  "--first-number wants"},
        UsageCase{"no jobs", {"--jobs", "0", "-o", "out", "DESIGN", "LOG"}, 2, "--jobs wants"},
        UsageCase{"an unknown field", {"--name", "{num}-{callsign}", "--list", "DESIGN", "LOG"}, 2, "{callsign}"},
        UsageCase{"an unknown via", {"--via", "X", "--mark-sent", "-o", "out", "DESIGN", "LOG"}, 2, "--via wants"},
        UsageCase{
            "an unknown default route", {"--default-via", "X", "--list", "DESIGN", "LOG"}, 2, "--default-via wants"},
        UsageCase{"countries without a bureau outside a bureau run",
                  {"--include-no-bureau", "--list", "DESIGN", "LOG"},
                  2,
                  "--include-no-bureau goes with --via B"},
        UsageCase{"an unknown order", {"--sort", "call", "--list", "DESIGN", "LOG"}, 2, "--sort wants log or bureau"},
        UsageCase{"a first label without labels",
                  {"-f", "pdf", "--sheet", "a4", "--first-label", "2", "--list", "DESIGN", "LOG"},
                  2,
                  "--first-label goes with a label sheet"},
        UsageCase{"a label past the sheet",
                  {"-f", "pdf", "--sheet", "L7160", "--first-label", "22", "--list", "DESIGN", "LOG"},
                  2,
                  "--first-label wants a label from 1 to 21"},
        UsageCase{"a calibration sheet of A4",
                  {"--calibration", "--sheet", "a4", "-o", "cal.pdf"},
                  2,
                  "--calibration wants a label sheet"},
        UsageCase{"a calibration sheet with a log",
                  {"--calibration", "--sheet", "5160", "-o", "cal.pdf", "LOG"},
                  2,
                  "--calibration takes no DESIGN or LOG"},
        UsageCase{"an unknown envelope",
                  {"--addresses", "envelope", "--envelope", "B4", "--list", "DESIGN", "LOG"},
                  2,
                  "--envelope wants DL, C6, C5 or US10"},
        UsageCase{"addresses of an unknown kind",
                  {"--addresses", "stickers", "--list", "DESIGN", "LOG"},
                  2,
                  "--addresses wants labels or envelope"},
        UsageCase{"marking a list", {"--list", "--mark-sent", "DESIGN", "LOG"}, 2, "cannot mark"},
        UsageCase{"help", {"--help"}, 0, ""}, UsageCase{"a list", {"--list", "DESIGN", "LOG"}, 0, ""},
        UsageCase{"nothing due", {"--call", "W1AW", "-o", "out", "DESIGN", "LOG"}, 0, "nothing to do"},
        UsageCase{"one card", {"--call", "K1ABC", "-o", "out", "DESIGN", "LOG"}, 0, "Wrote 1 card (number 100) to"},
        UsageCase{"a missing design", {"--list", "nowhere.dsgn", "LOG"}, 1, "nowhere.dsgn"},
        UsageCase{"a missing log", {"--list", "DESIGN", "nowhere.adi"}, 1, "nowhere.adi"},
        UsageCase{"a missing report", {"--report", "nowhere.txt", "--list", "DESIGN", "LOG"}, 1, "nowhere.txt"},
        UsageCase{"a folder as the log", {"--list", "DESIGN", "."}, 1, "."},
        UsageCase{"a log as the design", {"--list", "LOG", "LOG"}, 1, "log.adi"},
        UsageCase{"an output folder that is a file", {"-o", "LOG", "DESIGN", "LOG"}, 1, "log.adi"},
        UsageCase{"an output folder inside a file", {"-o", "LOG/cards", "DESIGN", "LOG"}, 1, "Not a directory"},
        UsageCase{"marking again without marking",
                  {"--mark-again", "-o", "out", "DESIGN", "LOG"},
                  2,
                  "--mark-again goes with"}));

// Slips of the user: an output that is one of the inputs, under any name, is
// refused before anything is written.
TEST_F(BatchProgram, RefusesToWriteOntoItsInputs)
{
    // A file named like one of the log's backups. The program must refuse to write onto it,
    // although it is neither the log nor the design.
    const QString backup = dir.filePath(QStringLiteral("log.adi.2026-12-01T101010Z.bak"));
    write(backup, kLog);
    // A symbolic link gives the log a second name ending in .pdf. The check must compare files,
    // not the names typed.
    ASSERT_TRUE(QFile::link(log, dir.filePath(QStringLiteral("link.pdf"))));
    // The design's bytes before any run, to prove afterwards that no case touched it.
    const QByteArray designBytes = read(design);
    const struct
    {
        QStringList arguments;
        const char *says;
    } cases[] = {
        {{"-f", "pdf", "-o", "LOG", "--mark-sent", "DESIGN", "LOG"}, "it is the log"},
        {{"-f", "pdf", "-o", "link.pdf", "DESIGN", "LOG"}, "it is the log"},
        {{"-f", "pdf", "-o", "DESIGN", "DESIGN", "LOG"}, "it is the design"},
        {{"-f", "pdf", "-o", "log.adi.2026-12-01T101010Z.bak", "DESIGN", "LOG"}, "it is a backup of the log"},
        {{"-o", "cards", "--mark-sent-to", "DESIGN", "DESIGN", "LOG"}, "it is the design"},
        {{"-o", "cards", "--mark-sent-to", "log.adi.2026-12-01T101010Z.bak", "DESIGN", "LOG"}, "a backup of the log"},
    };
    // Every case must fail with exit code 1 and the message naming which input the output would
    // hit.
    for (const auto &c : cases) {
        QStringList arguments;
        for (QString argument : c.arguments)
            arguments << argument.replace(QStringLiteral("DESIGN"), design).replace(QStringLiteral("LOG"), log);
        // Labels any failure below with the full command line of the case.
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProgramRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.says))) << result.err.toStdString();
        // After each refused run, all three inputs are byte for byte as they were.
        EXPECT_EQ(read(log), QByteArray(kLog));
        EXPECT_EQ(read(design), designBytes);
        EXPECT_EQ(read(backup), QByteArray(kLog));
        // The listing must be exactly the four starting entries: no cards folder, output file,
        // backup or lock left behind. QDir::System adds FIFOs, sockets and device files, so no
        // leftover of that kind can hide.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
                  QStringList({"card.dsgn", "link.pdf", "log.adi", "log.adi.2026-12-01T101010Z.bak"}));
    }
}

// A run that could not mark its log fails before it makes a card, not after.
TEST_F(BatchProgram, ALogThatCannotBeMarkedIsRefusedBeforeTheCards)
{
    // A copy of the log in which the first QSO's BAND length is "x", not a number.
    QByteArray damaged = kLog;
    // QByteArray::replace changes every match, but only the first record holds this exact text.
    // The fourth record has 20M and no QSL_SENT.
    damaged.replace("<BAND:3>20m <MODE:3>SSB <QSL_SENT:1>R", "<BAND:x>20m <MODE:3>SSB <QSL_SENT:1>R");
    write(log, damaged);
    // Marks in place, so the program must find the damage while reading, before any card is made.
    ProgramRun result =
        run({QStringLiteral("-o"), QStringLiteral("cards"), QStringLiteral("--mark-sent"), design, log});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("could not be read in full"))) << result.err.toStdString();
    // No cards folder: the refusal came before any output was created.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("cards"))));
    EXPECT_EQ(read(log), damaged);

    // Another run is marking the log: this one waits a moment, then gives up.
    write(log, kLog);
    // Holds the lock file that LogLock names for this log, as a run marking it would. It stays
    // held until the end of the test.
    QLockFile other(LogLock::lockPathFor(log));
    ASSERT_TRUE(other.tryLock());
    // Same command, now on an intact log, so the only obstacle left is the lock.
    result = run({QStringLiteral("-o"), QStringLiteral("cards"), QStringLiteral("--mark-sent"), design, log});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("is marking it now"))) << result.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("cards"))));
    // The log still holds exactly kLog, so the refused run did not mark it.
    EXPECT_EQ(read(log), QByteArray(kLog));
}

// The disk takes the first cards and then refuses one (a folder stands where
// it would go): the run stops there and marks the QSOs of the cards written,
// and of no other.
TEST_F(BatchProgram, MarksOnlyTheQsosOfTheCardsWritten)
{
    // mkpath also creates cards. A folder where card 102's JPEG would go makes writing that card
    // fail.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("cards/102-DL1ABC.jpg"))));
    const QString marked = dir.filePath(QStringLiteral("marked.adi"));
    // With --pending there are four cards (see the List table): 100 K1ABC with 1 QSO, 101 DL1ABC
    // with 2, 102 DL1ABC with 1, and 103 EA8/DL1ABC with 1.
    const ProgramRun result =
        run({QStringLiteral("--pending"), QStringLiteral("-o"), QStringLiteral("cards"),
             QStringLiteral("--mark-sent-to"), marked, QStringLiteral("--jobs"), QStringLiteral("2"), design, log});
    EXPECT_EQ(result.exitCode, 1);
    // Card 102 fails. The two cards before it hold 1 + 2 = 3 QSOs, which is the count the run must
    // claim as marked.
    EXPECT_TRUE(result.err.contains(QStringLiteral("Stopped: wrote 2 of 4 cards"))) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("Marked 3 QSOs as sent"))) << result.err.toStdString();
    // The marks go to a copy, so the log itself stays as kLog.
    const AdifLog after = parseAdif(read(marked));
    QStringList sent;
    for (const QsoRecord &record : after.records)
        sent << record.value(QLatin1StringView("QSL_SENT"));
    // Cards 100 (K1ABC) and 101 (DL1ABC's first two pending QSOs); the third
    // record was sent already, the second and the last are on the cards not
    // written.
    EXPECT_EQ(sent, QStringList({"Y", "N", "Y", "Y", "Y", "Q"}));
}

// Two passes write the same marked copy. Each starts from the unchanged log, because
// --mark-sent-to leaves the log alone.
TEST_F(BatchProgram, QsosSentAlreadyKeepTheirDateAndRouteUnlessMarkedAgain)
{
    const QString marked = dir.filePath(QStringLiteral("marked.adi"));
    for (const bool again : {false, true}) {
        // Without --pending all six QSOs are on cards. The third record already has QSL_SENT Y, so
        // five are newly marked and one is kept.
        QStringList arguments = {QStringLiteral("-o"),
                                 QStringLiteral("cards"),
                                 QStringLiteral("--mark-sent-to"),
                                 marked,
                                 QStringLiteral("--via"),
                                 QStringLiteral("B"),
                                 design,
                                 log};
        // --mark-again goes first here; the option's position does not matter to the run.
        if (again)
            arguments.prepend(QStringLiteral("--mark-again"));
        const ProgramRun result = run(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // Both messages must appear only on the pass without --mark-again.
        EXPECT_EQ(result.err.contains(QStringLiteral("Marked 5 QSOs as sent")), !again) << result.err.toStdString();
        EXPECT_EQ(result.err.contains(QStringLiteral("1 QSO marked as sent already kept their date and route")), !again)
            << result.err.toStdString();
        const QsoRecord sentBefore = parseAdif(read(marked)).records.at(2); // QSL_SENT Y in the log
        // The record has no QSL_SENT_VIA or QSLSDATE in kLog. Without --mark-again both stay
        // empty; with it, the route becomes B and a sent date is set.
        EXPECT_EQ(sentBefore.value(QLatin1StringView("QSL_SENT_VIA")), again ? QStringLiteral("B") : QString());
        EXPECT_EQ(sentBefore.value(QLatin1StringView("QSLSDATE")).isEmpty(), !again);
    }
}

// Two runs mark the same log at once: one marks it, the other is refused
// and claims no marks.
TEST_F(BatchProgram, OfTwoRunsMarkingOneLogOneIsRefused)
{
    // Sixty QSOs with the distinct calls W10AB to W69AB, each five characters long to match
    // CALL:5, so each one is its own card.
    QByteArray many = "<ADIF_VER:5>3.1.4 <EOH>\n";
    for (int i = 0; i < 60; ++i)
        many += QStringLiteral("<CALL:5>W%1AB <QSO_DATE:8>20261201 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <EOR>\n")
                    .arg(10 + i)
                    .toLatin1();
    write(log, many);
    CardDesign card;
    // A larger picture than SetUp's makes each card take longer to write, widening the time in
    // which the two runs overlap.
    QImage background(1600, 1000, QImage::Format_RGB32);
    background.fill(QColor(200, 220, 240));
    card.setBackground(background);
    card.addTextObject();
    card.textObjects.last().text = QStringLiteral("To $$CALL");
    // Saved over the fixture's design, with cards numbered from 1.
    ASSERT_TRUE(SaveDataFile(design, card, QStringLiteral("1")));

    // Both processes are started before either is waited for, so they run at once. Their output
    // folders differ, so only the log is shared. They inherit this test process's environment, not
    // runBatchProgram's.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const char *folder : {"first", "second"}) {
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(dir.path());
        process->start(QStringLiteral(DORNVALE_BATCH_PROGRAM),
                       {QStringLiteral("-q"), QStringLiteral("--jobs"), QStringLiteral("1"), QStringLiteral("-o"),
                        QString::fromLatin1(folder), QStringLiteral("--mark-sent"), design, log});
        runs.push_back(std::move(process));
    }
    QStringList claims;
    int succeeded = 0;
    // A run that claims 60 marks is the one that marked. The other must have been refused, either
    // by the lock or by finding the log changed after it read it.
    for (const auto &process : runs) {
        ASSERT_TRUE(process->waitForFinished(120'000));
        const QString errors = QString::fromUtf8(process->readAllStandardError());
        // The bool adds 1 for each run that exited with code 0.
        succeeded += process->exitCode() == 0;
        if (errors.contains(QStringLiteral("Marked 60 QSOs as sent")))
            claims << errors;
        else
            EXPECT_TRUE(errors.contains(QStringLiteral("is marking it now"))
                        || errors.contains(QStringLiteral("changed since it was read")))
                << errors.toStdString();
    }
    // Exactly one success, one claim and one backup: the refused run left no backup of its own.
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(claims.size(), 1);
    EXPECT_EQ(LogBackups::existing(log).size(), 1);
    const AdifLog after = parseAdif(read(log));
    // Every one of the 60 QSOs ends up marked Y, none twice lost or missing.
    ASSERT_EQ(after.records.size(), 60);
    for (const QsoRecord &record : after.records)
        EXPECT_EQ(record.value(QLatin1StringView("QSL_SENT")), QStringLiteral("Y"));
}

// A file-size limit (ulimit -f) is a write error with a message, not a kill
// by SIGXFSZ: the run says which file and why, and keeps the log as it was.
TEST_F(BatchProgram, AFileSizeLimitIsAnErrorWithAMessage)
{
    // The shell limits file size to one block and then execs the program. The program path is
    // passed as $0 and the rest as "$@", so the exit status seen is the program's own. Past such a
    // limit a process gets SIGXFSZ, which kills it by default. A normal exit therefore shows the
    // program saw the write fail, with the system's "File too large" text.
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    shell.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("ulimit -f 1 && exec \"$0\" \"$@\""),
                 QStringLiteral(DORNVALE_BATCH_PROGRAM), QStringLiteral("-q"), QStringLiteral("-f"),
                 QStringLiteral("png"), QStringLiteral("-o"), QStringLiteral("cards"), QStringLiteral("--mark-sent"),
                 design, log});
    ASSERT_TRUE(shell.waitForFinished(120'000));
    const QString errors = QString::fromUtf8(shell.readAllStandardError());
    EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(shell.exitCode(), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("File too large"))) << errors.toStdString();
    // The failed run leaves the log exactly as kLog.
    EXPECT_EQ(read(log), QByteArray(kLog));
}

TEST_F(BatchProgram, ListKeepsOneLinePerCardWhateverTheCallHolds)
{
    // The CALL lengths count the control characters: "W1", tab, "A", newline, "B" is 7, and "K1",
    // CR, "AB" is 5.
    write(log, "<CALL:7>W1\tA\nB <EOR>\n<CALL:5>K1\rAB <EOR>\n");
    const ProgramRun result = run({QStringLiteral("--list"), design, log});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The list escapes tab, newline and CR in the call column as \t, \n and \r. In the file name
    // it turns them into underscores. Each card stays on exactly one output line, which splitting
    // on newlines checks.
    EXPECT_EQ(result.out.split(u'\n', Qt::SkipEmptyParts),
              QStringList({"100\t\tW1\\tA\\nB\t1\t100-W1_A_B.jpg\tB\tW1", "101\t\tK1\\rAB\t1\t101-K1_AB.jpg\tB\tW1"}));
}

TEST_F(BatchProgram, ListEscapesBackslashesAndWritesOtherCharactersInUtf8)
{
    // The ADIF lengths count bytes. "W1Ä", tab, "B" is 6 bytes for 5 characters, and "DLÜ" is 4
    // bytes for 3.
    write(log,
          "<CALL:5>W1\\AB <EOR>\n<CALL:6>W1\xC3\x84\tB <EOR>\n<STATION_CALLSIGN:4>DL\xC3\x9C <CALL:4>K1AB <EOR>\n");
    const ProgramRun result = run({QStringLiteral("--list"), design, log});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.split(u'\n', Qt::SkipEmptyParts),
              QStringList({QStringLiteral("100\t\tW1\\\\AB\t1\t100-W1_AB.jpg\tB\tW1"),
                           QStringLiteral("101\t\tW1\u00C4\\tB\t1\t101-W1\u00C4_B.jpg\tB\tW1"),
                           QStringLiteral("102\tDL\u00DC\tK1AB\t1\t102-K1AB.jpg\tB\tW1")}));
}

TEST_F(BatchProgram, ListPrintsACallHoldingPercentSignsAsItIs)
{
    // A call holding % followed by a digit, which a text formatter could take as a placeholder.
    write(log, "<CALL:6>W1%4%A <EOR>\n");
    const ProgramRun result = run({QStringLiteral("--list"), design, log});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << result.out.toStdString();
    const QStringList columns = lines.first().split(u'\t');
    // Seven columns: number, own station, call, QSO count, file name, route and bureau key.
    ASSERT_EQ(columns.size(), 7) << lines.first().toStdString();
    EXPECT_EQ(columns.at(2), QStringLiteral("W1%4%A"));
    EXPECT_EQ(columns.at(3), QStringLiteral("1"));
}

TEST_F(BatchProgram, VersionAndHelpGoToStandardOutput)
{
    // Only the name and a major version of 0 are checked.
    const ProgramRun version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("dornvale-batch 0."))) << version.out.toStdString();
    const ProgramRun help = run({QStringLiteral("--help")});
    // Every option, the two label sheets and the two name fields must be named in the help text on
    // standard output.
    for (const char *option : {"--output",
                               "--format",
                               "--pending",
                               "--requested",
                               "--from",
                               "--to",
                               "--band",
                               "--mode",
                               "--call",
                               "--per-card",
                               "--first-number",
                               "--name",
                               "--mark-sent",
                               "--mark-sent-to",
                               "--via",
                               "--jobs",
                               "--list",
                               "--sheet",
                               "--first-label",
                               "--calibration",
                               "--default-via",
                               "--sort",
                               "--include-no-bureau",
                               "--summary-csv",
                               "--addresses",
                               "--address-book",
                               "--envelope",
                               "L7160",
                               "5160",
                               "{bureau}",
                               "{via}"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(option))) << option;
}

namespace {

// One row of the list table: extra options and the exact lines --list must print.
struct ListCase
{
    const char *name;
    QStringList options;
    QStringList lines; // number, own station, call, QSOs, file name, route, bureau key
};

// Names the case in Google Test's output instead of dumping the struct.
void PrintTo(const ListCase &c, std::ostream *os)
{
    *os << c.name;
}

// Combines the fixture with the list table, so each row runs against a fresh design and log.
class List : public BatchProgram, public ::testing::WithParamInterface<ListCase>
{ };

} // namespace

// The design names two rows and its QSL number is 100.
TEST_P(List, PrintsOneTabSeparatedLinePerCardAndWritesNothing)
{
    // The row's options come first, then --list and the two inputs.
    const ProgramRun result = run(GetParam().options + QStringList{QStringLiteral("--list"), design, log});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.split(u'\n', Qt::SkipEmptyParts), GetParam().lines);
    // --list writes nothing: the folder still holds only the two inputs, with no cards, backup or
    // lock file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList({"card.dsgn", "log.adi"}));
}

// With all QSOs, DL1ABC has four, because the lower-case dl1abc counts as the same call. At two
// per card that gives cards 101 and 102. "pending" drops the QSO already sent Y, leaving 2 + 1.
// "requested" keeps the R, R and Q QSOs. "a band" matches 20m and 20M alike, "a mode" matches ft8
// to FT8, and the date range accepts both date forms.
INSTANTIATE_TEST_SUITE_P(
    Table, List,
    ::testing::Values(
        ListCase{"all QSOs",
                 {},
                 {"100\tDL0XYZ\tK1ABC\t1\t100-K1ABC.jpg\tB\tW1", "101\t\tDL1ABC\t2\t101-DL1ABC.jpg\tB\tDL",
                  "102\t\tDL1ABC\t2\t102-DL1ABC.jpg\tB\tDL", "103\t\tEA8/DL1ABC\t1\t103-EA8_DL1ABC.jpg\tB\tDL"}},
        ListCase{"pending",
                 {"--pending"},
                 {"100\tDL0XYZ\tK1ABC\t1\t100-K1ABC.jpg\tB\tW1", "101\t\tDL1ABC\t2\t101-DL1ABC.jpg\tB\tDL",
                  "102\t\tDL1ABC\t1\t102-DL1ABC.jpg\tB\tDL", "103\t\tEA8/DL1ABC\t1\t103-EA8_DL1ABC.jpg\tB\tDL"}},
        ListCase{"requested",
                 {"--requested"},
                 {"100\t\tDL1ABC\t2\t100-DL1ABC.jpg\tB\tDL", "101\t\tDL1ABC\t1\t101-DL1ABC.jpg\tB\tDL"}},
        ListCase{"requested, three per card, from 7, named and as PNG",
                 {"--requested", "--per-card", "3", "--first-number", "7", "--name", "{call} {n}", "-f", "png"},
                 {"7\t\tDL1ABC\t3\tDL1ABC 1.png\tB\tDL"}},
        ListCase{"a band",
                 {"--band", "20M"},
                 {"100\tDL0XYZ\tK1ABC\t1\t100-K1ABC.jpg\tB\tW1", "101\t\tDL1ABC\t1\t101-DL1ABC.jpg\tB\tDL"}},
        ListCase{"a mode", {"--mode", "ft8"}, {"100\t\tDL1ABC\t1\t100-DL1ABC.jpg\tB\tDL"}},
        ListCase{"a call pattern", {"--call", "EA8/*"}, {"100\t\tEA8/DL1ABC\t1\t100-EA8_DL1ABC.jpg\tB\tDL"}},
        ListCase{
            "a date range", {"--from", "2026-12-13", "--to", "20261214"}, {"100\t\tDL1ABC\t2\t100-DL1ABC.jpg\tB\tDL"}},
        ListCase{"nothing due", {"--call", "W1AW"}, {}}));

// --via is given in lower case, yet the marks are written as B. --sort log keeps the cards in the
// log's order.
TEST_F(BatchProgram, WritesTheCardsAndMarksTheirQsosAsSentInACopy)
{
    const QString marked = dir.filePath(QStringLiteral("marked.adi"));
    // In the log's order: a bureau run would sort them for the bureau.
    const ProgramRun result = run({QStringLiteral("--pending"), QStringLiteral("-o"), QStringLiteral("cards"),
                                   QStringLiteral("--mark-sent-to"), marked, QStringLiteral("--via"),
                                   QStringLiteral("b"), QStringLiteral("--sort"), QStringLiteral("log"),
                                   QStringLiteral("--jobs"), QStringLiteral("2"), design, log});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Sorted by name, which for these files is also card-number order.
    const QStringList files = QDir(dir.filePath(QStringLiteral("cards"))).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, QStringList({"100-K1ABC.jpg", "101-DL1ABC.jpg", "102-DL1ABC.jpg", "103-EA8_DL1ABC.jpg"}));
    for (const QString &file : files)
        EXPECT_EQ(QImage(dir.filePath(QStringLiteral("cards/") + file)).size(), QSize(240, 160));
    // Plain progress lines, as standard error is no terminal here.
    EXPECT_TRUE(result.err.contains(QStringLiteral("1/4 100-K1ABC.jpg\n"))) << result.err.toStdString();
    // 100 plus the four cards written gives 104.
    EXPECT_TRUE(result.err.contains(QStringLiteral("The next QSL number is 104."))) << result.err.toStdString();

    EXPECT_EQ(read(log), QByteArray(kLog)); // the log itself is untouched
    const AdifLog after = parseAdif(read(marked));
    ASSERT_EQ(after.records.size(), 6);
    // All six records end up Y, including the one that was Y before the run.
    for (const QsoRecord &record : after.records) {
        EXPECT_EQ(record.value(QLatin1StringView("QSL_SENT")), QStringLiteral("Y"));
        // The QSO dated 20261213 is the only one sent before the run. It keeps its empty route
        // while the five newly marked get B.
        const bool wasSent = record.value(QLatin1StringView("QSO_DATE")) == u"20261213";
        EXPECT_EQ(record.value(QLatin1StringView("QSL_SENT_VIA")), wasSent ? QString() : QStringLiteral("B"));
    }
}

// Marks the log itself. First it keeps the original bytes as a backup whose name the run prints.
TEST_F(BatchProgram, MarksInPlaceAfterKeepingTheLogAsItWas)
{
    const ProgramRun result = run({QStringLiteral("--requested"), QStringLiteral("-q"), QStringLiteral("-o"),
                                   QStringLiteral("cards"), QStringLiteral("--mark-sent"), design, log});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // -q turns off progress lines such as "1/2".
    EXPECT_FALSE(result.err.contains(QStringLiteral("1/2"))); // quiet: no progress
    // Exactly one backup, and it holds the log exactly as kLog was.
    const QStringList backups = LogBackups::existing(log);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(read(backups.first()), QByteArray(kLog));
    EXPECT_TRUE(result.err.contains(QFileInfo(backups.first()).fileName())) << result.err.toStdString();
    const AdifLog after = parseAdif(read(log));
    ASSERT_EQ(after.records.size(), 6);
    QStringList sent;
    for (const QsoRecord &record : after.records)
        sent << record.value(QLatin1StringView("QSL_SENT"));
    // --requested marks the R, R and Q QSOs (records 1, 5 and 6). The N and the Y stay as they
    // were, and K1ABC's record never had a QSL_SENT.
    EXPECT_EQ(sent, QStringList({"Y", "N", "Y", "", "Y", "Y"}));
}

namespace {

// What pdfinfo says of a PDF, or nothing where poppler-utils is missing.
QString pdfInfo(const QString &pdf)
{
    // An empty string also comes back when pdfinfo can't be started, since waitForFinished then
    // returns false.
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    if (!process.waitForFinished(60'000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// The four pending cards go into one PDF, and all six QSOs must end up Y in the marked copy.
TEST_F(BatchProgram, WritesEveryCardIntoOnePdfAndMarksThemAll)
{
    struct Case
    {
        QStringList options;
        const char *pages;
        // A 140 mm width is 140 / 25.4 × 72 ≈ 397 points. The 240 by 160 picture has a 3:2 shape,
        // giving about 93.3 mm, or ≈ 265 points.
        const char *pageSize; // in points, as pdfinfo gives it
    };
    // Four cards: a page each at the card's size (140 mm wide by default, the
    // height from the picture's shape), or the four on one landscape A4 sheet.
    for (const Case &c :
         {Case{{}, "4", "397 x 265"},
          Case{{QStringLiteral("--sheet"), QStringLiteral("a4"), QStringLiteral("--cut-marks")}, "1", "842 x 595"}}) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        const QString pdf = dir.filePath(QStringLiteral("cards/all.pdf"));
        const QString marked = dir.filePath(QStringLiteral("marked.adi"));
        // Removes the previous pass's PDF, so pdfinfo can only read this pass's output.
        QFile::remove(pdf);
        const ProgramRun result =
            run(QStringList{QStringLiteral("--pending"), QStringLiteral("-f"), QStringLiteral("pdf"),
                            QStringLiteral("-o"), pdf, QStringLiteral("--mark-sent-to"), marked}
                + c.options + QStringList{design, log});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // The message gives the range of card numbers, 100 to 103, with an en dash.
        EXPECT_TRUE(result.err.contains(QStringLiteral("Wrote 4 cards (numbers 100–103) to")))
            << result.err.toStdString();
        const QString info = pdfInfo(pdf);
        // GTEST_SKIP leaves the test at once. That also skips the marks check and the second pass.
        if (info.isEmpty())
            GTEST_SKIP() << "pdfinfo (poppler-utils) is needed to read the PDF";
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(QLatin1String(c.pages)))))
            << info.toStdString();
        EXPECT_TRUE(
            info.contains(QRegularExpression(QStringLiteral("Page size:\\s+%1 pts").arg(QLatin1String(c.pageSize)))))
            << info.toStdString();
        const AdifLog after = parseAdif(read(marked));
        ASSERT_EQ(after.records.size(), 6);
        for (const QsoRecord &record : after.records)
            EXPECT_EQ(record.value(QLatin1StringView("QSL_SENT")), QStringLiteral("Y"));
    }
}

// With -f pdf and no output given, both requested cards list the same single PDF, card.pdf, as
// their file.
TEST_F(BatchProgram, ListsThePdfAsTheFileOfEveryCard)
{
    const ProgramRun result = run({QStringLiteral("--requested"), QStringLiteral("-f"), QStringLiteral("pdf"),
                                   QStringLiteral("--list"), design, log});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("100\t\tDL1ABC\t2\tcard.pdf\tB\tDL\n101\t\tDL1ABC\t1\tcard.pdf\tB\tDL\n"));
}
