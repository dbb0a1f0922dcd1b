#include "UiTestSupport.h"

#include "ui/ApplicationCommands.h"
#include "ui/MainMenuBar.h"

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

struct MenuItemRow
{
    const char *menu;
    const char *name;
    const char *text;
    const char *shortcut;
    QAction::MenuRole role;
};

// Every item in its menu and order.
const MenuItemRow kItems[] = {
    {"FileMenu", "FileAboutDornvale", "About Dornvale...", "", QAction::AboutRole},
    {"FileMenu", "FileNew", "New", "Ctrl+N", QAction::NoRole},
    {"FileMenu", "FileClose", "Close", "Ctrl+W", QAction::NoRole},
    {"FileMenu", "FileOpen", "Open...", "Ctrl+O", QAction::NoRole},
    {"FileMenu", "FileOpenRecent", "Open Recent", "", QAction::NoRole},
    {"FileMenu", "FileSave", "Save", "Ctrl+S", QAction::NoRole},
    {"FileMenu", "FileSaveAs", "Save As...", "Ctrl+Shift+A", QAction::NoRole},
    {"FileMenu", "FilePageSetup", "Page Setup...", "", QAction::NoRole},
    {"FileMenu", "FilePrintPreview", "Print Preview...", "", QAction::NoRole},
    {"FileMenu", "FilePrint", "Print...", "Ctrl+P", QAction::NoRole},
    {"FileMenu", "FileQuit", "&Quit", "Ctrl+Q", QAction::QuitRole},
    {"EditMenu", "EditUndo", "&Undo", "Ctrl+Z", QAction::NoRole},
    {"EditMenu", "EditRedo", "&Redo", "Ctrl+Shift+Z", QAction::NoRole},
    {"EditMenu", "EditSeparator1", "", "", QAction::NoRole},
    {"EditMenu", "EditCut", "Cu&t", "Ctrl+X", QAction::NoRole},
    {"EditMenu", "EditCopy", "&Copy", "Ctrl+C", QAction::NoRole},
    {"EditMenu", "EditPaste", "&Paste", "Ctrl+V", QAction::NoRole},
    {"EditMenu", "EditClear", "&Delete", "", QAction::NoRole},
    {"EditMenu", "EditSeparator2", "", "", QAction::NoRole},
    {"EditMenu", "EditSelectAll", "Select &All", "Ctrl+A", QAction::NoRole},
    {"EditMenu", "EditSetBackgroundImage", "Set Background Image...", "", QAction::NoRole},
    {"EditMenu", "EditCardSize", "Card Size...", "", QAction::NoRole},
    {"EditMenu", "EditAddTextObject", "Add Text Object", "Ctrl+T", QAction::NoRole},
    {"ExportMenu", "EditCopyImage", "Copy Image", "", QAction::NoRole},
    {"ExportMenu", "ExportSaveGIF", "Save GIF...", "", QAction::NoRole},
    {"ExportMenu", "ExportSaveJPEG", "Save JPEG...", "", QAction::NoRole},
    {"ExportMenu", "ExportSavePNG", "Save PNG...", "", QAction::NoRole},
    {"ExportMenu", "ExportSavePDF", "Save PDF...", "", QAction::NoRole},
    {"ImportMenu", "ImportReport", "Import Report", "", QAction::NoRole},
    {"InsertMenu", "InsertLogField", "Log Field", "", QAction::NoRole},
    {"LogMenu", "LogOpen", "Open Log...", "Ctrl+L", QAction::NoRole},
    {"LogMenu", "LogClose", "Close Log", "", QAction::NoRole},
    {"LogMenu", "LogSeparator1", "", "", QAction::NoRole},
    {"LogMenu", "LogPrevious", "Previous Card", "PgUp", QAction::NoRole},
    {"LogMenu", "LogNext", "Next Card", "PgDown", QAction::NoRole},
    {"LogMenu", "LogSeparator2", "", "", QAction::NoRole},
    {"LogMenu", "LogMakeCards", "Make Cards...", "", QAction::NoRole},
};

QStringList macroTable(const CardDesign &design)
{
    QStringList table;
    for (qsizetype i = 0; i < design.macroName.size(); ++i)
        table << design.macroName[i] + "=" + design.macroString.value(i);
    return table;
}

QString writePicture(const QTemporaryDir &dir, const QString &name, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(120, 160, 60));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

} // namespace

class MenuCommandsTest : public DesignerWindowTest
{
protected:
    void TearDown() override
    {
        MainMenuBar::setApplicationCommands(nullptr);
        DesignerWindowTest::TearDown();
    }
    bool enabled(DesignerWindow *window, const char *name)
    {
        QAction *action = window->menuItem(name);
        EXPECT_NE(action, nullptr) << name;
        return action && action->isEnabled();
    }
    QTemporaryDir dir;
};

TEST_F(MenuCommandsTest, MenusStandInOrderWithTheirItems)
{
    DesignerWindow *window = makeWindow();
    const QList<QAction *> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), 6);
    const char *menuNames[] = {"FileMenu", "EditMenu", "ExportMenu", "ImportMenu", "InsertMenu", "LogMenu"};
    const char *menuTexts[] = {"&File", "&Edit", "Export", "Import", "&Insert", "&Log"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(menus[i]->menu()->objectName(), menuNames[i]);
        EXPECT_EQ(menus[i]->text(), menuTexts[i]);
    }

    QMap<QString, QStringList> itemsByMenu;
    for (const MenuItemRow &row : kItems) {
        SCOPED_TRACE(row.name);
        itemsByMenu[row.menu] << row.name;
        QAction *action = window->menuItem(row.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isSeparator(), QString(row.name).contains("Separator"));
        if (!action->isSeparator()) {
            EXPECT_EQ(action->text(), row.text);
        }
        EXPECT_EQ(action->shortcut(), QKeySequence(row.shortcut));
        EXPECT_EQ(action->menuRole(), row.role);
        EXPECT_TRUE(action->isVisible());
    }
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
    clipboard->clear();

    // A fresh window.
    EXPECT_FALSE(enabled(window, "EditClear"));
    EXPECT_FALSE(enabled(window, "EditCopyImage"));
    EXPECT_FALSE(enabled(window, "ExportSaveJPEG"));
    EXPECT_FALSE(enabled(window, "ExportSavePNG"));
    EXPECT_TRUE(enabled(window, "ExportSaveGIF"));
    EXPECT_FALSE(enabled(window, "ImportReport"));
    for (const char *name :
         {"FileSave", "FileSaveAs", "FileClose", "EditAddTextObject", "EditSetBackgroundImage", "FileNew", "FileOpen"})
        EXPECT_TRUE(enabled(window, name)) << name;

    clipboard->setText("anything");
    EXPECT_TRUE(enabled(window, "ImportReport"));
    clipboard->setImage(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_FALSE(enabled(window, "ImportReport"));

    window->menuItem("EditAddTextObject")->trigger();
    EXPECT_TRUE(enabled(window, "EditClear"));
    window->menuItem("EditClear")->trigger();
    EXPECT_FALSE(enabled(window, "EditClear"));

    // Opening a menu brings the states up to date as well.
    window->AddTextObject();
    window->selectObject(-1);
    emit window->findChild<QMenu *>("EditMenu")->aboutToShow();
    EXPECT_FALSE(enabled(window, "EditClear"));

    // Nothing to undo in a fresh window; a background makes the card exportable.
    EXPECT_FALSE(makeWindow()->menuItem("EditUndo")->isEnabled());
    QImage card(300, 200, QImage::Format_RGB32);
    card.fill(Qt::gray);
    window->document().setBackground(card);
    EXPECT_TRUE(enabled(window, "EditCopyImage"));
    EXPECT_TRUE(enabled(window, "ExportSaveJPEG"));
    EXPECT_TRUE(enabled(window, "ExportSavePNG"));
}

TEST_F(MenuCommandsTest, ShortcutsReachTheActiveWindowsCommands)
{
    DesignerWindow *first = makeWindow();
    DesignerWindow *second = makeWindow();
    activate(second);

    QTest::keyClick(second, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(second->design().textObjects.size(), 1);
    EXPECT_EQ(first->design().textObjects.size(), 0);
    EXPECT_TRUE(enabled(second, "EditClear"));
    EXPECT_FALSE(enabled(first, "EditClear"));

    QTest::keyClick(second, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    EXPECT_EQ(dialogs.saveRequests[0].title, "Save As");
    EXPECT_EQ(dialogs.saveRequests[0].suggestedName, "Untitled");
    EXPECT_TRUE(dialogs.saveRequests[0].filter.startsWith("All Files (*)")); // every file shows, as before

    QTest::keyClick(second, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.saveRequests.size(), 2);
    EXPECT_EQ(dialogs.saveRequests[1].title, "Save");
    EXPECT_EQ(dialogs.saveRequests[1].suggestedName, "Untitled");

    // Select all acts on the focused text field.
    auto *name = control<QLineEdit>(second, "TextFieldName");
    name->setFocus();
    name->deselect();
    QTest::keyClick(second, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(name->selectedText(), "Untitled");

    // Application commands go to the registered application.
    RecordingApplicationCommands application;
    QTest::keyClick(second, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(second, Qt::Key_O, Qt::ControlModifier);
    second->menuItem("FileAboutDornvale")->trigger();
    EXPECT_EQ(application.calls, (QStringList{"New", "Open", "About"}));

    // Close asks about the unsaved changes (answered Discard here).
    QPointer<DesignerWindow> closing(second);
    QTest::keyClick(second, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(dialogs.saveQuestions, QStringList{"Untitled"});
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(MenuCommandsTest, ImportReportReadsClipboardLinesOfAnyEnding)
{
    DesignerWindow *window = makeWindow();
    QClipboard *clipboard = QGuiApplication::clipboard();
    QAction *import = window->menuItem("ImportReport");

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
    EXPECT_TRUE(window->ImportReport_Action());
    EXPECT_EQ(macroTable(window->design()).size(), 2);
}

TEST_F(MenuCommandsTest, SavedDesignOpensAlikeInASecondWindow)
{
    DesignerWindow *window = makeWindow();
    setBackgroundAndPaint(window, {320, 200});
    window->AddTextObject();
    window->AddTextObject();
    control<QLineEdit>(window, "TextFieldText")->setText("No. $$NUM");
    window->document().setObjectProperty(0, ObjectProperty::Position, QVariant::fromValue(CardPoint{-20, 50}));
    control<QLineEdit>(window, "TextFieldQSL")->setText("007");

    const QString path = dir.filePath("card.qsl");
    dialogs.saveAnswers.push_back(path);
    window->menuItem("FileSave")->trigger();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(window->design().ourFile, path);
    // The title names the file that Save writes, without the modified mark.
    EXPECT_EQ(shownTitle(window), "card.qsl");

    // The second Save writes again without asking.
    window->menuItem("FileSave")->trigger();
    EXPECT_EQ(dialogs.saveRequests.size(), 1);

    DesignerWindow *opened = makeWindow();
    ASSERT_TRUE(opened->ReadDataFile(path));
    opened->UpdateObjectListbox();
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
    opened->menuItem("FileSaveAs")->trigger();
    EXPECT_EQ(opened->design().ourFile, other);
    EXPECT_EQ(shownTitle(opened), "copy.qsl");
    QFile a(path), b(other);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    EXPECT_EQ(dialogs.saveRequests.last().filter, "All Files (*);;Dornvale designs (*.dsgn)");

    // Cancelled dialogs change nothing.
    opened->menuItem("FileSaveAs")->trigger();
    EXPECT_EQ(opened->design().ourFile, other);
}

TEST_F(MenuCommandsTest, FailedSaveAndReadAreReportedAndChangeNothing)
{
    DesignerWindow *window = makeWindow();
    window->AddTextObject();
    const QString unwritable = dir.filePath("missing/dir/card.qsl");

    dialogs.saveAnswers.push_back(unwritable);
    window->menuItem("FileSave")->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("card.qsl")) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(window->design().ourFile.isEmpty());

    dialogs.saveAnswers.push_back(unwritable);
    window->menuItem("FileSaveAs")->trigger();
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_TRUE(window->design().ourFile.isEmpty());
    EXPECT_EQ(window->design().textObjects.size(), 1);

    DesignerWindow *reader = makeWindow();
    EXPECT_FALSE(reader->ReadDataFile(dir.filePath("nothing-here.qsl")));
    ASSERT_EQ(dialogs.errors.size(), 3);
    EXPECT_TRUE(dialogs.errors[2].contains("nothing-here.qsl"));
    EXPECT_EQ(shownTitle(reader), "Untitled");
    EXPECT_TRUE(reader->design().ourFile.isEmpty());

    // A file cut short: the complete objects stay, no title or file is set.
    CardDesign two;
    two.addTextObject();
    two.addTextObject();
    two.textObjects[1].name = "second";
    QByteArray data = designData(two, "5");
    data.chop(10);
    const QString cut = dir.filePath("cut.qsl");
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    DesignerWindow *partial = makeWindow();
    EXPECT_FALSE(partial->ReadDataFile(cut));
    partial->UpdateObjectListbox();
    ASSERT_EQ(dialogs.errors.size(), 4);
    EXPECT_TRUE(dialogs.errors[3].contains("cut.qsl"));
    EXPECT_EQ(partial->design().textObjects.size(), 1);
    EXPECT_EQ(shownTitle(partial), "Untitled");
    EXPECT_TRUE(partial->design().ourFile.isEmpty());
}

TEST_F(MenuCommandsTest, ExportsWriteTheFullSizeCard)
{
    DesignerWindow *window = makeWindow();

    // No background yet: no dialog, nothing written.
    window->menuItem("ExportSaveGIF")->trigger();
    EXPECT_TRUE(dialogs.saveRequests.isEmpty());

    setBackgroundAndPaint(window, {1200, 800});
    window->AddTextObject();
    struct Case
    {
        const char *item, *title, *suggested, *extension, *format;
    };
    const Case cases[] = {{"ExportSaveJPEG", "Save JPEG", "Untitled.jpg", "*.jpg", "jpeg"},
                          {"ExportSavePNG", "Save PNG", "Untitled.png", "*.png", "png"},
                          {"ExportSaveGIF", "Save GIF", "Untitled.gif", "*.gif", "gif"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const QString path = dir.filePath(QString("card.") + c.format);
        dialogs.saveAnswers.push_back(path);
        window->menuItem(c.item)->trigger();
        const TestDialogs::SaveRequest &request = dialogs.saveRequests.last();
        EXPECT_EQ(request.title, c.title);
        EXPECT_EQ(request.prompt, "Save As");
        EXPECT_EQ(request.suggestedName, c.suggested);
        EXPECT_TRUE(request.filter.contains(c.extension)) << request.filter.toStdString();
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        EXPECT_EQ(reader.size(), QSize(1200, 800));
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();

    // A cancelled dialog writes nothing; a failed write is reported.
    const qsizetype asked = dialogs.saveRequests.size();
    window->menuItem("ExportSavePNG")->trigger();
    EXPECT_EQ(dialogs.saveRequests.size(), asked + 1);
    dialogs.saveAnswers.push_back(dir.filePath("missing/card.png"));
    window->menuItem("ExportSavePNG")->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("card.png")) << dialogs.errors[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing/card.png")));
}

// A slip in the save dialog: the design's own file chosen for a picture or a
// PDF. It is refused, and the design stays.
TEST_F(MenuCommandsTest, ExportsRefuseTheDesignsOwnFile)
{
    DesignerWindow *window = makeWindow();
    setBackgroundAndPaint(window, {320, 200});
    window->AddTextObject();
    const QString path = dir.filePath("card.dsgn");
    dialogs.saveAnswers.push_back(path);
    window->menuItem("FileSave")->trigger();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();

    for (const char *item : {"ExportSaveJPEG", "ExportSavePDF"}) {
        SCOPED_TRACE(item);
        dialogs.errors.clear();
        dialogs.saveAnswers.push_back(dir.filePath("./card.dsgn"));
        window->menuItem(item)->trigger();
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].contains("it is the design")) << dialogs.errors[0].toStdString();
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), before);
        saved.close();
    }
}

TEST_F(MenuCommandsTest, BackgroundAndCopyImage)
{
    DesignerWindow *window = makeWindow();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText("kept");

    // Nothing to copy yet: the clipboard keeps its text.
    window->menuItem("EditCopyImage")->trigger();
    EXPECT_EQ(clipboard->text(), "kept");

    // Cancelled: nothing changes.
    window->menuItem("EditSetBackgroundImage")->trigger();
    EXPECT_EQ(dialogs.openRequests, 1);
    EXPECT_FALSE(window->design().hasBackground());

    dialogs.openAnswers.push_back(writePicture(dir, "photo.png", {640, 480}));
    window->menuItem("EditSetBackgroundImage")->trigger();
    ASSERT_TRUE(window->design().hasBackground());
    EXPECT_EQ(window->design().backgroundImage.size(), QSize(640, 480));
    // No paint is needed: the card is composed from the document.
    window->menuItem("EditCopyImage")->trigger();
    EXPECT_EQ(clipboard->image().size(), QSize(640, 480));

    // A file that is no picture is reported; the background stays.
    const QString notPicture = dir.filePath("notes.png");
    QFile file(notPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    dialogs.openAnswers.push_back(notPicture);
    window->menuItem("EditSetBackgroundImage")->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("notes.png")) << dialogs.errors[0].toStdString();
    EXPECT_EQ(window->design().backgroundImage.size(), QSize(640, 480));
}

TEST_F(MenuCommandsTest, TypedQslNumberShowsOnTheCardAtOnce)
{
    DesignerWindow *window = makeWindow();
    setBackgroundAndPaint(window, {600, 400});
    window->AddTextObject();
    control<QLineEdit>(window, "TextFieldText")->setText("$$NUM");
    QTest::keyClicks(control<QLineEdit>(window, "TextFieldQSL"), "42");
    EXPECT_EQ(window->document().qslText(), "42");
    EXPECT_EQ(window->document().snapshot().qslText, "42");
    // Typed digits are one step; Increment is another.
    EXPECT_EQ(window->document().undoStack()->undoText(), "Change QSL Number");
    QTest::mouseClick(control<QWidget>(window, "PushButtonIncQSL"), Qt::LeftButton);
    EXPECT_EQ(window->menuItem("EditUndo")->text(), "&Undo Increment QSL Number");
    window->menuItem("EditUndo")->trigger();
    EXPECT_EQ(control<QLineEdit>(window, "TextFieldQSL")->text(), "42");
    window->menuItem("EditUndo")->trigger();
    EXPECT_EQ(control<QLineEdit>(window, "TextFieldQSL")->text(), "");
}
