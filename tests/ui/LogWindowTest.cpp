// The log beside the design: opening and filtering, the card preview,
// making cards (compared with dornvale-batch byte for byte), cancelling,
// marking as sent, unreadable logs and Insert ▸ Log Field.

#include "UiTestSupport.h"
#include "../render/RecordingPaintDevice.h"

#include "core/DesignFile.h"
#include "core/log/AdifReader.h"
#include "core/log/CardGrouping.h"
#include "core/log/LogIndex.h"
#include "core/log/LogBackups.h"
#include "render/CardsJob.h"
#include "ui/log/LogDialogs.h"
#include "ui/log/LogFilterBar.h"
#include "ui/log/LogPanel.h"
#include "ui/log/LogTableModel.h"
#include "ui/log/MakeCardsDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

// A log as logging programs write it: a WSJT-X-like header and lower-case
// tags on one line per QSO, then N1MM-like upper case with CR LF; one record
// has lost its call.
const char kLog[] =
    "WSJT-X ADIF Export\n<adif_ver:5>3.1.0 <programid:6>WSJT-X <EOH>\n"
    "<call:6>DL1ABC <gridsquare:4>JO62 <mode:3>FT8 <rst_sent:3>-10 <rst_rcvd:3>-12 <qso_date:8>20261201 "
    "<time_on:6>101500 <band:3>20m <station_callsign:5>G4XYZ <qsl_sent:1>N <eor>\n"
    "<call:6>DL1ABC <gridsquare:4>JO62 <mode:3>FT8 <rst_sent:3>-07 <qso_date:8>20261201 "
    "<time_on:6>103000 <band:3>40m <station_callsign:5>G4XYZ <qsl_sent:1>N <eor>\n"
    "<CALL:6>DL1ABC <QSO_DATE:8>20261202 <TIME_ON:4>0900 <BAND:3>20M <MODE:2>CW <RST_SENT:3>599 "
    "<STATION_CALLSIGN:5>G4XYZ <EOR>\r\n"
    "<CALL:4>K1AA <QSO_DATE:8>20261203 <TIME_ON:4>1200 <BAND:3>20M <MODE:3>SSB <RST_SENT:2>59 "
    "<STATION_CALLSIGN:5>G4XYZ <QSL_SENT:1>Y <QSL_SENT_VIA:1>B <EOR>\r\n"
    "<CALL:4>K1AA <QSO_DATE:8>20261204 <TIME_ON:4>1300 <BAND:3>15M <MODE:3>SSB <RST_SENT:2>57 "
    "<STATION_CALLSIGN:5>G4XYZ <QSL_SENT:1>R <QSL_RCVD:1>Y <EOR>\r\n"
    "<CALL:6>JA1XYZ <QSO_DATE:8>20261205 <TIME_ON:4>0800 <BAND:3>20M <MODE:2>CW <RST_SENT:3>579 "
    "<STATION_CALLSIGN:5>G4XYZ <QSL_SENT:1>Q <EOR>\r\n"
    "<CALL:10>EA8/DL1ABC <QSO_DATE:8>20261206 <TIME_ON:4>2200 <BAND:3>10M <MODE:3>FT8 <RST_SENT:3>+02 "
    "<STATION_CALLSIGN:5>G4XYZ <EOR>\r\n"
    "<QSO_DATE:8>20261207 <TIME_ON:4>0100 <BAND:3>20M <MODE:2>CW <EOR>\r\n";

// Returns the path it was given, so a caller can write the file and keep its path in one
// expression; a failed open is reported by EXPECT_TRUE without ending the test.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Gives an empty array when the file cannot be opened, so before-and-after comparisons of a log
// still run.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds a text at the given height; its name is the first twelve characters of its text.
void addText(CardDesign &design, const QString &value, qint64 y)
{
    design.addTextObject();
    TextObjectClass &object = design.textObjects.last();
    object.name = value.left(12);
    object.text = value;
    object.yPos = y;
}

// Stands in for the log's dialogs. While it lives, it is the instance LogDialogs hands out; it
// records what each dialog was offered and answers with whatever the test has set, and an answer
// left unset comes back empty.
class LogDialogsForTests : public LogDialogs
{
public:
    LogDialogsForTests() { LogDialogs::setInstance(this); }
    ~LogDialogsForTests() override { LogDialogs::setInstance(nullptr); }

    std::optional<QString> openLog(QWidget *) override { return logAnswer; }
    std::optional<MakeCardsRequest> makeCards(QWidget *, const MakeCardsRequest &, qsizetype shown,
                                              qsizetype selected) override
    {
        // Keeps the counts of cards shown and QSOs selected that the dialog was offered, for tests
        // that check them.
        offered = {shown, selected};
        return request;
    }
    std::optional<DirectMailRequest> directMail(QWidget *, const DirectMailRequest &last, qsizetype, qsizetype) override
    {
        lastDirectMail = last;
        return directMailRequest;
    }
    void showSummary(QWidget *, const QString &, const QString &text) override { summaries << text; }
    // With cancelAtFirstCard the first progress signal cancels the job, so some but not all cards
    // are made; with cancelAtOnce the cancel comes before the job has started.
    void jobStarted(QProgressDialog &dialog, CardsJob &job) override
    {
        if (cancelAtFirstCard)
            QObject::connect(&job, &CardsJob::progress, &dialog, [&dialog] { emit dialog.canceled(); });
        if (cancelAtOnce)
            emit dialog.canceled();
    }

    std::optional<QString> logAnswer;
    std::optional<MakeCardsRequest> request;
    std::optional<DirectMailRequest> directMailRequest;
    DirectMailRequest lastDirectMail;
    // -1 in both places shows that the Make Cards dialog was never asked.
    std::pair<qsizetype, qsizetype> offered{-1, -1};
    QStringList summaries;
    bool cancelAtFirstCard = false;
    bool cancelAtOnce = false; // before the job starts
};

} // namespace

// Each test gets a fresh temporary folder holding kLog as log.adi. It also gets the dialogs above,
// which are the instance from construction until the test ends.
class LogWindowTest : public DesignerWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        logPath = writeFile(dir.filePath("log.adi"), kLog);
    }

    // A window with a 600 × 400 card whose texts name three QSO rows.
    DesignerWindow *windowWithDesign()
    {
        // The first text names the call and the QSL number, and the next three fill the first,
        // second and third QSO rows, so a card holds up to three QSOs. selectObject(-1) leaves no
        // text selected, and the repaint draws the canvas before any log is opened.
        DesignerWindow *window = makeWindow();
        CardDesign design;
        addText(design, "To: $$CALL  QSL $$NUM", 60);
        addText(design, "$$DATE $$UTC $$BAND $$MODE $$RST_SENT", 120);
        addText(design, "$$DATE.2 $$UTC.2 $$BAND.2 $$MODE.2 $$RST_SENT.2", 160);
        addText(design, "$$DATE.3 $$UTC.3 $$BAND.3 $$MODE.3 $$RST_SENT.3", 200);
        QImage card(600, 400, QImage::Format_RGB32);
        card.fill(QColor(40, 90, 160));
        design.setBackground(card);
        window->document().replaceDesign(design, QString());
        window->updateObjectList();
        window->selectObject(-1);
        control<QWidget>(window, "Canvas1")->repaint();
        return window;
    }

    static LogPanel *panel(DesignerWindow *window) { return window->logCommands().panel(); }

    static bool openLog(DesignerWindow *window, const QString &path) { return window->logCommands().openLogFile(path); }

    // Renders the canvas to a recording device and returns the strings drawn, which is the preview
    // with its fields filled in from the current card.
    static QStringList drawnTexts(DesignerWindow *window)
    {
        RecordingPaintDevice device(656, 666);
        window->canvas().render(&device);
        QStringList texts;
        for (const PaintOperation &operation : device.texts())
            texts << operation.text;
        return texts;
    }

    static QString label(DesignerWindow *window, const char *name) { return control<QLabel>(window, name)->text(); }

    QTemporaryDir dir;
    QString logPath;
    LogDialogsForTests logDialogs;
};

// Without a log there is no panel, the log actions are off, and the canvas draws the field names
// as written.
TEST_F(LogWindowTest, WithoutALogTheWindowIsAsBefore)
{
    DesignerWindow *window = windowWithDesign();
    EXPECT_EQ(window->findChild<LogPanel *>(), nullptr);
    EXPECT_FALSE(window->actions().logClose->isEnabled());
    EXPECT_FALSE(window->actions().logMakeCards->isEnabled());
    EXPECT_FALSE(drawnTexts(window).filter("To: $$CALL").isEmpty());
}

TEST_F(LogWindowTest, OpenFilterAndCount)
{
    DesignerWindow *window = windowWithDesign();
    logDialogs.logAnswer = logPath;
    window->actions().logOpen->trigger();
    ASSERT_NE(panel(window), nullptr);
    // The table and its counts are there at once: the QSOs were indexed as they were read.
    EXPECT_EQ(control<QTableView>(window, "LogTable")->model()->rowCount(), 8);
    // The eight records show as eight rows, but the last has no call and makes no card. The other
    // seven make four cards: DL1ABC's three QSOs, K1AA's two, JA1XYZ's and EA8/DL1ABC's.
    EXPECT_EQ(label(window, "LogCounts"), "8 QSOs shown · 4 cards for 7 QSOs");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    QTableView *table = control<QTableView>(window, "LogTable");
    EXPECT_EQ(table->model()->rowCount(), 8);
    EXPECT_EQ(table->model()->columnCount(), 9);
    EXPECT_EQ(table->model()->index(0, 1).data().toString(), "2026-12-01");
    EXPECT_EQ(table->model()->index(0, 2).data().toString(), "10:15");
    EXPECT_EQ(label(window, "LogCounts"), "8 QSOs shown · 4 cards for 7 QSOs");

    // Pending only drops record 3, K1AA's QSO that was sent already, leaving seven shown and six
    // on cards.
    control<QCheckBox>(window, "LogFilterPending")->setChecked(true);
    EXPECT_EQ(label(window, "LogCounts"), "7 QSOs shown · 4 cards for 6 QSOs");
    control<QCheckBox>(window, "LogFilterPending")->setChecked(false);

    auto *band = control<QComboBox>(window, "LogFilterBand");
    // The box's data is the lower-case band. Records 0, 2, 3, 5 and 7 are on 20 m; without the
    // callless record 7, they make cards for DL1ABC, K1AA and JA1XYZ.
    band->setCurrentIndex(band->findData("20m"));
    EXPECT_EQ(label(window, "LogCounts"), "5 QSOs shown · 3 cards for 4 QSOs");
    band->setCurrentIndex(0);

    auto *call = control<QLineEdit>(window, "LogFilterCall");
    // The call is typed in lower case and still matches DL1ABC's three QSOs and EA8/DL1ABC too,
    // which gives two cards for four QSOs.
    call->setText("dl1abc");
    QTest::keyClick(call, Qt::Key_Return);
    EXPECT_EQ(label(window, "LogCounts"), "4 QSOs shown · 2 cards for 4 QSOs");

    // The table's cards are the ones QsoFilter chooses, for any filter.
    const AdifLog &log = *window->logCommands().session().log();
    QsoFilter byDate;
    byDate.from = QDate(2026, 12, 2);
    byDate.to = QDate(2026, 12, 5);
    QsoFilter requested;
    requested.requestedOnly = true;
    QsoFilter ft8;
    ft8.mode = "ft8";
    // Setting a filter on the session directly, whether by dates, requested only or a lower-case
    // mode, must leave the model with exactly the records QsoFilter chooses.
    for (const QsoFilter &filter : {QsoFilter(), byDate, requested, ft8}) {
        window->logCommands().session().setFilter(filter);
        EXPECT_EQ(window->logCommands().session().model().chosen(), filter.chosen(log));
    }

    // Sorting by call keeps every QSO and puts the calls in order.
    window->logCommands().session().setFilter(QsoFilter());
    // The QSO without a call sorts first, as an empty string.
    table->sortByColumn(0, Qt::AscendingOrder);
    QStringList calls;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        calls << table->model()->index(row, 0).data().toString();
    EXPECT_EQ(calls, QStringList({"", "DL1ABC", "DL1ABC", "DL1ABC", "EA8/DL1ABC", "JA1XYZ", "K1AA", "K1AA"}));

    // Closing the log takes the panel away, and the preview no longer draws any of the log's
    // values.
    window->actions().logClose->trigger();
    QApplication::processEvents();
    EXPECT_EQ(window->logCommands().panel(), nullptr);
    EXPECT_FALSE(drawnTexts(window).join('\n').contains("DL1ABC"));
}

// The log is read and indexed off the window's thread, in one pass: the window
// shows what indexing the whole log afterwards gives, under the filter it had.
TEST_F(LogWindowTest, AnOpenedLogIsIndexedAsIndexingItAfterwardsWould)
{
    // Describes each card by its number, own station, call and record indices, so that two
    // groupings can be compared as text.
    const auto described = [](const QList<QslCard> &cards) {
        QStringList lines;
        for (const QslCard &card : cards) {
            QStringList records;
            for (qsizetype record : card.records)
                records.append(QString::number(record));
            lines.append(
                QStringLiteral("%1 %2 %3: %4").arg(card.number).arg(card.ownStation, card.call, records.join(' ')));
        }
        return lines;
    };
    QsoFilter pending;
    pending.pendingOnly = true;
    // The filter is set before the log is opened. The index built while reading must equal one
    // built from a second read of the file, and the cards must equal those grouped afresh with the
    // session's rows per card and first number.
    for (const QsoFilter &filter : {QsoFilter(), pending}) {
        SCOPED_TRACE(filter.pendingOnly ? "pending only" : "all QSOs");
        DesignerWindow *window = windowWithDesign();
        LogSession &session = window->logCommands().session();
        session.setFilter(filter);
        ASSERT_TRUE(openLog(window, logPath));
        AdifLog afterwards;
        ASSERT_TRUE(readAdifFile(logPath, afterwards));
        EXPECT_TRUE(session.model().logIndex() == LogIndex(afterwards));
        const CardGrouping grouping =
            CardGrouping::group(afterwards, filter.chosen(afterwards), session.perCard(), session.firstNumber());
        EXPECT_EQ(described(session.grouping().cards), described(grouping.cards));
        // The rows shown are the records the filter matches, counted over the log as read again.
        const auto shown = std::count_if(afterwards.records.begin(), afterwards.records.end(),
                                         [&filter](const QsoRecord &record) { return filter.matches(record); });
        EXPECT_EQ(session.model().rowCount(), shown);
    }
}

TEST_F(LogWindowTest, StepThroughTheCardPreview)
{
    DesignerWindow *window = windowWithDesign();
    // The QSL number is set before opening, so the first card is numbered 17 and the next one 18.
    window->findChild<QLineEdit *>("TextFieldQSL")->setText("17");
    ASSERT_TRUE(openLog(window, logPath));

    QStringList texts = drawnTexts(window);
    EXPECT_TRUE(texts.contains("To: DL1ABC  QSL 17")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("2026-12-01 10:15 20m FT8 -10"));
    EXPECT_TRUE(texts.contains("2026-12-01 10:30 40m FT8 -07"));
    // The band keeps the case the log wrote it in.
    EXPECT_TRUE(texts.contains("2026-12-02 09:00 20M CW 599"));
    EXPECT_EQ(label(window, "LogCardLabel"), "Card 1 of 4");
    EXPECT_EQ(label(window, "LogCardCall"), "DL1ABC");

    // Next (Page Down): K1AA's two QSOs; the third row is left off.
    window->actions().logNext->trigger();
    texts = drawnTexts(window);
    EXPECT_TRUE(texts.contains("To: K1AA  QSL 18")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("2026-12-04 13:00 15M SSB 57"));
    // Only two date lines are drawn, because the third row's fields are left off when a card has
    // two QSOs.
    EXPECT_EQ(texts.filter("2026-12").size(), 2);
    EXPECT_EQ(label(window, "LogCardLabel"), "Card 2 of 4");
    EXPECT_EQ(label(window, "LogCardCall"), "K1AA");

    // Two steps on reach card 4, EA8/DL1ABC, and one step back reaches JA1XYZ on card 3.
    control<QPushButton>(window, "LogNextCard")->click();
    control<QPushButton>(window, "LogNextCard")->click();
    EXPECT_EQ(label(window, "LogCardCall"), "EA8/DL1ABC");
    control<QPushButton>(window, "LogPreviousCard")->click();
    EXPECT_EQ(label(window, "LogCardCall"), "JA1XYZ");

    // Selecting a QSO previews its card.
    QTableView *table = control<QTableView>(window, "LogTable");
    // Row 1 is DL1ABC's second QSO, which is on card 1.
    table->selectRow(1);
    EXPECT_EQ(label(window, "LogCardLabel"), "Card 1 of 4");

    // The design stays editable: an edited text shows on the card at once.
    clickRow(window, 0);
    // With the first text selected, this field edits it, and the preview fills in the new text at
    // once.
    auto *field = control<QLineEdit>(window, "TextFieldText");
    field->setText("Dear $$CALL");
    EXPECT_TRUE(drawnTexts(window).contains("Dear DL1ABC"));

    // A design with one row makes a card per QSO.
    field->setText("$$CALL");
    // Deleting from the highest index down keeps each lower index naming the same text. With only
    // the first text left, naming $$CALL alone, each card holds one QSO, so the seven QSOs with a
    // call make seven cards.
    for (qint64 i : {3, 2, 1})
        window->document().deleteTextObject(i);
    EXPECT_EQ(label(window, "LogCardLabel"), "Card 1 of 7");
}

TEST_F(LogWindowTest, TheCardsFollowTheDocumentsEditsAndNotItsPaints)
{
    DesignerWindow *window = windowWithDesign();
    ASSERT_TRUE(openLog(window, logPath));
    LogSession &session = window->logCommands().session();
    QSignalSpy regrouped(&session, &LogSession::cardsChanged);
    // Painting, however often, must not regroup the cards.
    for (int paint = 0; paint < 3; ++paint)
        window->canvas().repaint();
    drawnTexts(window);
    EXPECT_EQ(regrouped.count(), 0);

    // Each edit, done or undone, regroups at once, before any paint, and
    // only when the rows the texts name or the QSL number changed.
    clickRow(window, 3);
    auto *text = control<QLineEdit>(window, "TextFieldText");
    auto *name = control<QLineEdit>(window, "TextFieldName");
    auto *qsl = control<QLineEdit>(window, "TextFieldQSL");
    struct Step
    {
        const char *edit;
        std::function<void()> make;
        qsizetype perCard;
        qint64 firstNumber;
        qsizetype cards;
        int regroups;
    };
    // Traced: with $$CALL.2 as the highest row named, two QSOs go on a card and DL1ABC's three
    // split over two cards, five in all. A rename names no new row and does not regroup. The QSL
    // number does regroup and moves the first number to 100. Undoing the rename does not regroup,
    // undoing the text brings back three rows and four cards, and deleting the third-row text
    // leaves two rows again.
    const Step steps[] = {
        {"a text names two rows", [&] { text->setText("$$CALL.2"); }, 2, 1, 5, 1},
        {"a rename", [&] { name->setText("Second row"); }, 2, 1, 5, 1},
        {"the QSL number", [&] { qsl->setText("100"); }, 2, 100, 5, 2},
        {"undo of the number", [&] { window->document().undo(); }, 2, 1, 5, 3},
        {"undo of the rename", [&] { window->document().undo(); }, 2, 1, 5, 3},
        {"undo of the text", [&] { window->document().undo(); }, 3, 1, 4, 4},
        {"a text row deleted", [&] { window->document().deleteTextObject(3); }, 2, 1, 5, 5},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.edit);
        step.make();
        EXPECT_EQ(session.perCard(), step.perCard);
        EXPECT_EQ(session.firstNumber(), step.firstNumber);
        EXPECT_EQ(session.grouping().cards.size(), step.cards);
        EXPECT_EQ(regrouped.count(), step.regroups);
    }
    // Card 1 is numbered 1 again, the number the undo put back.
    EXPECT_EQ(label(window, "LogCardLabel"), "Card 1 of 5");
    EXPECT_TRUE(drawnTexts(window).contains("To: DL1ABC  QSL 1"));
}

TEST_F(LogWindowTest, MadeCardsEqualTheBatchProgramsByteForByte)
{
    // On the picture, and on blank stock with dates as 01 DEC 2026 and
    // slashed zeros.
    for (const bool blank : {false, true}) {
        SCOPED_TRACE(blank ? "blank stock" : "picture");
        // The design as a file, read by the window and by dornvale-batch.
        DesignerWindow *source = windowWithDesign();
        if (blank) {
            source->document().setBlankStock(CardSize::fromMillimetres(99.1, 38.1), BlankStock{200, 0xFFFFF0C8});
            source->document().setFieldStyle(FieldStyle{FieldStyle::DateFormat::DayMonthName, true});
        }
        const QString designPath = dir.filePath(blank ? "blank.dsgn" : "contest.dsgn");
        // Saved with 41 as its QSL number, which is where the numbers of the made cards start.
        ASSERT_TRUE(SaveDataFile(designPath, source->design(), "41").isOk());
        // A second window opens the saved file, so what it makes comes from the same file the
        // batch program reads.
        DesignerWindow *window = makeWindow();
        ASSERT_TRUE(window->openDesign(designPath));
        control<QWidget>(window, "Canvas1")->repaint();
        ASSERT_TRUE(openLog(window, logPath));
        // Pending only leaves four cards for six QSOs.
        control<QCheckBox>(window, "LogFilterPending")->setChecked(true);

        MakeCardsRequest request;
        request.folder = dir.filePath(blank ? "blank-window" : "window");
        logDialogs.request = request;
        logDialogs.summaries.clear();
        dialogs.questions.clear();
        // The answer is No to marking as sent, so the log's bytes must stay unchanged and no
        // backup may appear.
        dialogs.askAnswer = false;
        const QByteArray logBefore = readBytes(logPath);
        window->actions().logMakeCards->trigger();
        EXPECT_EQ(logDialogs.offered.first, 4);
        ASSERT_EQ(logDialogs.summaries.size(), 1);
        EXPECT_EQ(logDialogs.summaries.first(),
                  QStringLiteral("Made 4 cards for 6 QSOs (numbers 41–44) in “%1”. "
                                 "The QSL number is now 45.")
                      .arg(QFileInfo(request.folder).fileName()));
        ASSERT_EQ(dialogs.questions.size(), 1u);
        EXPECT_EQ(dialogs.questions.front().message, "Mark 6 QSOs as sent in log.adi?");
        EXPECT_EQ(dialogs.questions.front().action, "Yes");
        EXPECT_EQ(dialogs.questions.front().cancel, "No");
        EXPECT_EQ(readBytes(logPath), logBefore); // No leaves the log alone
        EXPECT_FALSE(QFile::exists(logPath + ".bak"));
        // 45 is 41 plus the four cards made.
        EXPECT_EQ(control<QLineEdit>(window, "TextFieldQSL")->text(), "45");
        // The number moved on in one step that Undo takes back.
        window->document().undo();
        EXPECT_EQ(window->document().qslText(), "41");
        window->document().redo();

        const QString batchFolder = dir.filePath(blank ? "blank-batch" : "batch");
        QProcess batch;
        // The batch program runs on the same design and log with pending only, quietly, into its
        // own folder, and must finish within a minute and succeed.
        batch.start(DORNVALE_BATCH_PROGRAM, {"--pending", "-q", "-o", batchFolder, designPath, logPath});
        ASSERT_TRUE(batch.waitForFinished(60000));
        ASSERT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();
        const QStringList made = QDir(request.folder).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(made, QDir(batchFolder).entryList(QDir::Files, QDir::Name));
        // File names are the number and the call, with the slash in EA8/DL1ABC replaced.
        EXPECT_EQ(made, QStringList({"41-DL1ABC.jpg", "42-K1AA.jpg", "43-JA1XYZ.jpg", "44-EA8_DL1ABC.jpg"}));
        for (const QString &name : made) {
            SCOPED_TRACE(name.toStdString());
            const QByteArray ours = readBytes(QDir(request.folder).filePath(name));
            EXPECT_FALSE(ours.isEmpty());
            EXPECT_TRUE(ours == readBytes(QDir(batchFolder).filePath(name)));
            // On blank stock the card is made at the stock's size, not the picture's.
            if (blank) {
                EXPECT_EQ(QImage::fromData(ours).size(), QSize(780, 300));
            }
        }
    }
}

TEST_F(LogWindowTest, MarkAsSentWithYesRewritesTheLogAndTheTableFollows)
{
    DesignerWindow *window = windowWithDesign();
    ASSERT_TRUE(openLog(window, logPath));
    control<QCheckBox>(window, "LogFilterPending")->setChecked(true);
    drawnTexts(window);
    MakeCardsRequest request;
    request.folder = dir.filePath("cards");
    request.via = "B";
    logDialogs.request = request;
    // The answer is yes to the marking question.
    dialogs.askAnswer = true;
    const QByteArray before = readBytes(logPath);
    window->logCommands().makeCards();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    // Marking keeps one backup of the log, which holds its bytes from before.
    ASSERT_EQ(LogBackups::existing(logPath).size(), 1);
    EXPECT_EQ(readBytes(LogBackups::existing(logPath).first()), before);
    AdifLog marked;
    ASSERT_TRUE(readAdifFile(logPath, marked).isOk());
    ASSERT_EQ(marked.records.size(), 8);
    // Records 0 to 6, except 3, were on the pending cards and are now marked as sent; record 3 was
    // marked already. Record 2, which named no route, gets the bureau route that was asked for.
    for (int i : {0, 1, 2, 4, 5, 6})
        EXPECT_EQ(marked.records[i].value(QLatin1StringView("QSL_SENT")), "Y") << i;
    EXPECT_EQ(marked.records[2].value(QLatin1StringView("QSL_SENT_VIA")), "B");
    EXPECT_EQ(marked.records[7].value(QLatin1StringView("QSL_SENT")), ""); // no call: not on a card
    // Pending only now leaves the QSO without a call, which makes no card.
    EXPECT_EQ(label(window, "LogCounts"), "1 QSO shown · 0 cards for 0 QSOs");
    EXPECT_EQ(label(window, "LogCardLabel"), "No cards");
}

// With "Pending only" off, the cards hold a QSO sent already (K1AA on 3
// December, via the bureau): the question says so, and marking the new ones
// leaves its date and route as they were; marking all again renews them.
TEST_F(LogWindowTest, MarkingAsksAboutQsosSentAlreadyAndKeepsTheirHistory)
{
    // Choice 0 marks only the new QSOs, 1 marks all of them again, and -1 marks nothing. The log
    // is rewritten from kLog each time because the run before marked it. Each run gets its own
    // folder, so no files are found there to replace.
    for (const int choice : {0, 1, -1}) {
        SCOPED_TRACE(choice);
        writeFile(logPath, kLog);
        DesignerWindow *window = windowWithDesign();
        ASSERT_TRUE(openLog(window, logPath));
        control<QCheckBox>(window, "LogFilterPending")->setChecked(false);
        MakeCardsRequest request;
        request.folder = dir.filePath(QStringLiteral("cards-%1").arg(choice + 1));
        request.via = "D";
        logDialogs.request = request;
        dialogs.questions.clear();
        dialogs.chooseAnswer = choice;
        window->logCommands().makeCards();
        ASSERT_EQ(dialogs.questions.size(), 1u);
        EXPECT_EQ(dialogs.questions[0].message.toStdString(),
                  "QSOs on these cards: 7. Marked as sent already: 1 (these keep their date and route).\n\n"
                  "Mark the other 6 as sent in log.adi?");
        EXPECT_EQ(dialogs.questions[0].action, "Mark New Ones|Mark All Again");
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
        AdifLog after;
        ASSERT_TRUE(readAdifFile(logPath, after).isOk());
        // Record 3 was sent via the bureau already; only marking all again gives it route D and a
        // sent date.
        const QsoRecord &sentBefore = after.records[3];
        EXPECT_EQ(sentBefore.value(QLatin1StringView("QSL_SENT_VIA")), choice == 1 ? "D" : "B");
        EXPECT_EQ(sentBefore.value(QLatin1StringView("QSLSDATE")).isEmpty(), choice != 1);
        // Record 0 was N, and it is marked Y unless nothing was marked.
        EXPECT_EQ(after.records[0].value(QLatin1StringView("QSL_SENT")), choice == -1 ? "N" : "Y");
        window->close();
    }
}

// Opening a log grows the window by the panel (as far as the screen allows),
// so that the card keeps its room; the columns show a call and a date whole,
// also when no row is shown; the panel's width is remembered.
TEST_F(LogWindowTest, OpeningALogMakesRoomForThePanelAndRemembersItsWidth)
{
    // Removing the stored width makes the panel open at its default width.
    QSettings().remove("log/panelWidth");
    DesignerWindow *window = windowWithDesign();
    const QRect screen = window->screen()->availableGeometry();
    window->resize(700, 600);
    QApplication::processEvents();
    const int canvasBefore = window->canvas().width();
    ASSERT_TRUE(openLog(window, logPath));
    QApplication::processEvents();
    // The frame's width is what the outer size adds to the inner one; it caps the expected width
    // at the screen.
    const int frame = window->frameGeometry().width() - window->width();
    // The panel shows the columns up to "QSL sent" whole.
    auto *table = control<QTableView>(window, "LogTable");
    EXPECT_GT(panel(window)->preferredWidth(),
              table->columnViewportPosition(LogTableModel::QslSent) + table->columnWidth(LogTableModel::QslSent));
    // The window grows by the panel's width, or as far as the screen allows.
    EXPECT_GE(window->width(), std::min(700 + panel(window)->width(), screen.width() - frame));
    // The canvas keeps its width, within ten pixels, only when the screen has room for both.
    if (700 + 480 <= screen.width() - frame) {
        EXPECT_GE(window->canvas().width(), canvasBefore - 10);
    }

    const QFontMetrics metrics(table->font());
    // A call that no QSO has leaves no rows, and logReplaced refits the columns; they must still
    // fit the longest call and a date.
    control<QLineEdit>(window, "LogFilterCall")->setText("NOBODY");
    panel(window)->logReplaced("log.adi"); // as after marking, with no row shown
    EXPECT_GE(table->columnWidth(LogTableModel::Call), metrics.horizontalAdvance("EA8/DL1ABC"));
    EXPECT_GE(table->columnWidth(LogTableModel::Date), metrics.horizontalAdvance("2026-12-31"));

    // Dragging the dock to a width stores that width, and a second window opens its panel at it,
    // within two pixels.
    window->resizeDocks({panel(window)}, {420}, Qt::Horizontal);
    QApplication::processEvents();
    const int chosen = panel(window)->width();
    EXPECT_EQ(QSettings().value("log/panelWidth").toInt(), chosen);
    DesignerWindow *second = windowWithDesign();
    ASSERT_TRUE(openLog(second, logPath));
    QApplication::processEvents();
    EXPECT_NEAR(panel(second)->width(), chosen, 2);
}

// Counts are said as English says them, one and many.
TEST_F(LogWindowTest, CountsInTheirPluralForms)
{
    // One card and one QSO are said in the singular, and any other count, zero too, in the plural,
    // with US English grouping.
    const struct
    {
        qsizetype cards, selected;
        const char *shown, *chosen;
    } cases[] = {
        {1, 1, "The card of the QSOs shown", "The cards of the selected QSO"},
        {2, 3, "The 2 cards of the QSOs shown", "The cards of the 3 selected QSOs"},
        {1200, 0, "The 1,200 cards of the QSOs shown", "The cards of the 0 selected QSOs"},
    };
    const QLocale before;
    // The default locale is saved and put back afterwards, so other tests keep theirs.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const auto &c : cases) {
        MakeCardsDialog dialog(MakeCardsRequest{}, c.cards, c.selected, nullptr);
        EXPECT_EQ(dialog.findChild<QRadioButton *>("MakeCardsShown")->text().toStdString(), c.shown);
        EXPECT_EQ(dialog.findChild<QRadioButton *>("MakeCardsSelected")->text().toStdString(), c.chosen);
    }
    QLocale::setDefault(before);
}

TEST_F(LogWindowTest, CancelLeavesOnlyWholeFilesAndMarksOnlyThose)
{
    // Forty stations, one card each.
    QByteArray many = "<ADIF_VER:5>3.1.4 <EOH>\n";
    // Forty calls, W0AB to W39AB, with one QSO each, so that each makes its own card.
    for (int i = 0; i < 40; ++i) {
        const QByteArray call = "W" + QByteArray::number(i) + "AB";
        many += "<CALL:" + QByteArray::number(call.size()) + ">" + call
            + " <QSO_DATE:8>20261201 <TIME_ON:4>1200 <BAND:3>20M <MODE:2>CW <EOR>\n";
    }
    writeFile(logPath, many);
    DesignerWindow *window = windowWithDesign();
    // A large background makes each card slow enough that the cancel at the first card comes
    // before all forty are made.
    setBackgroundAndPaint(window, QSize(1800, 1200));
    ASSERT_TRUE(openLog(window, logPath));
    MakeCardsRequest request;
    request.folder = dir.filePath("cards");
    request.format = ExportFormat::Png;
    logDialogs.request = request;
    logDialogs.cancelAtFirstCard = true;
    dialogs.askAnswer = true;
    window->logCommands().makeCards();

    // Hidden files are listed too, so a half-written file would be counted; every file must be a
    // whole picture at the card's size.
    const QStringList files = QDir(request.folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Fewer than forty files and at least one shows that the cancel came partway.
    EXPECT_LT(files.size(), 40);
    EXPECT_GE(files.size(), 1);
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(name.endsWith(".png"));
        QImageReader reader(dir.filePath("cards/" + name));
        EXPECT_EQ(reader.read().size(), QSize(1800, 1200));
    }
    ASSERT_EQ(logDialogs.summaries.size(), 1);
    EXPECT_TRUE(
        logDialogs.summaries.first().startsWith(QStringLiteral("Stopped after %1 of 40 cards").arg(files.size())))
        << logDialogs.summaries.first().toStdString();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(
        dialogs.questions.front().message,
        QStringLiteral("Mark %1 %2 as sent in log.adi?").arg(files.size()).arg(files.size() == 1 ? "QSO" : "QSOs"));
    AdifLog marked;
    ASSERT_TRUE(readAdifFile(logPath, marked).isOk());
    qsizetype sent = 0;
    for (const QsoRecord &record : marked.records)
        sent += record.value(QLatin1StringView("QSL_SENT")) == u"Y";
    // Only the QSOs of the cards that were made are marked as sent.
    EXPECT_EQ(sent, files.size());
}

TEST_F(LogWindowTest, UnreadableLogs)
{
    DesignerWindow *window = windowWithDesign();
    // A missing file gives one error that names it, and no panel opens.
    EXPECT_FALSE(window->logCommands().openLogFile(dir.filePath("missing.adi")));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().startsWith("Open Log: "));
    EXPECT_TRUE(dialogs.errors.first().contains("missing.adi")) << dialogs.errors.first().toStdString();
    EXPECT_EQ(panel(window), nullptr);

    // A log cut off inside a field: what was read is shown, with the problem.
    QByteArray cut(kLog);
    // The cut falls 27 characters after K1AA's first record starts: its 12-character call, a
    // space, the 12-character date tag and two of the eight date digits. The log therefore ends
    // inside that date, in what the message counts as record 4.
    cut.truncate(cut.indexOf("<CALL:4>K1AA") + 27);
    writeFile(logPath, cut);
    EXPECT_TRUE(openLog(window, logPath));
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_TRUE(dialogs.errors.last().contains("Only part of the log “log.adi” could be read"))
        << dialogs.errors.last().toStdString();
    EXPECT_TRUE(dialogs.errors.last().contains("record 4"));
    ASSERT_NE(panel(window), nullptr);
    const QAbstractItemModel *table = control<QTableView>(window, "LogTable")->model();
    // The three whole records and the cut one are shown.
    EXPECT_EQ(table->rowCount(), 4);
    // Its last QSO is cut off: shown greyed with a tooltip that says why it
    // makes no card, and the counts and the message say so too.
    EXPECT_TRUE(dialogs.errors.last().endsWith("The log ends inside the last of them (K1AA), which is shown greyed "
                                               "and makes no card."))
        << dialogs.errors.last().toStdString();
    // Finds the cut row by its tooltip. Its date cell is set in italics, and row 0 carries no
    // tooltip unless it is the cut row.
    int cutRow = -1;
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->index(row, 0).data(Qt::ToolTipRole).toString().contains("makes no card"))
            cutRow = row;
    ASSERT_GE(cutRow, 0);
    EXPECT_TRUE(table->index(cutRow, 1).data(Qt::FontRole).value<QFont>().italic());
    EXPECT_FALSE(table->index(0, 1).data(Qt::ToolTipRole).isValid() && cutRow != 0);
    EXPECT_TRUE(label(window, "LogCounts").contains("4 QSOs shown (the last cut off, no card) · "))
        << label(window, "LogCounts").toStdString();

    // Not an ADIF file at all: nothing to show, and it says so; the log
    // open before stays.
    writeFile(dir.filePath("picture.adi"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    // A file whose bytes are not ADIF at all fails to open and reports that no QSOs were read; the
    // table still holds the four rows of the log that was open before.
    EXPECT_FALSE(window->logCommands().openLogFile(dir.filePath("picture.adi")));
    ASSERT_EQ(dialogs.errors.size(), 3);
    EXPECT_TRUE(dialogs.errors.last().contains("No QSOs could be read from “picture.adi”"))
        << dialogs.errors.last().toStdString();
    EXPECT_EQ(control<QTableView>(window, "LogTable")->model()->rowCount(), 4);
}

TEST_F(LogWindowTest, InsertLogFieldAtTheCursor)
{
    DesignerWindow *window = windowWithDesign();
    ASSERT_TRUE(openLog(window, logPath));
    clickRow(window, 0);
    auto *field = control<QLineEdit>(window, "TextFieldText");
    field->setText("To: ");
    // With the cursor at the start, the field is inserted before the text.
    field->setCursorPosition(0);
    window->updateMenuItems();
    ASSERT_TRUE(window->actions().insertLogField->isEnabled());
    QMenu *menu = window->actions().insertLogField->menu();
    ASSERT_NE(menu, nullptr);
    // Emitting aboutToShow is what fills the menu, as opening it would.
    emit menu->aboutToShow();
    // The log's own fields and the derived ones, each with its rows.
    QStringList offered;
    // Each field's action is named InsertLogField_ followed by the field and its row; actions with
    // no name are skipped.
    for (QAction *action : menu->findChildren<QAction *>())
        if (!action->objectName().isEmpty())
            offered << action->objectName().mid(QStringLiteral("InsertLogField_").size());
    for (const char *name : {"CALL", "CALL.2", "CALL.3", "GRIDSQUARE", "QSL_RCVD", "DATE", "UTC.3", "QSOS", "ADIF"})
        EXPECT_TRUE(offered.contains(name)) << name;
    // NAME appears in no record of the log, so it is not offered.
    EXPECT_FALSE(offered.contains("NAME"));

    QAction *gridRow2 = menu->findChild<QAction *>("InsertLogField_GRIDSQUARE.2");
    ASSERT_NE(gridRow2, nullptr);
    gridRow2->trigger();
    EXPECT_EQ(field->text(), "$$GRIDSQUARE.2To: ");
    EXPECT_EQ(window->design().textObjects[0].text, "$$GRIDSQUARE.2To: ");
    // The insertion is one step, and undo takes it back.
    window->document().undo();
    EXPECT_EQ(window->design().textObjects[0].text, "To: ");
}

TEST_F(LogWindowTest, OnePdfWithACardPerPageAndNoFileAfterACancel)
{
    // Page Setup as it stands by default: one card per page (kept away from
    // the user's settings).
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings"));
    QSettings(QSettings::UserScope, "Dornvale", "Dornvale").clear();
    DesignerWindow *window = windowWithDesign();
    ASSERT_TRUE(openLog(window, logPath));
    control<QCheckBox>(window, "LogFilterPending")->setChecked(true);
    MakeCardsRequest request;
    request.target = MakeCardsRequest::Target::Pdf;
    request.pdfPath = dir.filePath("cards.pdf");
    logDialogs.request = request;

    // Cancelled as it starts (four small cards are too quick to catch).
    logDialogs.cancelAtOnce = true;
    window->logCommands().makeCards();
    // No PDF is left behind, and neither a summary nor a marking question comes.
    EXPECT_FALSE(QFile::exists(request.pdfPath));
    EXPECT_TRUE(logDialogs.summaries.isEmpty());
    EXPECT_TRUE(dialogs.questions.empty());

    logDialogs.cancelAtOnce = false;
    window->logCommands().makeCards();
    ASSERT_TRUE(QFile::exists(request.pdfPath));
    ASSERT_EQ(logDialogs.summaries.size(), 1);
    // The design sets no QSL number, so the cards are numbered from 1.
    EXPECT_EQ(logDialogs.summaries.first(),
              "Made 4 cards for 6 QSOs (numbers 1–4) in “cards.pdf”. The QSL number is now 5.");
    QProcess text;
    text.start("pdftotext", {"-layout", request.pdfPath, "-"});
    // The page text comes from the pdftotext tool; without it the rest of the test is skipped.
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not there";
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    // Pages are split at form feeds, one card per page.
    const QStringList perPage = pages.split(QChar(u'\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(perPage.size(), 4);
    EXPECT_TRUE(perPage[0].contains("To: DL1ABC")) << perPage[0].toStdString();
    EXPECT_TRUE(perPage[0].contains("2026-12-02 09:00 20M CW 599"));
    EXPECT_TRUE(perPage[1].contains("To: K1AA"));
}

TEST_F(LogWindowTest, MakeCardsOfTheSelectedQsosOnly)
{
    DesignerWindow *window = windowWithDesign();
    ASSERT_TRUE(openLog(window, logPath));
    QTableView *table = control<QTableView>(window, "LogTable");
    // K1AA's second QSO, JA1XYZ, and the QSO without a call (no card).
    table->selectionModel()->clearSelection();
    // Rows 4, 5 and 7 are selected, and the callless row makes no card. Two cards are made, while
    // the dialog was offered four cards shown and three QSOs selected.
    for (int row : {4, 5, 7})
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    MakeCardsRequest request;
    request.scope = MakeCardsRequest::Scope::Selected;
    request.folder = dir.filePath("selected");
    logDialogs.request = request;
    window->logCommands().makeCards();
    EXPECT_EQ(logDialogs.offered, std::make_pair(qsizetype(4), qsizetype(3)));
    EXPECT_EQ(QDir(request.folder).entryList(QDir::Files, QDir::Name), QStringList({"1-K1AA.jpg", "2-JA1XYZ.jpg"}));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions.front().message, "Mark 2 QSOs as sent in log.adi?");

    // The same cards again: the files there are replaced only when the user
    // agrees; Cancel makes nothing.
    const QByteArray before = readBytes(dir.filePath("selected/1-K1AA.jpg"));
    // Setting the QSL number back to 1 makes the same file names again, which brings the replace
    // question. When it is not agreed to, the earlier file stays as it was and no summary is
    // added.
    window->findChild<QLineEdit *>("TextFieldQSL")->setText("1");
    window->logCommands().makeCards();
    ASSERT_EQ(dialogs.questions.size(), 2u);
    EXPECT_EQ(dialogs.questions.back().message, "2 of these cards are already in “selected”. Replace them?");
    EXPECT_EQ(dialogs.questions.back().action, "Replace");
    EXPECT_EQ(logDialogs.summaries.size(), 1);
    EXPECT_EQ(readBytes(dir.filePath("selected/1-K1AA.jpg")), before);
}

// Cards sent via the bureau go in the bureau's order, numbered so, and the
// summary gives the count for each bundle.
TEST_F(LogWindowTest, MakeCardsForTheBureauSortsAndSumsThem)
{
    DesignerWindow *window = windowWithDesign();
    ASSERT_TRUE(openLog(window, logPath));
    control<QCheckBox>(window, "LogFilterPending")->setChecked(true);
    MakeCardsRequest request;
    request.folder = dir.filePath("bureau");
    request.via = "B";
    logDialogs.request = request;
    dialogs.askAnswer = false;
    // Pending cards for the bureau go in the bureau's order and are numbered in it: DL1ABC and
    // EA8/DL1ABC fall in the DL bundle, then JA, then W1 for K1AA.
    window->logCommands().makeCards();
    EXPECT_EQ(QDir(request.folder).entryList(QDir::Files, QDir::Name),
              QStringList({"1-DL1ABC.jpg", "2-EA8_DL1ABC.jpg", "3-JA1XYZ.jpg", "4-K1AA.jpg"}));
    ASSERT_EQ(logDialogs.summaries.size(), 1);
    EXPECT_TRUE(logDialogs.summaries.first().endsWith(
        "For the bureau:\nDL (Germany): 2 cards\nJA (Japan): 1 card\nW1 (United States): 1 card"))
        << logDialogs.summaries.first().toStdString();
}

// The route of cards whose log names none is the user's: with Direct, only
// the card whose QSOs were logged via the bureau is in the bureau run. The
// bundles go into the CSV asked for, and the next Make Cards offers the same
// route again.
TEST_F(LogWindowTest, MakeCardsTakesTheDefaultRouteAndWritesTheBureauSummary)
{
    DesignerWindow *window = windowWithDesign();
    ASSERT_TRUE(openLog(window, logPath));
    MakeCardsRequest request;
    request.folder = dir.filePath("bureau");
    request.via = "B";
    // Only K1AA's card goes via the bureau, since record 3 on it was logged so; the other cards
    // take the default Direct route and are left out.
    request.defaultRoute = "D";
    request.summaryCsv = dir.filePath("bundles.csv");
    logDialogs.request = request;
    dialogs.askAnswer = false;
    window->logCommands().makeCards();
    EXPECT_EQ(QDir(request.folder).entryList(QDir::Files, QDir::Name), QStringList({"1-K1AA.jpg"}));
    // The CSV has a header and one line per bundle, each ended by CR LF.
    EXPECT_EQ(readBytes(request.summaryCsv), "bureau,country,cards\r\nW1,United States,1\r\n");

    request.includeNoBureau = true;
    // A dialog made from the last request shows its default route and its checkbox, and an edited
    // CSV path reaches request().
    MakeCardsDialog dialog(request, 4, 0, nullptr);
    EXPECT_EQ(dialog.findChild<QComboBox *>("MakeCardsDefaultRoute")->currentText(), "Direct");
    EXPECT_TRUE(dialog.findChild<QCheckBox *>("MakeCardsIncludeNoBureau")->isChecked());
    dialog.findChild<QLineEdit *>("MakeCardsSummaryCsv")->setText(dir.filePath("other.csv"));
    EXPECT_EQ(dialog.request().summaryCsv, dir.filePath("other.csv"));
    EXPECT_TRUE(dialog.request().includeNoBureau);
    // The default route is stored in the settings, which is how the next Make Cards offers it
    // again.
    EXPECT_EQ(QSettings("Dornvale", "Dornvale").value("Sending/defaultRoute").toString(), "D");
}

// Address labels from the window come from the same direct mail as
// dornvale-batch --addresses: one label per card in card order, the address
// book's address for the operator's home call, and the cards with no known
// address named in the summary. The address book is offered again next time.
TEST_F(LogWindowTest, AddressLabelsFollowTheCardsAndNameTheUnknownOnes)
{
    DesignerWindow *window = windowWithDesign();
    ASSERT_TRUE(openLog(window, logPath));
    // The book knows only DL1ABC. Its address serves both DL1ABC's card and EA8/DL1ABC's card,
    // whose home call is DL1ABC, so the address line is printed twice.
    const QString book = writeFile(dir.filePath("book.csv"), "DL1ABC,Hans Muster,Hauptstr. 1,12345 Berlin\n");
    DirectMailRequest request;
    request.addressBook = book;
    request.pdfPath = dir.filePath("addresses.pdf");
    logDialogs.directMailRequest = request;
    window->findChild<QAction *>("LogDirectMail")->trigger();

    ASSERT_EQ(logDialogs.summaries.size(), 1);
    EXPECT_EQ(logDialogs.summaries.first(),
              "4 addresses written to “addresses.pdf”.\n\n"
              "No address is known for 2 of the cards: K1AA, JA1XYZ.");
    QProcess text;
    text.start("pdftotext", {"-layout", request.pdfPath, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(printed.count("Hauptstr. 1"), 2) << printed.toStdString();
    // The labels follow card order: K1AA's card, then JA1XYZ's, then EA8/DL1ABC's.
    EXPECT_LT(printed.indexOf("K1AA"), printed.indexOf("JA1XYZ"));
    EXPECT_LT(printed.indexOf("JA1XYZ"), printed.indexOf("EA8/DL1ABC"));

    // With no answer set, the second dialog is checked only for what it was offered: the address
    // book from before.
    logDialogs.directMailRequest.reset();
    window->findChild<QAction *>("LogDirectMail")->trigger();
    EXPECT_EQ(logDialogs.lastDirectMail.addressBook, book);
}

TEST_F(LogWindowTest, PageDownAndPageUpStepThroughTheCards)
{
    DesignerWindow *window = windowWithDesign();
    // The window is activated so that the key presses reach the table.
    activate(window);
    ASSERT_TRUE(openLog(window, logPath));
    QTableView *table = control<QTableView>(window, "LogTable");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_PageDown);
    EXPECT_EQ(label(window, "LogCardLabel"), "Card 2 of 4");
    QTest::keyClick(table, Qt::Key_PageDown);
    QTest::keyClick(table, Qt::Key_PageDown);
    QTest::keyClick(table, Qt::Key_PageDown); // stays on the last card
    EXPECT_EQ(label(window, "LogCardLabel"), "Card 4 of 4");
    QTest::keyClick(table, Qt::Key_PageUp);
    // Page Up from the last card goes back to card 3, which is JA1XYZ's.
    EXPECT_EQ(label(window, "LogCardLabel"), "Card 3 of 4");
    EXPECT_EQ(label(window, "LogCardCall"), "JA1XYZ");
}
