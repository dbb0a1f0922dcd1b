/*
 * Tests the designer window's menu bar and the commands behind it, each on windows built by the
 * fixture's makeWindow. A table of expected items gives each item's menu, its MenuActions member,
 * object name, text, shortcut and role, and the first test checks the menu bar against it. The
 * other tests trigger actions, call window methods or send key clicks, then inspect the design,
 * the shared clipboard, files written into the fixture's temporary directory, and what the
 * fixture's dialogs and application recorded. Save and open answers are queued before the action
 * that asks for them; the tests treat an empty queue as a cancelled dialog.
 */
#include "UiTestSupport.h"

#include "ui/ApplicationCommands.h"
#include "ui/MenuActions.h"

#include "core/DesignFile.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

// Expected state of one menu item; rows sharing a menu must appear in that menu's order,
// separators included.
struct MenuItemRow
{
    const char *menu;
    // The test dereferences this with window->actions().*action and requires it to be the very
    // QAction found by name.
    QAction *MenuActions::*action; // nullptr: a separator
    // Object name used both to find the action under the menu bar and to check each menu's item
    // order.
    const char *name;
    const char *text;
    // Parsed with QKeySequence; an empty string gives an empty sequence, so such items must carry
    // no shortcut at all.
    const char *shortcut;
    QAction::MenuRole role;
};

// Every item in its menu and order, with the member that holds it.
const MenuItemRow kItems[] = {
    {"FileMenu", &MenuActions::fileAboutDornvale, "FileAboutDornvale", "About Dornvale...", "", QAction::AboutRole},
    {"FileMenu", &MenuActions::fileNew, "FileNew", "New", "Ctrl+N", QAction::NoRole},
    {"FileMenu", &MenuActions::fileClose, "FileClose", "Close", "Ctrl+W", QAction::NoRole},
    {"FileMenu", &MenuActions::fileOpen, "FileOpen", "Open...", "Ctrl+O", QAction::NoRole},
    {"FileMenu", &MenuActions::fileOpenRecent, "FileOpenRecent", "Open Recent", "", QAction::NoRole},
    {"FileMenu", &MenuActions::fileSave, "FileSave", "Save", "Ctrl+S", QAction::NoRole},
    {"FileMenu", &MenuActions::fileSaveAs, "FileSaveAs", "Save As...", "Ctrl+Shift+A", QAction::NoRole},
    {"FileMenu", &MenuActions::filePageSetup, "FilePageSetup", "Page Setup...", "", QAction::NoRole},
    {"FileMenu", &MenuActions::filePrintPreview, "FilePrintPreview", "Print Preview...", "", QAction::NoRole},
    {"FileMenu", &MenuActions::filePrint, "FilePrint", "Print...", "Ctrl+P", QAction::NoRole},
    {"FileMenu", &MenuActions::filePrintCalibrationSheet, "FilePrintCalibrationSheet", "Print Calibration Sheet...", "",
     QAction::NoRole},
    {"FileMenu", &MenuActions::fileQuit, "FileQuit", "&Quit", "Ctrl+Q", QAction::QuitRole},
    {"EditMenu", &MenuActions::editUndo, "EditUndo", "&Undo", "Ctrl+Z", QAction::NoRole},
    {"EditMenu", &MenuActions::editRedo, "EditRedo", "&Redo", "Ctrl+Shift+Z", QAction::NoRole},
    {"EditMenu", nullptr, "EditSeparator1", "", "", QAction::NoRole},
    {"EditMenu", &MenuActions::editCut, "EditCut", "Cu&t", "Ctrl+X", QAction::NoRole},
    {"EditMenu", &MenuActions::editCopy, "EditCopy", "&Copy", "Ctrl+C", QAction::NoRole},
    {"EditMenu", &MenuActions::editPaste, "EditPaste", "&Paste", "Ctrl+V", QAction::NoRole},
    {"EditMenu", &MenuActions::editClear, "EditClear", "&Delete", "", QAction::NoRole},
    {"EditMenu", nullptr, "EditSeparator2", "", "", QAction::NoRole},
    {"EditMenu", &MenuActions::editSelectAll, "EditSelectAll", "Select &All", "Ctrl+A", QAction::NoRole},
    {"EditMenu", &MenuActions::editSetBackgroundImage, "EditSetBackgroundImage", "Set Background Image...", "",
     QAction::NoRole},
    {"EditMenu", &MenuActions::editCardSize, "EditCardSize", "Card Size...", "", QAction::NoRole},
    {"EditMenu", &MenuActions::editBlankStock, "EditBlankStock", "Blank Stock...", "", QAction::NoRole},
    {"EditMenu", &MenuActions::editAddTextObject, "EditAddTextObject", "Add Text Object", "Ctrl+T", QAction::NoRole},
    {"EditMenu", &MenuActions::editTextLook, "EditTextLook", "Text Look...", "Ctrl+Shift+T", QAction::NoRole},
    {"ExportMenu", &MenuActions::editCopyImage, "EditCopyImage", "Copy Image", "", QAction::NoRole},
    {"ExportMenu", &MenuActions::exportSaveGif, "ExportSaveGIF", "Save GIF...", "", QAction::NoRole},
    {"ExportMenu", &MenuActions::exportSaveJpeg, "ExportSaveJPEG", "Save JPEG...", "", QAction::NoRole},
    {"ExportMenu", &MenuActions::exportSavePng, "ExportSavePNG", "Save PNG...", "", QAction::NoRole},
    {"ExportMenu", &MenuActions::exportSavePdf, "ExportSavePDF", "Save PDF...", "", QAction::NoRole},
    {"ImportMenu", &MenuActions::importReport, "ImportReport", "Import Report", "", QAction::NoRole},
    {"InsertMenu", &MenuActions::insertLogField, "InsertLogField", "Log Field", "", QAction::NoRole},
    {"InsertMenu", &MenuActions::insertQsoTable, "InsertQsoTable", "QSO Table", "", QAction::NoRole},
    {"InsertMenu", &MenuActions::insertSatelliteTable, "InsertSatelliteTable", "Satellite QSO Table", "",
     QAction::NoRole},
    {"InsertMenu", nullptr, "InsertSeparator1", "", "", QAction::NoRole},
    {"InsertMenu", &MenuActions::insertBox, "InsertBox", "Box", "", QAction::NoRole},
    {"InsertMenu", &MenuActions::insertLine, "InsertLine", "Line", "", QAction::NoRole},
    {"InsertMenu", &MenuActions::insertPicture, "InsertPicture", "Picture...", "", QAction::NoRole},
    {"InsertMenu", &MenuActions::insertQrCode, "InsertQrCode", "QR Code", "", QAction::NoRole},
    {"ArrangeMenu", &MenuActions::arrangeBringToFront, "ArrangeBringToFront", "Bring to &Front", "Ctrl+Shift+]",
     QAction::NoRole},
    {"ArrangeMenu", &MenuActions::arrangeBringForward, "ArrangeBringForward", "Bring F&orward", "Ctrl+]",
     QAction::NoRole},
    {"ArrangeMenu", &MenuActions::arrangeSendBackward, "ArrangeSendBackward", "Send B&ackward", "Ctrl+[",
     QAction::NoRole},
    {"ArrangeMenu", &MenuActions::arrangeSendToBack, "ArrangeSendToBack", "Send to &Back", "Ctrl+Shift+[",
     QAction::NoRole},
    {"ArrangeMenu", nullptr, "ArrangeSeparator1", "", "", QAction::NoRole},
    {"ArrangeMenu", &MenuActions::arrangeRotateLeft, "ArrangeRotateLeft", "Rotate &Left", "Ctrl+Shift+L",
     QAction::NoRole},
    {"ArrangeMenu", &MenuActions::arrangeRotateRight, "ArrangeRotateRight", "Rotate &Right", "Ctrl+Shift+R",
     QAction::NoRole},
    {"LogMenu", &MenuActions::logOpen, "LogOpen", "Open Log...", "Ctrl+L", QAction::NoRole},
    {"LogMenu", &MenuActions::logClose, "LogClose", "Close Log", "", QAction::NoRole},
    {"LogMenu", nullptr, "LogSeparator1", "", "", QAction::NoRole},
    {"LogMenu", &MenuActions::logPrevious, "LogPrevious", "Previous Card", "PgUp", QAction::NoRole},
    {"LogMenu", &MenuActions::logNext, "LogNext", "Next Card", "PgDown", QAction::NoRole},
    {"LogMenu", nullptr, "LogSeparator2", "", "", QAction::NoRole},
    {"LogMenu", &MenuActions::logMakeCards, "LogMakeCards", "Make Cards...", "", QAction::NoRole},
    {"LogMenu", &MenuActions::logDirectMail, "LogDirectMail", "Address Labels and Envelopes...", "", QAction::NoRole},
    {"LogMenu", nullptr, "LogSeparator3", "", "", QAction::NoRole},
    {"LogMenu", &MenuActions::logDateFormat, "LogDateFormat", "Date Format", "", QAction::NoRole},
    {"LogMenu", &MenuActions::logSlashedZeros, "LogSlashedZeros", "Slashed Zeros in Calls", "", QAction::NoRole},
};

// Flattens the macro table into "NAME=value" lines so a test can compare it in one assertion; for
// example name "$$QTH" with string "Oslo" gives "$$QTH=Oslo".
QStringList macroTable(const CardDesign &design)
{
    QStringList table;
    // Counts by macroName, so extra macroString entries are not shown, and value(i) yields an
    // empty string when macroString is shorter.
    for (qsizetype i = 0; i < design.macroName.size(); ++i)
        table << design.macroName[i] + "=" + design.macroString.value(i);
    return table;
}

// Writes a solid-colour PNG of the given size into dir and returns its path; a failed save is
// recorded as a nonfatal failure, but the path is still returned.
QString writePicture(const QTemporaryDir &dir, const QString &name, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(120, 160, 60));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

} // namespace

// Each TEST_F gets a fresh fixture, so every test writes into its own temporary directory, which
// is removed with the fixture.
class MenuCommandsTest : public DesignerWindowTest
{
protected:
    QTemporaryDir dir;
};

// Checks the seven top-level menus by object name and text, then every table row, then that each
// menu holds exactly its rows in order.
TEST_F(MenuCommandsTest, MenusStandInOrderWithTheirItems)
{
    DesignerWindow *window = makeWindow();
    const QList<QAction *> menus = window->menuBar()->actions();
    // An assert rather than an expect, so the loop below never indexes past the end of menus.
    ASSERT_EQ(menus.size(), 7);
    const char *menuNames[] = {"FileMenu",   "EditMenu",    "ExportMenu", "ImportMenu",
                               "InsertMenu", "ArrangeMenu", "LogMenu"};
    const char *menuTexts[] = {"&File", "&Edit", "Export", "Import", "&Insert", "&Arrange", "&Log"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(menus[i]->menu()->objectName(), menuNames[i]);
        EXPECT_EQ(menus[i]->text(), menuTexts[i]);
    }

    // Ordered expected item names per menu; rows are appended in table order, so each list keeps
    // the menu's order.
    QMap<QString, QStringList> itemsByMenu;
    for (const MenuItemRow &row : kItems) {
        SCOPED_TRACE(row.name);
        itemsByMenu[row.menu] << row.name;
        // findChild searches recursively, so items are found by object name wherever they sit
        // under the menu bar.
        QAction *action = window->menuBar()->findChild<QAction *>(row.name);
        ASSERT_NE(action, nullptr);
        // An item is a separator exactly when its row names no MenuActions member.
        EXPECT_EQ(action->isSeparator(), row.action == nullptr);
        if (row.action) {
            EXPECT_EQ(window->actions().*row.action, action);
        }
        // Separators carry no text, so only real items are compared on text.
        if (!action->isSeparator()) {
            EXPECT_EQ(action->text(), row.text);
        }
        EXPECT_EQ(action->shortcut(), QKeySequence(row.shortcut));
        EXPECT_EQ(action->menuRole(), row.role);
        EXPECT_TRUE(action->isVisible());
    }
    // Comparing whole lists means an extra, missing or reordered item fails, and separators must
    // carry the object names in the table.
    for (auto it = itemsByMenu.cbegin(); it != itemsByMenu.cend(); ++it) {
        QStringList names;
        for (QAction *action : window->findChild<QMenu *>(it.key())->actions())
            names << action->objectName();
        EXPECT_EQ(names, it.value()) << it.key().toStdString();
    }
}

TEST_F(MenuCommandsTest, EnablingFollowsSelectionFinalImageAndClipboard)
{
    DesignerWindow *window = makeWindow();
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard is application-wide and shared by all windows and tests, so it starts empty
    // here.
    clipboard->clear();

    // A fresh window.
    EXPECT_FALSE(window->actions().editClear->isEnabled());
    EXPECT_FALSE(window->actions().editCopyImage->isEnabled());
    EXPECT_FALSE(window->actions().exportSaveJpeg->isEnabled());
    EXPECT_FALSE(window->actions().exportSavePng->isEnabled());
    // GIF export is enabled even without a background, unlike JPEG and PNG; triggering it then
    // does nothing.
    EXPECT_TRUE(window->actions().exportSaveGif->isEnabled());
    EXPECT_FALSE(window->actions().importReport->isEnabled());
    const MenuActions &items = window->actions();
    for (QAction *item : {items.fileSave, items.fileSaveAs, items.fileClose, items.editAddTextObject,
                          items.editSetBackgroundImage, items.fileNew, items.fileOpen})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();

    clipboard->setText("anything");
    // Import Report follows the clipboard: any text enables it, and replacing the text with an
    // image disables it again.
    EXPECT_TRUE(window->actions().importReport->isEnabled());
    clipboard->setImage(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_FALSE(window->actions().importReport->isEnabled());

    // Adding a text object selects it, which enables Delete; deleting it leaves nothing selected.
    window->actions().editAddTextObject->trigger();
    EXPECT_TRUE(window->actions().editClear->isEnabled());
    window->actions().editClear->trigger();
    EXPECT_FALSE(window->actions().editClear->isEnabled());

    // Opening a menu brings the states up to date as well.
    window->editAddTextObject();
    // Clears the selection without going through an action, so only the aboutToShow handler can
    // refresh Delete.
    window->selectObject(-1);
    // Emitting the signal by hand runs the same update as opening the menu, with no popup shown.
    emit window->findChild<QMenu *>("EditMenu")->aboutToShow();
    EXPECT_FALSE(window->actions().editClear->isEnabled());

    // Nothing to undo in a fresh window; a background makes the card exportable.
    EXPECT_FALSE(makeWindow()->actions().editUndo->isEnabled());
    QImage card(300, 200, QImage::Format_RGB32);
    card.fill(Qt::gray);
    // Setting the background on the document alone, with no paint, is enough to enable the picture
    // exports.
    window->document().setBackground(card);
    EXPECT_TRUE(window->actions().editCopyImage->isEnabled());
    EXPECT_TRUE(window->actions().exportSaveJpeg->isEnabled());
    EXPECT_TRUE(window->actions().exportSavePng->isEnabled());
}

TEST_F(MenuCommandsTest, ShortcutsReachTheActiveWindowsCommands)
{
    DesignerWindow *first = makeWindow();
    DesignerWindow *second = makeWindow();
    // Both windows hold the same shortcuts, so only the active window may act on them.
    activate(second);

    // Ctrl+T is Add Text Object in the table; only the second window's design and Delete state
    // change.
    QTest::keyClick(second, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(second->design().textObjects.size(), 1);
    EXPECT_EQ(first->design().textObjects.size(), 0);
    EXPECT_TRUE(second->actions().editClear->isEnabled());
    EXPECT_FALSE(first->actions().editClear->isEnabled());

    // Ctrl+Shift+A is Save As; no answer is queued, so the dialog is recorded and cancelled.
    QTest::keyClick(second, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    EXPECT_EQ(dialogs.saveRequests[0].title, "Save As");
    EXPECT_EQ(dialogs.saveRequests[0].suggestedName, "Untitled");
    EXPECT_TRUE(dialogs.saveRequests[0].filter.startsWith("All Files (*)")); // every file shows, as before

    // An untitled design makes plain Save ask as well, under its own title.
    QTest::keyClick(second, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.saveRequests.size(), 2);
    EXPECT_EQ(dialogs.saveRequests[1].title, "Save");
    EXPECT_EQ(dialogs.saveRequests[1].suggestedName, "Untitled");

    // Select all acts on the focused text field.
    auto *name = control<QLineEdit>(second, "TextFieldName");
    name->setFocus();
    name->deselect();
    // With the line edit focused, Ctrl+A selects the field's text, here the name "Untitled",
    // instead of selecting card objects.
    QTest::keyClick(second, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(name->selectedText(), "Untitled");

    // Application commands go to the application the window was made with.
    QTest::keyClick(second, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(second, Qt::Key_O, Qt::ControlModifier);
    second->actions().fileAboutDornvale->trigger();
    EXPECT_EQ(application.calls, (QStringList{"New", "Open", "About"}));

    // Close asks about the unsaved changes (answered Discard here).
    QPointer<DesignerWindow> closing(second);
    QTest::keyClick(second, Qt::Key_W, Qt::ControlModifier);
    // Deferred deletions run only when DeferredDelete events are processed, so they are flushed
    // here before checking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(dialogs.saveQuestions, QStringList{"Untitled"});
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(MenuCommandsTest, ImportReportReadsClipboardLinesOfAnyEnding)
{
    DesignerWindow *window = makeWindow();
    QClipboard *clipboard = QGuiApplication::clipboard();
    QAction *import = window->actions().importReport;

    // Expected: the heading and the blank line give no entries, "$$name" is upper-cased, the value
    // loses its leading space, and the "$$QSL: Y" line gives no entry.
    clipboard->setText("Report for today\r\n\r\n$$name: Ann\r\n$$QTH: Oslo\r\n$$QSL: Y");
    ASSERT_TRUE(import->isEnabled());
    import->trigger();
    EXPECT_EQ(macroTable(window->design()), (QStringList{"$$NAME=Ann", "$$QTH=Oslo"}));

    // A second import replaces the table.
    clipboard->setText("$$OP: Bob\r$$TIME:\t12:30\t");
    import->trigger();
    EXPECT_EQ(macroTable(window->design()), (QStringList{"$$OP=Bob", "$$TIME=12:30"}));

    // No text on the clipboard: the table stays.
    clipboard->setImage(QImage(2, 2, QImage::Format_RGB32));
    // Called directly, bypassing the action's enabled state, since the clipboard holds only an
    // image.
    window->importReport();
    EXPECT_EQ(macroTable(window->design()).size(), 2);
}

TEST_F(MenuCommandsTest, SavedDesignOpensAlikeInASecondWindow)
{
    DesignerWindow *window = makeWindow();
    setBackgroundAndPaint(window, {320, 200});
    window->editAddTextObject();
    window->editAddTextObject();
    // Edits go to the text object most recently added and selected; $$NUM is kept as written in
    // the saved text.
    control<QLineEdit>(window, "TextFieldText")->setText("No. $$NUM");
    // A negative x must survive the round trip, since the text objects are compared whole after
    // reopening.
    window->document().setObjectProperty(0, ObjectProperty::Position, QVariant::fromValue(CardPoint{-20, 50}));
    // Leading zeros do not survive the round trip: "007" reopens as "7".
    control<QLineEdit>(window, "TextFieldQSL")->setText("007");

    const QString path = dir.filePath("card.qsl");
    // The design has no file yet, so this first Save consumes the queued answer.
    dialogs.saveAnswers.push_back(path);
    window->actions().fileSave->trigger();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(window->design().ourFile, path);
    // The title names the file that Save writes, without the modified mark.
    EXPECT_EQ(shownTitle(window), "card.qsl");

    // The second Save writes again without asking.
    window->actions().fileSave->trigger();
    // The second Save reused ourFile, so the request count stays at one.
    EXPECT_EQ(dialogs.saveRequests.size(), 1);

    DesignerWindow *opened = makeWindow();
    ASSERT_TRUE(opened->openDesign(path));
    // Refreshes the object list widget from the opened design before its rows are counted.
    opened->updateObjectList();
    EXPECT_EQ(shownTitle(opened), "card.qsl");
    EXPECT_EQ(opened->design().ourFile, path);
    EXPECT_EQ(opened->design().textObjects, window->design().textObjects);
    EXPECT_EQ(opened->design().backgroundImage.size(), QSize(320, 200));
    EXPECT_EQ(control<QLineEdit>(opened, "TextFieldQSL")->text(), "7");
    EXPECT_EQ(control<QListWidget>(opened, "ListboxObjects")->count(), 2);
    EXPECT_EQ(opened->currentObjectNum(), -1);
    EXPECT_FALSE(opened->document().isModified());
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // Save and Save As propose "Untitled" and add no extension; all files
    // show first, .dsgn designs as a choice.
    EXPECT_EQ(dialogs.saveRequests.first().suggestedName, "Untitled");
    EXPECT_EQ(dialogs.saveRequests.first().filter, "All Files (*);;Dornvale designs (*.dsgn)");

    // Save As to another file takes that file, and the title names it.
    const QString other = dir.filePath("copy.qsl");
    dialogs.saveAnswers.push_back(other);
    opened->actions().fileSaveAs->trigger();
    EXPECT_EQ(opened->design().ourFile, other);
    EXPECT_EQ(shownTitle(opened), "copy.qsl");
    // Save As writes the same design, so the two files must match byte for byte.
    QFile a(path), b(other);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    EXPECT_EQ(dialogs.saveRequests.last().filter, "All Files (*);;Dornvale designs (*.dsgn)");

    // Cancelled dialogs change nothing.
    opened->actions().fileSaveAs->trigger();
    EXPECT_EQ(opened->design().ourFile, other);
}

TEST_F(MenuCommandsTest, FailedSaveAndReadAreReportedAndChangeNothing)
{
    DesignerWindow *window = makeWindow();
    window->editAddTextObject();
    // The parent directories do not exist, so the write fails.
    const QString unwritable = dir.filePath("missing/dir/card.qsl");

    dialogs.saveAnswers.push_back(unwritable);
    window->actions().fileSave->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("card.qsl")) << dialogs.errors[0].toStdString();
    // ourFile stays empty after the failure, so the next Save asks for a file again.
    EXPECT_TRUE(window->design().ourFile.isEmpty());

    dialogs.saveAnswers.push_back(unwritable);
    window->actions().fileSaveAs->trigger();
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_TRUE(window->design().ourFile.isEmpty());
    EXPECT_EQ(window->design().textObjects.size(), 1);

    DesignerWindow *reader = makeWindow();
    // A missing file makes openDesign return false and report an error naming the file.
    EXPECT_FALSE(reader->openDesign(dir.filePath("nothing-here.qsl")));
    ASSERT_EQ(dialogs.errors.size(), 3);
    EXPECT_TRUE(dialogs.errors[2].contains("nothing-here.qsl"));
    EXPECT_EQ(shownTitle(reader), "Untitled");
    EXPECT_TRUE(reader->design().ourFile.isEmpty());

    // A file cut short: the complete objects stay, no title or file is set.
    CardDesign two;
    two.addTextObject();
    two.addTextObject();
    two.textObjects[1].name = "second";
    // Serializes a two-object design through the support helper; dropping the last 10 bytes cuts
    // into the second object.
    QByteArray data = designData(two, "5");
    data.chop(10);
    const QString cut = dir.filePath("cut.qsl");
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    DesignerWindow *partial = makeWindow();
    EXPECT_FALSE(partial->openDesign(cut));
    partial->updateObjectList();
    ASSERT_EQ(dialogs.errors.size(), 4);
    EXPECT_TRUE(dialogs.errors[3].contains("cut.qsl"));
    // Only the object read completely before the cut is kept.
    EXPECT_EQ(partial->design().textObjects.size(), 1);
    EXPECT_EQ(shownTitle(partial), "Untitled");
    EXPECT_TRUE(partial->design().ourFile.isEmpty());
}

TEST_F(MenuCommandsTest, ExportsWriteTheFullSizeCard)
{
    DesignerWindow *window = makeWindow();

    // No background yet: no dialog, nothing written.
    window->actions().exportSaveGif->trigger();
    EXPECT_TRUE(dialogs.saveRequests.isEmpty());

    setBackgroundAndPaint(window, {1200, 800});
    window->editAddTextObject();
    struct Case
    {
        QAction *item;
        const char *title, *suggested, *extension, *format;
    };
    const MenuActions &items = window->actions();
    // Each case pairs an action with its dialog title, suggested "Untitled" name, filter pattern
    // and the QImageReader format name.
    const Case cases[] = {{items.exportSaveJpeg, "Save JPEG", "Untitled.jpg", "*.jpg", "jpeg"},
                          {items.exportSavePng, "Save PNG", "Untitled.png", "*.png", "png"},
                          {items.exportSaveGif, "Save GIF", "Untitled.gif", "*.gif", "gif"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item->objectName().toStdString());
        // The file name uses the format name, for example "card.jpeg" for the JPEG case.
        const QString path = dir.filePath(QString("card.") + c.format);
        dialogs.saveAnswers.push_back(path);
        c.item->trigger();
        const TestDialogs::SaveRequest &request = dialogs.saveRequests.last();
        EXPECT_EQ(request.title, c.title);
        EXPECT_EQ(request.prompt, "Save As");
        EXPECT_EQ(request.suggestedName, c.suggested);
        EXPECT_TRUE(request.filter.contains(c.extension)) << request.filter.toStdString();
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        // The written picture has the background's full 1200 by 800 size, whatever size the window
        // shows.
        EXPECT_EQ(reader.size(), QSize(1200, 800));
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();

    // A cancelled dialog writes nothing; a failed write is reported.
    const qsizetype asked = dialogs.saveRequests.size();
    // No answer queued: the dialog is counted, then cancelled, and nothing is reported.
    window->actions().exportSavePng->trigger();
    EXPECT_EQ(dialogs.saveRequests.size(), asked + 1);
    dialogs.saveAnswers.push_back(dir.filePath("missing/card.png"));
    window->actions().exportSavePng->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("card.png")) << dialogs.errors[0].toStdString();
    // The export creates no missing directory, so the failed file does not exist.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing/card.png")));
}

// A slip in the save dialog: the design's own file chosen for a picture or a
// PDF. It is refused, and the design stays.
TEST_F(MenuCommandsTest, ExportsRefuseTheDesignsOwnFile)
{
    DesignerWindow *window = makeWindow();
    setBackgroundAndPaint(window, {320, 200});
    window->editAddTextObject();
    // The design is saved first so that ourFile names card.dsgn.
    const QString path = dir.filePath("card.dsgn");
    dialogs.saveAnswers.push_back(path);
    window->actions().fileSave->trigger();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();

    for (QAction *item : {window->actions().exportSaveJpeg, window->actions().exportSavePdf}) {
        SCOPED_TRACE(item->objectName().toStdString());
        dialogs.errors.clear();
        // "./card.dsgn" is spelled differently from ourFile, so the refusal must hold for another
        // spelling of the same file.
        dialogs.saveAnswers.push_back(dir.filePath("./card.dsgn"));
        item->trigger();
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].contains("it is the design")) << dialogs.errors[0].toStdString();
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        // The saved design file keeps its bytes after each refused export.
        EXPECT_EQ(saved.readAll(), before);
        saved.close();
    }
}

TEST_F(MenuCommandsTest, BackgroundAndCopyImage)
{
    DesignerWindow *window = makeWindow();
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Known text on the clipboard shows whether Copy Image replaced it.
    clipboard->setText("kept");

    // Nothing to copy yet: the clipboard keeps its text.
    window->actions().editCopyImage->trigger();
    EXPECT_EQ(clipboard->text(), "kept");

    // Cancelled: nothing changes.
    window->actions().editSetBackgroundImage->trigger();
    EXPECT_EQ(dialogs.openRequests, 1);
    EXPECT_FALSE(window->design().hasBackground());

    dialogs.openAnswers.push_back(writePicture(dir, "photo.png", {640, 480}));
    window->actions().editSetBackgroundImage->trigger();
    ASSERT_TRUE(window->design().hasBackground());
    EXPECT_EQ(window->design().backgroundImage.size(), QSize(640, 480));
    // No paint is needed: the card is composed from the document.
    window->actions().editCopyImage->trigger();
    // The copied picture has the background's size, 640 by 480.
    EXPECT_EQ(clipboard->image().size(), QSize(640, 480));

    // A file that is no picture is reported; the background stays.
    const QString notPicture = dir.filePath("notes.png");
    QFile file(notPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    dialogs.openAnswers.push_back(notPicture);
    window->actions().editSetBackgroundImage->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("notes.png")) << dialogs.errors[0].toStdString();
    EXPECT_EQ(window->design().backgroundImage.size(), QSize(640, 480));
}

TEST_F(MenuCommandsTest, TypedQslNumberShowsOnTheCardAtOnce)
{
    DesignerWindow *window = makeWindow();
    setBackgroundAndPaint(window, {600, 400});
    window->editAddTextObject();
    control<QLineEdit>(window, "TextFieldText")->setText("$$NUM");
    // Typed keystroke by keystroke, "4" then "2"; both must merge into one undo step.
    QTest::keyClicks(control<QLineEdit>(window, "TextFieldQSL"), "42");
    EXPECT_EQ(window->document().qslText(), "42");
    // The document snapshot picks up the number at once as well, not only qslText.
    EXPECT_EQ(window->document().snapshot().qslText, "42");
    // Typed digits are one step; Increment is another.
    EXPECT_EQ(window->document().undoStack()->undoText(), "Change QSL Number");
    // Increment pushes its own step, and the Undo item's text names it.
    QTest::mouseClick(control<QWidget>(window, "PushButtonIncQSL"), Qt::LeftButton);
    EXPECT_EQ(window->actions().editUndo->text(), "&Undo Increment QSL Number");
    // The first undo reverts Increment to "42"; the second removes both typed digits at once,
    // leaving the field empty.
    window->actions().editUndo->trigger();
    EXPECT_EQ(control<QLineEdit>(window, "TextFieldQSL")->text(), "42");
    window->actions().editUndo->trigger();
    EXPECT_EQ(control<QLineEdit>(window, "TextFieldQSL")->text(), "");
}
