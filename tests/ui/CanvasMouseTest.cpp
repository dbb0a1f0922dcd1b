#include "UiTestSupport.h"

#include <QLabel>

namespace {

QPoint boxCorner(const CardDesign &design)
{
    return {static_cast<int>(design.currentObjectX), static_cast<int>(design.currentObjectY)};
}

} // namespace

using CanvasMouseTest = DesignerWindowTest;

TEST_F(CanvasMouseTest, PressHitsTheBoxIncludingItsRightAndBottomEdges)
{
    DesignerWindow *window = makeWindow();
    window->AddTextObject();
    CardDesign &design = window->design();
    // No background: paints leave the box as set here.
    design.currentObjectX = 25;
    design.currentObjectY = 20;
    design.currentObjectW = 40;
    design.currentObjectH = 17;
    QWidget *canvas = control<QWidget>(window, "Canvas1");

    struct Case { QPoint press; bool hits; };
    const Case cases[] = {{{65, 37}, true}, {{66, 37}, false}, {{25, 20}, true},
                          {{24, 20}, false}, {{65, 38}, false}, {{40, 30}, true}};
    for (const Case &c : cases) {
        mouse(canvas, QEvent::MouseButtonPress, c.press);
        EXPECT_EQ(design.okToDragObject, c.hits) << c.press.x() << "," << c.press.y();
        mouse(canvas, QEvent::MouseButtonRelease, c.press);
        EXPECT_FALSE(design.okToDragObject);
    }
}

TEST_F(CanvasMouseTest, DragPutsTheBaselineStartUnderThePointer)
{
    DesignerWindow *window = makeWindow();
    QWidget *canvas = control<QWidget>(window, "Canvas1");
    ASSERT_EQ(canvas->size(), QSize(656, 666));
    CardDesign &design = window->design();

    // A card twice the canvas's width: scale 0.5.
    setBackgroundAndPaint(window, {1312, 1000});
    window->AddTextObject();
    canvas->repaint();
    ASSERT_DOUBLE_EQ(design.currentObjectScale, 0.5);
    EXPECT_EQ(control<QLabel>(window, "LabelStatus")->text(), "X: 50   Y: 50");
    const QPoint inside(design.currentObjectX + 1, design.currentObjectY + 1);

    mouse(canvas, QEvent::MouseButtonPress, inside);
    ASSERT_TRUE(design.okToDragObject);
    mouse(canvas, QEvent::MouseMove, {30, 41});
    EXPECT_EQ(design.textObjects[0].xPos, 60);
    EXPECT_EQ(design.textObjects[0].yPos, 82);
    // Past the card's edges positions are stored as they come.
    mouse(canvas, QEvent::MouseMove, {-7, 700});
    EXPECT_EQ(design.textObjects[0].xPos, -14);
    EXPECT_EQ(design.textObjects[0].yPos, 1400);
    mouse(canvas, QEvent::MouseButtonRelease, {-7, 700});
    EXPECT_FALSE(design.okToDragObject);
    canvas->repaint();
    EXPECT_EQ(control<QLabel>(window, "LabelStatus")->text(), "X: -14   Y: 1400");

    // A canvas 600 wide and a card 2000 wide: scale 0.3, truncated results.
    window->resize(912, window->height());
    QApplication::processEvents();
    ASSERT_EQ(canvas->width(), 600);
    setBackgroundAndPaint(window, {2000, 500});
    design.textObjects[0].xPos = 10;
    design.textObjects[0].yPos = 100;
    canvas->repaint();
    ASSERT_NEAR(design.currentObjectScale, 0.3, 1e-12);
    mouse(canvas, QEvent::MouseButtonPress, boxCorner(design));
    mouse(canvas, QEvent::MouseMove, {25, 10});
    EXPECT_EQ(design.textObjects[0].xPos, 83);
    EXPECT_EQ(design.textObjects[0].yPos, 33);
    mouse(canvas, QEvent::MouseButtonRelease, {25, 10});
}

TEST_F(CanvasMouseTest, UnclaimedPressGetsNoDrag)
{
    DesignerWindow *window = makeWindow();
    QWidget *canvas = control<QWidget>(window, "Canvas1");
    setBackgroundAndPaint(window, {1312, 1000});
    window->AddTextObject();
    canvas->repaint();
    CardDesign &design = window->design();
    const QPoint outside(design.currentObjectX + design.currentObjectW + 5, design.currentObjectY);

    mouse(canvas, QEvent::MouseButtonPress, outside);
    EXPECT_FALSE(design.okToDragObject);
    mouse(canvas, QEvent::MouseMove, {300, 300});
    mouse(canvas, QEvent::MouseButtonRelease, {300, 300});
    EXPECT_EQ(design.textObjects[0].xPos, 50);
    EXPECT_EQ(design.textObjects[0].yPos, 50);

    // A move without a pressed button changes nothing either.
    mouse(canvas, QEvent::MouseButtonPress, boxCorner(design));
    mouse(canvas, QEvent::MouseButtonRelease, boxCorner(design));
    QMouseEvent hover(QEvent::MouseMove, QPointF(200, 200), canvas->mapToGlobal(QPointF(200, 200)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &hover);
    EXPECT_EQ(design.textObjects[0].xPos, 50);
}

TEST_F(CanvasMouseTest, DragAfterDeleteOrWithoutScaleMovesNothing)
{
    DesignerWindow *window = makeWindow();
    QWidget *canvas = control<QWidget>(window, "Canvas1");
    CardDesign &design = window->design();

    // No background: no paint has measured the object, the scale is 0 and
    // the box is (0, 0, 0, 0); a press at (0, 0) claims but cannot move it.
    window->AddTextObject();
    ASSERT_EQ(design.currentObjectScale, 0.0);
    mouse(canvas, QEvent::MouseButtonPress, {0, 0});
    EXPECT_TRUE(design.okToDragObject);
    mouse(canvas, QEvent::MouseMove, {10, 10});
    mouse(canvas, QEvent::MouseButtonRelease, {10, 10});
    EXPECT_EQ(design.textObjects[0].xPos, 50);
    EXPECT_EQ(design.textObjects[0].yPos, 50);

    // Deleted: the old box still claims the press, the drag changes nothing.
    setBackgroundAndPaint(window, {1312, 1000});
    window->AddTextObject();
    canvas->repaint();
    const QPoint inside(design.currentObjectX + 1, design.currentObjectY + 1);
    window->EditClear_Action();
    const QList<TextObjectClass> before = design.textObjects;
    mouse(canvas, QEvent::MouseButtonPress, inside);
    EXPECT_TRUE(design.okToDragObject);
    mouse(canvas, QEvent::MouseMove, {100, 100});
    mouse(canvas, QEvent::MouseButtonRelease, {100, 100});
    EXPECT_EQ(design.textObjects, before);
}
