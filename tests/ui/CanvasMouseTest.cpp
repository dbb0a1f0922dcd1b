#include "UiTestSupport.h"

#include "core/DesignFile.h"
#include "ui/ApplicationCommands.h"
#include "ui/ObjectSelection.h"

#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>

#include <cmath>

namespace {

const TextBox &boxOf(DesignerWindow *window, qint64 n)
{
    return window->canvas().view().objectBoxes.at(n);
}

QPoint boxCorner(const TextBox &box)
{
    return {static_cast<int>(box.x), static_cast<int>(box.y)};
}

QPoint boxMiddle(const TextBox &box)
{
    return {static_cast<int>(box.x + box.w / 2), static_cast<int>(box.y + box.h / 2)};
}

qint64 card(int canvasPixels, double scale)
{
    return static_cast<qint64>(std::trunc(canvasPixels / scale));
}

} // namespace

using CanvasMouseTest = DesignerWindowTest;

TEST_F(CanvasMouseTest, PressHitsTheBoxIncludingItsRightAndBottomEdges)
{
    DesignerWindow *window = makeWindow();
    QWidget *canvas = control<QWidget>(window, "Canvas1");
    setBackgroundAndPaint(window, {1312, 1000});
    window->editAddTextObject();
    canvas->repaint();
    const TextBox box = boxOf(window, 0);
    ASSERT_GT(box.w, 0);
    const int right = static_cast<int>(box.x + box.w);
    const int bottom = static_cast<int>(box.y + box.h);

    struct Case
    {
        QPoint press;
        bool hits;
    };
    const Case cases[] = {{{right, bottom}, true},      {{right + 1, bottom}, false},
                          {boxCorner(box), true},       {boxCorner(box) - QPoint(1, 0), false},
                          {{right, bottom + 1}, false}, {boxMiddle(box), true}};
    for (const Case &c : cases) {
        mouse(canvas, QEvent::MouseButtonPress, c.press);
        EXPECT_EQ(window->canvas().okToDragObject(), c.hits) << c.press.x() << "," << c.press.y();
        mouse(canvas, QEvent::MouseButtonRelease, c.press);
        EXPECT_FALSE(window->canvas().okToDragObject());
    }
}

// A drag keeps the offset between the pointer and the object, whatever the
// scale, and is one undo step from press to release.
TEST_F(CanvasMouseTest, DragKeepsThePointersOffsetAndIsOneStep)
{
    DesignerWindow *window = makeWindow();
    QWidget *canvas = control<QWidget>(window, "Canvas1");
    ASSERT_EQ(canvas->size(), QSize(656, 666));
    const CardDesign &design = window->design();

    // A card twice the canvas's width: scale 0.5.
    setBackgroundAndPaint(window, {1312, 1000});
    window->editAddTextObject();
    canvas->repaint();
    ASSERT_DOUBLE_EQ(window->canvas().view().currentObjectScale, 0.5);
    EXPECT_EQ(control<QLabel>(window, "LabelStatus")->text(), "X: 50   Y: 50");
    const QPoint inside = boxCorner(boxOf(window, 0)) + QPoint(1, 1);
    const int steps = window->document().undoStack()->count();

    mouse(canvas, QEvent::MouseButtonPress, inside);
    ASSERT_TRUE(window->canvas().okToDragObject());
    mouse(canvas, QEvent::MouseMove, {30, 41});
    EXPECT_EQ(design.textObjects[0].xPos, 50 + card(30, 0.5) - card(inside.x(), 0.5));
    EXPECT_EQ(design.textObjects[0].yPos, 50 + card(41, 0.5) - card(inside.y(), 0.5));
    // Past the card's edges positions are stored as they come.
    mouse(canvas, QEvent::MouseMove, {-7, 700});
    const qint64 x = 50 + card(-7, 0.5) - card(inside.x(), 0.5);
    const qint64 y = 50 + card(700, 0.5) - card(inside.y(), 0.5);
    EXPECT_EQ(design.textObjects[0].xPos, x);
    EXPECT_EQ(design.textObjects[0].yPos, y);
    mouse(canvas, QEvent::MouseButtonRelease, {-7, 700});
    EXPECT_FALSE(window->canvas().okToDragObject());
    canvas->repaint();
    EXPECT_EQ(control<QLabel>(window, "LabelStatus")->text(), QString("X: %1   Y: %2").arg(x).arg(y));

    EXPECT_EQ(window->document().undoStack()->count(), steps + 1);
    EXPECT_EQ(window->actions().editUndo->text(), "&Undo Move");
    EXPECT_TRUE(window->actions().editUndo->isEnabled());
    window->actions().editUndo->trigger();
    EXPECT_EQ(design.textObjects[0].xPos, 50);
    EXPECT_EQ(design.textObjects[0].yPos, 50);
    EXPECT_EQ(window->actions().editRedo->text(), "&Redo Move");
    window->actions().editRedo->trigger();
    EXPECT_EQ(design.textObjects[0].xPos, x);

    // A canvas 600 wide and a card 2000 wide: scale 0.3, truncated results.
    window->resize(912, window->height());
    QApplication::processEvents();
    ASSERT_EQ(canvas->width(), 600);
    setBackgroundAndPaint(window, {2000, 500});
    window->document().setObjectProperty(0, ObjectProperty::Position, QVariant::fromValue(CardPoint{10, 100}));
    canvas->repaint();
    ASSERT_NEAR(window->canvas().view().currentObjectScale, 0.3, 1e-12);
    const QPoint corner = boxCorner(boxOf(window, 0));
    mouse(canvas, QEvent::MouseButtonPress, corner);
    mouse(canvas, QEvent::MouseMove, {25, 10});
    EXPECT_EQ(design.textObjects[0].xPos, 10 + card(25, 0.3) - card(corner.x(), 0.3));
    EXPECT_EQ(design.textObjects[0].yPos, 100 + card(10, 0.3) - card(corner.y(), 0.3));
    mouse(canvas, QEvent::MouseButtonRelease, {25, 10});
}

// A few pixels' drag from the middle of a text moves it a few pixels; it
// does not jump to put its baseline start under the pointer.
TEST_F(CanvasMouseTest, ShortDragFromTheMiddleMovesTheObjectOnlySoFar)
{
    DesignerWindow *window = makeWindow();
    QWidget *canvas = control<QWidget>(window, "Canvas1");
    setBackgroundAndPaint(window, {1312, 1000});
    window->editAddTextObject();
    control<QLineEdit>(window, "TextFieldText")->setText("A long text to drag");
    canvas->repaint();
    const QPoint middle = boxMiddle(boxOf(window, 0));
    mouse(canvas, QEvent::MouseButtonPress, middle);
    mouse(canvas, QEvent::MouseMove, middle + QPoint(3, 0));
    mouse(canvas, QEvent::MouseButtonRelease, middle + QPoint(3, 0));
    EXPECT_EQ(window->design().textObjects[0].xPos, 56);
    EXPECT_EQ(window->design().textObjects[0].yPos, 50);
}

// A press on any object's text selects it (the list follows) and can drag
// it at once; where objects overlap the topmost one, drawn last, wins.
TEST_F(CanvasMouseTest, PressSelectsTheTopmostObjectUnderThePointer)
{
    DesignerWindow *window = makeWindow();
    QWidget *canvas = control<QWidget>(window, "Canvas1");
    auto *list = control<QListWidget>(window, "ListboxObjects");
    setBackgroundAndPaint(window, {1312, 1000});
    for (int i = 0; i < 3; ++i)
        window->editAddTextObject();
    window->document().setObjectProperty(1, ObjectProperty::Position, QVariant::fromValue(CardPoint{50, 600}));
    control<QLineEdit>(window, "TextFieldName")->setText("Third");
    canvas->repaint();
    ASSERT_EQ(window->currentObjectNum(), 2);

    // Objects 0 and 2 lie on each other: 2 wins.
    mouse(canvas, QEvent::MouseButtonPress, boxMiddle(boxOf(window, 0)));
    mouse(canvas, QEvent::MouseButtonRelease, boxMiddle(boxOf(window, 0)));
    EXPECT_EQ(window->currentObjectNum(), 2);

    const QPoint second = boxMiddle(boxOf(window, 1));
    mouse(canvas, QEvent::MouseButtonPress, second);
    EXPECT_EQ(window->currentObjectNum(), 1);
    EXPECT_TRUE(list->item(1)->isSelected());
    EXPECT_EQ(control<QLineEdit>(window, "TextFieldName")->text(), "Untitled");
    mouse(canvas, QEvent::MouseMove, second + QPoint(10, 0));
    mouse(canvas, QEvent::MouseButtonRelease, second + QPoint(10, 0));
    EXPECT_EQ(window->design().textObjects[1].xPos, 70);
    EXPECT_EQ(window->design().textObjects[1].yPos, 600);
    EXPECT_EQ(window->design().textObjects[2].xPos, 50);

    // A press beside every text selects nothing new and moves nothing.
    mouse(canvas, QEvent::MouseButtonPress, {600, 20});
    mouse(canvas, QEvent::MouseMove, {300, 300});
    mouse(canvas, QEvent::MouseButtonRelease, {300, 300});
    EXPECT_EQ(window->currentObjectNum(), 1);
    EXPECT_EQ(window->design().textObjects[1].xPos, 70);
}

TEST_F(CanvasMouseTest, UnclaimedPressGetsNoDrag)
{
    DesignerWindow *window = makeWindow();
    QWidget *canvas = control<QWidget>(window, "Canvas1");
    setBackgroundAndPaint(window, {1312, 1000});
    window->editAddTextObject();
    canvas->repaint();
    const CardDesign &design = window->design();
    const TextBox box = boxOf(window, 0);
    const QPoint outside(box.x + box.w + 5, box.y);

    mouse(canvas, QEvent::MouseButtonPress, outside);
    EXPECT_FALSE(window->canvas().okToDragObject());
    mouse(canvas, QEvent::MouseMove, {300, 300});
    mouse(canvas, QEvent::MouseButtonRelease, {300, 300});
    EXPECT_EQ(design.textObjects[0].xPos, 50);
    EXPECT_EQ(design.textObjects[0].yPos, 50);

    // A move without a pressed button changes nothing either.
    mouse(canvas, QEvent::MouseButtonPress, boxCorner(box));
    mouse(canvas, QEvent::MouseButtonRelease, boxCorner(box));
    QMouseEvent hover(QEvent::MouseMove, QPointF(200, 200), canvas->mapToGlobal(QPointF(200, 200)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &hover);
    EXPECT_EQ(design.textObjects[0].xPos, 50);
}

TEST_F(CanvasMouseTest, WithoutBackgroundOrAfterDeleteAPressClaimsNothing)
{
    DesignerWindow *window = makeWindow();
    QWidget *canvas = control<QWidget>(window, "Canvas1");
    const CardDesign &design = window->design();

    // No background: nothing is drawn, so nothing is under the pointer.
    window->editAddTextObject();
    canvas->repaint();
    mouse(canvas, QEvent::MouseButtonPress, {0, 0});
    EXPECT_FALSE(window->canvas().okToDragObject());
    mouse(canvas, QEvent::MouseMove, {10, 10});
    mouse(canvas, QEvent::MouseButtonRelease, {10, 10});
    EXPECT_EQ(design.textObjects[0].xPos, 50);

    // Deleted: its box is gone with the next paint.
    setBackgroundAndPaint(window, {1312, 1000});
    window->editClear();
    window->editAddTextObject();
    window->document().setObjectProperty(0, ObjectProperty::Position, QVariant::fromValue(CardPoint{400, 400}));
    canvas->repaint();
    const QPoint inside = boxMiddle(boxOf(window, 0));
    window->editClear();
    // Before the canvas has painted again and after.
    for (int paint = 0; paint < 2; ++paint) {
        mouse(canvas, QEvent::MouseButtonPress, inside);
        EXPECT_FALSE(window->canvas().okToDragObject()) << paint;
        mouse(canvas, QEvent::MouseMove, inside + QPoint(5, 5));
        mouse(canvas, QEvent::MouseButtonRelease, inside);
        canvas->repaint();
    }
    EXPECT_TRUE(design.textObjects.isEmpty());
}

TEST_F(CanvasMouseTest, KeysNudgeAndDeleteTheSelectedObject)
{
    DesignerWindow *window = makeWindow();
    activate(window);
    QWidget *canvas = control<QWidget>(window, "Canvas1");
    setBackgroundAndPaint(window, {1312, 1000});
    window->editAddTextObject();
    window->editAddTextObject();
    canvas->repaint();
    // A click on the canvas gives it the keys.
    mouse(canvas, QEvent::MouseButtonPress, boxMiddle(boxOf(window, 1)));
    mouse(canvas, QEvent::MouseButtonRelease, boxMiddle(boxOf(window, 1)));
    canvas->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(canvas->hasFocus());
    const CardDesign &design = window->design();
    const int stepsBefore = window->document().undoStack()->count();

    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        qint64 x, y;
    };
    const Case cases[] = {{Qt::Key_Right, Qt::NoModifier, 51, 50},
                          {Qt::Key_Down, Qt::NoModifier, 51, 51},
                          {Qt::Key_Left, Qt::ShiftModifier, 41, 51},
                          {Qt::Key_Up, Qt::ShiftModifier, 41, 41}};
    for (const Case &c : cases) {
        QTest::keyClick(canvas, c.key, c.modifiers);
        EXPECT_EQ(design.textObjects[1].xPos, c.x) << c.key;
        EXPECT_EQ(design.textObjects[1].yPos, c.y) << c.key;
    }
    // Presses in a quick row are one step, as typing is.
    EXPECT_EQ(window->document().undoStack()->count(), stepsBefore + 1);
    window->document().undo();
    EXPECT_EQ(design.textObjects[1].xPos, 50);
    EXPECT_EQ(design.textObjects[1].yPos, 50);
    window->document().redo();
    EXPECT_EQ(design.textObjects[1].xPos, 41);
    // A press after a pause, or on another object, is a step of its own.
    QTest::qWait(1100);
    QTest::keyClick(canvas, Qt::Key_Right);
    window->selectObject(0);
    QTest::keyClick(canvas, Qt::Key_Right);
    window->selectObject(1);
    EXPECT_EQ(window->document().undoStack()->count(), stepsBefore + 3);

    // Delete and Backspace delete the selected object, as Edit ▸ Delete does.
    QTest::keyClick(canvas, Qt::Key_Delete);
    ASSERT_EQ(design.textObjects.size(), 1);
    EXPECT_EQ(window->currentObjectNum(), -1);
    EXPECT_EQ(window->document().undoStack()->undoText(), "Delete");
    QTest::keyClick(canvas, Qt::Key_Backspace); // nothing selected: nothing happens
    EXPECT_EQ(design.textObjects.size(), 1);
    window->selectObject(0);
    QTest::keyClick(canvas, Qt::Key_Backspace);
    EXPECT_TRUE(design.textObjects.isEmpty());

    // Undo brings the object back where it was, selected.
    window->actions().editUndo->trigger();
    ASSERT_EQ(design.textObjects.size(), 1);
    EXPECT_EQ(window->currentObjectNum(), 0);
    EXPECT_EQ(design.textObjects[0].xPos, 51);
}

// Ctrl+Z typed in a panel field that has nothing of its own to undo undoes
// the last step of the document, as Edit ▸ Undo does; once the field has
// typing of its own, Ctrl+Z undoes that first.
TEST_F(CanvasMouseTest, UndoKeysInAFieldWithNothingToUndoReachTheDocument)
{
    DesignerWindow *window = makeWindow();
    activate(window);
    QWidget *canvas = control<QWidget>(window, "Canvas1");
    setBackgroundAndPaint(window, {1312, 1000});
    window->editAddTextObject();
    canvas->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
    const CardDesign &design = window->design();
    ASSERT_EQ(design.textObjects[0].xPos, 60);

    auto *text = control<QLineEdit>(window, "TextFieldText");
    text->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(text->hasFocus());
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(design.textObjects[0].xPos, 50);
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(design.textObjects[0].xPos, 60);

    // Typing of its own is the field's to undo first.
    const QString before = text->text();
    QTest::keyClicks(text, "x");
    ASSERT_EQ(text->text(), before + "x");
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->text(), before);
    EXPECT_EQ(design.textObjects[0].xPos, 60);
}

namespace {

void drop(QWidget *canvas, const QString &file)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &dropped);
}

} // namespace

TEST_F(CanvasMouseTest, DroppedPictureBecomesTheBackgroundAndADesignOpens)
{
    QTemporaryDir dir;
    DesignerWindow *window = makeWindow();
    QWidget *canvas = control<QWidget>(window, "Canvas1");

    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QString picture = dir.filePath("photo.jpg");
    ASSERT_TRUE(photo.save(picture, "JPEG"));
    drop(canvas, picture);
    EXPECT_EQ(window->design().backgroundImage.size(), QSize(300, 200));
    EXPECT_EQ(window->document().undoStack()->undoText(), "Set Background Image");

    CardDesign design;
    design.addTextObject();
    const QString designFile = dir.filePath("card");
    ASSERT_TRUE(SaveDataFile(designFile, design, "1").isOk());
    drop(canvas, designFile);
    EXPECT_EQ(application.calls, QStringList{"Open " + designFile});
    EXPECT_EQ(window->design().backgroundImage.size(), QSize(300, 200));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}
