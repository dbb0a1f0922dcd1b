/*
 * Drives the designer window through its menu actions, object list and canvas to check that
 * inserted objects of several kinds are listed in stacking order, which one is current, and which
 * text controls are enabled. The two helpers read the ListboxObjects list by object name: rows
 * gives its texts in list order and selectedRow its selected row. The tests compare these after
 * each insert, arrange, undo, click and delete.
 */
#include "UiTestSupport.h"

#include "ui/CardCanvas.h"
#include "ui/ObjectSelection.h"

#include <QAction>
#include <QLineEdit>

namespace {

// The first row is the back of the stack, so a box sent to the back moves to row 0.
QStringList rows(DesignerWindow *window)
{
    auto *list = window->findChild<QListWidget *>(QStringLiteral("ListboxObjects"));
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

int selectedRow(DesignerWindow *window)
{
    auto *list = window->findChild<QListWidget *>(QStringLiteral("ListboxObjects"));
    const QList<QListWidgetItem *> selected = list->selectedItems();
    // Gives -1 when nothing is selected; with several selected, the first item of selectedItems
    // decides.
    return selected.isEmpty() ? -1 : list->row(selected.constFirst());
}

} // namespace

using ObjectKindsUiTest = DesignerWindowTest;

TEST_F(ObjectKindsUiTest, InsertedObjectsListInStackingOrderAndArrangeMovesThem)
{
    DesignerWindow *window = makeWindow();
    setBackgroundAndPaint(window, QSize(1000, 600));
    const MenuActions &actions = window->actions();

    actions.insertBox->trigger();
    window->editAddTextObject();
    actions.insertLine->trigger();
    // List order follows insertion, and the last inserted object, the line, is current and
    // selected.
    EXPECT_EQ(rows(window), QStringList({"Box", "Untitled", "Line"}));
    EXPECT_EQ(selectedRow(window), 2);
    EXPECT_EQ(window->selection().current(), (ObjectRef{ObjectKind::Line, 0}));
    // currentObjectNum counts only text objects, which is why a current line gives -1.
    EXPECT_EQ(window->currentObjectNum(), -1); // no text is current

    // The text to the back and then one step forward, each an undo step;
    // it stays selected wherever it goes.
    clickRow(window, 1);
    // The text is the only text object, so its number is 0.
    ASSERT_EQ(window->currentObjectNum(), 0);
    // The menu state is refreshed before isEnabled is read, so the arrange actions match the new
    // selection.
    window->updateMenuItems();
    EXPECT_TRUE(actions.arrangeSendToBack->isEnabled());
    actions.arrangeSendToBack->trigger();
    EXPECT_EQ(rows(window), QStringList({"Untitled", "Box", "Line"}));
    EXPECT_EQ(selectedRow(window), 0);
    window->updateMenuItems();
    // Already at the back, the text has no step further backward.
    EXPECT_FALSE(actions.arrangeSendBackward->isEnabled());
    // Forward takes it to row 1, then to front to row 2.
    actions.arrangeBringForward->trigger();
    actions.arrangeBringToFront->trigger();
    EXPECT_EQ(rows(window), QStringList({"Box", "Line", "Untitled"}));
    EXPECT_EQ(selectedRow(window), 2);
    // Two undos reverse the two moves, back to where send to back left it.
    window->document().undo();
    window->document().undo();
    EXPECT_EQ(rows(window), QStringList({"Untitled", "Box", "Line"}));

    // The box is selected by a click on the card where nothing lies on it,
    // and Delete takes it away.
    auto *canvas = control<QWidget>(window, "Canvas1");
    // The canvas is repainted before its view is read, so the object boxes match the current
    // layout.
    canvas->repaint();
    const CanvasView &view = window->canvas().view();
    const qsizetype boxPlace = view.objectRefs.indexOf(ObjectRef{ObjectKind::Box, 0});
    ASSERT_GE(boxPlace, 0);
    const TextBox box = view.objectBoxes.at(boxPlace);
    // Three pixels in from the box's bottom-right corner keeps the point inside the box.
    mouse(canvas, QEvent::MouseButtonPress, QPoint(int(box.x + box.w - 3), int(box.y + box.h - 3)));
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(int(box.x + box.w - 3), int(box.y + box.h - 3)));
    EXPECT_EQ(window->selection().current(), (ObjectRef{ObjectKind::Box, 0}));
    // The box sits in row 1 since the text was sent behind it.
    EXPECT_EQ(selectedRow(window), 1);
    window->editClear();
    EXPECT_EQ(rows(window), QStringList({"Untitled", "Line"}));
    // Undo puts the deleted box back in its old row.
    window->document().undo();
    EXPECT_EQ(rows(window), QStringList({"Untitled", "Box", "Line"}));
}

TEST_F(ObjectKindsUiTest, TheTextControlsAreGreyedWhileAnObjectOfAnotherKindIsCurrent)
{
    DesignerWindow *window = makeWindow();
    setBackgroundAndPaint(window, QSize(1000, 600));
    window->editAddTextObject();
    window->actions().insertBox->trigger();
    // These controls edit only text objects.
    const QStringList textOnly = {"TextFieldText",  "PopupMenuFont",     "ComboBoxTextSize",  "CheckBoxBold",
                                  "CheckBoxItalic", "CheckBoxUnderline", "PushButtonSetColor"};
    for (const QString &name : textOnly)
        EXPECT_FALSE(control<QWidget>(window, name.toLatin1().constData())->isEnabled()) << name.toStdString();
    // The name field shows the box's name, so it follows whatever object is current.
    EXPECT_EQ(control<QLineEdit>(window, "TextFieldName")->text(), QStringLiteral("Box"));

    // Row 0 is the text, as it was inserted first.
    clickRow(window, 0);
    for (const QString &name : textOnly)
        EXPECT_TRUE(control<QWidget>(window, name.toLatin1().constData())->isEnabled()) << name.toStdString();
    EXPECT_EQ(control<QLineEdit>(window, "TextFieldText")->text(), QStringLiteral("Text"));
}
