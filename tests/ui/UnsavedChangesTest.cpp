#include "UiTestSupport.h"

#include "ui/ApplicationCommands.h"
#include "ui/RecentFiles.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

using Choice = CommandDialogs::SaveChoice;

class UnsavedChangesTest : public DesignerWindowTest
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
};

TEST_F(UnsavedChangesTest, TitleMarkFollowsEditsUndoAndSave)
{
    DesignerWindow *window = makeWindow();
    EXPECT_EQ(window->windowTitle(), "Untitled[*]");
    EXPECT_FALSE(window->isWindowModified());

    window->editAddTextObject();
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(shownTitle(window), "Untitled*");
    window->actions().editUndo->trigger();
    EXPECT_FALSE(window->isWindowModified());
    window->actions().editRedo->trigger();
    EXPECT_TRUE(window->isWindowModified());

    dialogs.saveAnswers.push_back(dir.filePath("card.qsl"));
    window->actions().fileSave->trigger();
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(shownTitle(window), "card.qsl");
    QTest::keyClicks(control<QLineEdit>(window, "TextFieldName"), "X");
    EXPECT_EQ(shownTitle(window), "card.qsl*");
}

// Close asks only when there are unsaved changes; each answer does what it says.
TEST_F(UnsavedChangesTest, CloseAsksOnlyWhenModified)
{
    struct Case
    {
        const char *name;
        bool modified;
        std::optional<Choice> choice;
        bool closes;
        bool saved;
    };
    const Case cases[] = {{"unchanged", false, std::nullopt, true, false},
                          {"save", true, Choice::Save, true, true},
                          {"discard", true, Choice::Discard, true, false},
                          {"cancel", true, Choice::Cancel, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.saveQuestions.clear();
        DesignerWindow *window = makeWindow();
        const QString path = dir.filePath(QString("%1.qsl").arg(c.name));
        if (c.modified)
            window->editAddTextObject();
        if (c.choice)
            dialogs.saveChoices.push_back(*c.choice);
        if (c.saved)
            dialogs.saveAnswers.push_back(path);
        QPointer<DesignerWindow> watched(window);
        window->actions().fileClose->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(watched.isNull(), c.closes);
        EXPECT_EQ(dialogs.saveQuestions.size(), c.modified ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(path), c.saved);
        if (watched) {
            EXPECT_TRUE(watched->isVisible());
        }
    }
}

// A save that fails (or whose file dialog is cancelled) keeps the window
// open with its changes.
TEST_F(UnsavedChangesTest, FailedSaveKeepsTheWindow)
{
    DesignerWindow *window = makeWindow();
    window->editAddTextObject();
    QPointer<DesignerWindow> watched(window);

    dialogs.saveChoices = {Choice::Save, Choice::Save};
    dialogs.saveAnswers.push_back(dir.filePath("missing/dir/card.qsl"));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(watched.isNull());
    EXPECT_TRUE(window->isWindowModified());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("card.qsl"));

    window->close(); // the save dialog is cancelled this time
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched.isNull());
    EXPECT_EQ(dialogs.saveQuestions.size(), 2);
}

// Quit asks in every window with changes; Cancel in one stops the quit and
// keeps that window and the ones not reached yet.
TEST_F(UnsavedChangesTest, QuitAsksInModifiedWindowsOnly)
{
    DesignerWindow *clean = makeWindow();
    DesignerWindow *changed = makeWindow();
    changed->editAddTextObject();
    QPointer<DesignerWindow> cleanWatch(clean), changedWatch(changed);

    dialogs.saveChoices = {Choice::Cancel};
    changed->actions().fileQuit->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.saveQuestions, QStringList{"Untitled"});
    ASSERT_FALSE(changedWatch.isNull());
    EXPECT_TRUE(changed->isVisible());

    // Discard: every window closes (the event loop is not running, so the
    // quit itself has nothing to end here).
    dialogs.saveChoices = {Choice::Discard};
    changed->actions().fileQuit->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(changedWatch.isNull());
    EXPECT_TRUE(cleanWatch.isNull());
    EXPECT_EQ(dialogs.saveQuestions.size(), 2);
}

TEST_F(UnsavedChangesTest, UndoInAFocusedFieldStaysWithTheField)
{
    DesignerWindow *window = makeWindow();
    activate(window);
    window->editAddTextObject();
    auto *name = control<QLineEdit>(window, "TextFieldName");
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, "AB");
    EXPECT_EQ(window->design().textObjects[0].name, "UntitledAB");
    // Typing is one step, named after the field.
    EXPECT_EQ(window->actions().editUndo->text(), "&Undo Rename");

    // Ctrl+Z in the field: the field's own undo, which the object follows.
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(name->text(), "Untitled");
    EXPECT_EQ(window->design().textObjects[0].name, "Untitled");
    EXPECT_EQ(window->design().textObjects.size(), 1);

    // Edit ▸ Undo acts on the document: the add goes.
    window->actions().editUndo->trigger();
    EXPECT_TRUE(window->design().textObjects.isEmpty());
}

// The panel's edits undo in the steps the user made: typing in a field is one
// step until the field loses the focus or its object becomes current again;
// each style click and each colour command is a step of its own, and typing
// after the colour command starts a new step even when it changed nothing.
TEST_F(UnsavedChangesTest, PanelEditsUndoInTheStepsTheUserMade)
{
    DesignerWindow *window = makeWindow();
    activate(window);
    window->editAddTextObject();
    window->editAddTextObject();
    window->selectObject(0);
    auto *name = control<QLineEdit>(window, "TextFieldName");
    const auto typeName = [name](const char *keys) {
        name->setFocus();
        name->end(false);
        QTest::keyClicks(name, keys);
    };
    typeName("A");
    typeName("B");
    control<QLineEdit>(window, "TextFieldText")->setFocus();
    typeName("C");
    window->panel().onSetColorClicked(); // cancelled: the object's own colour
    typeName("D");
    window->selectObject(1);
    window->selectObject(0);
    typeName("E");
    control<QCheckBox>(window, "CheckBoxBold")->click();
    control<QCheckBox>(window, "CheckBoxBold")->click();
    dialogs.colorAnswers.push_back(QColor(9, 8, 7));
    window->panel().onSetColorClicked();

    const QStringList expected = {"Set Color | UntitledABCDE", "Bold | UntitledABCDE",       "Bold | UntitledABCDE",
                                  "Rename | UntitledABCD",     "Rename | UntitledABC",       "Rename | UntitledAB",
                                  "Rename | Untitled",         "Add Text Object | Untitled", "Add Text Object | -"};
    QStringList undone;
    const CardDesign &design = window->design();
    while (window->document().undoStack()->canUndo()) {
        const QString text = window->document().undoStack()->undoText();
        window->actions().editUndo->trigger();
        undone << text + " | " + (design.textObjects.isEmpty() ? QStringLiteral("-") : design.textObjects[0].name);
    }
    EXPECT_EQ(undone.join('\n').toStdString(), expected.join('\n').toStdString());
}

TEST_F(UnsavedChangesTest, MenuCommandsUndoAsOneStepEach)
{
    DesignerWindow *window = makeWindow();
    QClipboard *clipboard = QGuiApplication::clipboard();
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::red);
    const QString picture = dir.filePath("photo.png");
    ASSERT_TRUE(photo.save(picture));

    dialogs.openAnswers.push_back(picture);
    window->actions().editSetBackgroundImage->trigger();
    clipboard->setText("$$NAME: Ann");
    window->actions().importReport->trigger();
    window->actions().editAddTextObject->trigger();
    window->actions().editClear->trigger();
    const QStringList expected = {"Delete", "Add Text Object", "Import Report", "Set Background Image"};
    QStringList undone;
    while (window->document().undoStack()->canUndo()) {
        undone << window->document().undoStack()->undoText();
        window->actions().editUndo->trigger();
    }
    EXPECT_EQ(undone, expected);
    EXPECT_FALSE(window->design().hasBackground());
    EXPECT_TRUE(window->design().macroName.isEmpty());
    EXPECT_FALSE(window->actions().editUndo->isEnabled());
    EXPECT_EQ(window->actions().editUndo->text(), "&Undo");
    EXPECT_FALSE(window->isWindowModified());
}

namespace {

QStringList recentEntries(DesignerWindow *window)
{
    auto *menu = window->findChild<QMenu *>("FileOpenRecent");
    EXPECT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    return texts;
}

} // namespace

TEST_F(UnsavedChangesTest, OpenRecentListsTenAndDropsAMissingFile)
{
    QSettings().remove("recentFiles");
    DesignerWindow *window = makeWindow();
    EXPECT_EQ(recentEntries(window), QStringList{"No Recent Files"});

    // Saves and opens put files at the top, each once, at most ten.
    window->editAddTextObject();
    QStringList paths;
    for (int i = 0; i < 12; ++i) {
        paths.prepend(dir.filePath(QString("card%1.qsl").arg(i)));
        ASSERT_TRUE(window->saveDesign(paths.first()));
    }
    ASSERT_TRUE(window->saveDesign(paths[3]));
    const QStringList listed = RecentFiles::list();
    ASSERT_EQ(listed.size(), 10);
    EXPECT_EQ(listed[0], paths[3]);
    EXPECT_EQ(listed[1], paths[0]);
    EXPECT_EQ(recentEntries(window).size(), 10);

    auto *menu = window->findChild<QMenu *>("FileOpenRecent");
    emit menu->aboutToShow();
    menu->actions().at(1)->trigger();
    EXPECT_EQ(application.calls, QStringList{"Open " + paths[0]});

    // A file that has gone is removed when chosen, and a message says so.
    ASSERT_TRUE(QFile::remove(paths[0]));
    emit menu->aboutToShow();
    menu->actions().at(1)->trigger();
    EXPECT_EQ(application.calls.size(), 1);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("card11.qsl")) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.errors[0].contains("removed")) << dialogs.errors[0].toStdString();
    EXPECT_EQ(RecentFiles::list().size(), 9);
    EXPECT_FALSE(RecentFiles::list().contains(paths[0]));
}
