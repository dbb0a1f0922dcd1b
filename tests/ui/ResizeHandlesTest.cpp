#include "UiTestSupport.h"

#include "ui/MenuActions.h"
#include "ui/ObjectSelection.h"
#include "ui/ResizeHandles.h"

#include <QUndoStack>

namespace {

using Grip = ResizeHandles::Grip;

QString describe(const CardRect &r)
{
    return QStringLiteral("{%1, %2, %3, %4}").arg(r.x).arg(r.y).arg(r.width).arg(r.height);
}

// A mouse report with the given buttons and keys, for hovers and Shift drags.
void send(QWidget *canvas, QEvent::Type type, QPoint pos, Qt::MouseButtons held,
          Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), canvas->mapToGlobal(QPointF(pos)), button, held, keys);
    QApplication::sendEvent(canvas, &event);
}

} // namespace

TEST(ResizeHandlesGeometry, ADragMovesTheGripsSidesAndNeverTurnsTheRectInsideOut)
{
    const CardRect rect{100, 50, 200, 100};
    struct Case
    {
        Grip grip;
        CardPoint to;
        bool keepAspect;
        CardRect expected;
    };
    const Case cases[] = {
        {Grip::BottomRight, {350, 180}, false, {100, 50, 250, 130}},
        {Grip::TopLeft, {0, 0}, false, {0, 0, 300, 150}},
        {Grip::TopRight, {320, 70}, false, {100, 70, 220, 80}},
        // An edge moves one side only, whatever the pointer's other direction.
        {Grip::Right, {400, 999}, false, {100, 50, 300, 100}},
        {Grip::Left, {250, -5}, false, {250, 50, 50, 100}},
        {Grip::Bottom, {0, 90}, false, {100, 50, 200, 40}},
        // Past the opposite side a side stops at the least size.
        {Grip::Left, {500, 50}, false, {296, 50, 4, 100}},
        {Grip::Top, {100, 400}, false, {100, 146, 200, 4}},
        {Grip::BottomRight, {0, 0}, false, {100, 50, 4, 4}},
        // The ratio kept, scaled by the pointer's farther direction, from the fixed corner.
        {Grip::BottomRight, {500, 160}, true, {100, 50, 400, 200}},
        {Grip::BottomRight, {120, 250}, true, {100, 50, 400, 200}},
        {Grip::TopLeft, {200, 0}, true, {0, 0, 300, 150}},
        {Grip::BottomLeft, {250, 100}, true, {200, 50, 100, 50}},
        // ...and never below the least size on either side.
        {Grip::BottomLeft, {600, 40}, true, {292, 50, 8, 4}},
        // Edges are not held to the ratio.
        {Grip::Right, {400, 50}, true, {100, 50, 300, 100}},
    };
    for (const Case &c : cases) {
        const CardRect got = ResizeHandles::resizedRect(rect, c.grip, c.to, c.keepAspect, 4);
        EXPECT_EQ(got, c.expected) << int(c.grip) << " to " << c.to.x << "," << c.to.y << " keep " << c.keepAspect
                                   << ": " << describe(got).toStdString();
    }

    // Values from a file far out of range stay in range and keep their order.
    const CardRect far{std::numeric_limits<qint64>::max() - 5, std::numeric_limits<qint64>::min(),
                       std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()};
    const CardRect got = ResizeHandles::resizedRect(far, Grip::TopLeft, {0, 0}, true, 1);
    EXPECT_GE(got.width, 1);
    EXPECT_GE(got.height, 1);
}

class ResizeHandlesTest : public DesignerWindowTest
{
protected:
    static constexpr ObjectRef kBox{ObjectKind::Box, 0};
    static constexpr CardRect kBefore{100, 40, 300, 200};

    // A window on a card at scale 0.5 with a box at kBefore, current and
    // painted, its undo step closed.
    DesignerWindow *windowWithBox()
    {
        DesignerWindow *window = makeWindow();
        setBackgroundAndPaint(window, {1312, 1000});
        window->actions().insertBox->trigger();
        window->document().setObjectProperty(kBox, ObjectProperty::Rect, QVariant::fromValue(kBefore),
                                             EditMerge::Separate);
        window->document().endEditStep();
        control<QWidget>(window, "Canvas1")->repaint();
        return window;
    }
};

TEST_F(ResizeHandlesTest, GripsStandOnABoxsCornersAndEdgesALinesEndsAndNotOnTexts)
{
    DesignerWindow *window = makeWindow();
    setBackgroundAndPaint(window, {1312, 1000}); // scale 0.5
    CardDocument &document = window->document();
    window->editAddTextObject();
    EXPECT_TRUE(ResizeHandles(document, ObjectRef::text(0)).isEmpty());

    window->actions().insertBox->trigger();
    const ObjectRef box{ObjectKind::Box, 0};
    document.setObjectProperty(box, ObjectProperty::Rect, QVariant::fromValue(CardRect{100, 40, 300, 200}));
    const ResizeHandles boxGrips(document, box);
    const QList<std::pair<Grip, QPointF>> expected = {{Grip::TopLeft, {50, 20}},       {Grip::Top, {125, 20}},
                                                      {Grip::TopRight, {200, 20}},     {Grip::Right, {200, 70}},
                                                      {Grip::BottomRight, {200, 120}}, {Grip::Bottom, {125, 120}},
                                                      {Grip::BottomLeft, {50, 120}},   {Grip::Left, {50, 70}}};
    EXPECT_EQ(boxGrips.grips(0.5), expected);
    EXPECT_FALSE(boxGrips.keepsAspect());
    // A grip keeps its size on screen: at any scale a press a few pixels
    // beside its centre takes it, and one farther off does not.
    for (double scale : {0.05, 0.5, 4.0}) {
        const QPointF corner(400 * scale, 240 * scale);
        EXPECT_EQ(boxGrips.gripAt(corner + QPointF(5, 5), scale), Grip::BottomRight) << scale;
        EXPECT_EQ(boxGrips.gripAt(corner + QPointF(7, 0), scale), Grip::None) << scale;
    }

    window->actions().insertLine->trigger();
    const ObjectRef line{ObjectKind::Line, 0};
    document.setObjectProperty(line, ObjectProperty::EndPoint, QVariant::fromValue(CardPoint{800, 900}));
    const ResizeHandles lineGrips(document, line);
    const CardPoint start = document.objectProperty(line, ObjectProperty::Position).value<CardPoint>();
    const QList<std::pair<Grip, QPointF>> ends = {{Grip::LineStart, QPointF(start.x, start.y)},
                                                  {Grip::LineEnd, QPointF(800, 900)}};
    EXPECT_EQ(lineGrips.grips(1.0), ends);
    EXPECT_EQ(ResizeHandles::property(Grip::LineStart), ObjectProperty::StartPoint);
    EXPECT_EQ(ResizeHandles::property(Grip::LineEnd), ObjectProperty::EndPoint);
    EXPECT_EQ(ResizeHandles::property(Grip::Left), ObjectProperty::Rect);

    // A QSO table has an area like a box, and the same grips.
    window->actions().insertQsoTable->trigger();
    const ObjectRef table{ObjectKind::QsoTable, 0};
    ASSERT_EQ(window->selection().current(), table);
    EXPECT_EQ(ResizeHandles(document, table).grips(1.0).size(), 8);
}

// A drag of a corner or an edge resizes the box as one undo step, and the
// pointer takes the grip's shape over it.
TEST_F(ResizeHandlesTest, DraggingABoxsGripResizesItInOneStep)
{
    DesignerWindow *window = windowWithBox();
    QWidget *canvas = control<QWidget>(window, "Canvas1");
    CardDocument &document = window->document();
    ASSERT_EQ(window->selection().current(), kBox);

    send(canvas, QEvent::MouseMove, {201, 119}, Qt::NoButton);
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeFDiagCursor);
    send(canvas, QEvent::MouseMove, {125, 20}, Qt::NoButton);
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeVerCursor);
    send(canvas, QEvent::MouseMove, {125, 70}, Qt::NoButton);
    EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);

    struct Case
    {
        QPoint press, release;
        CardRect expected;
    };
    const Case cases[] = {
        // The bottom right corner pressed a pixel off its centre: the offset is kept.
        {{201, 119}, {251, 149}, {100, 40, 400, 260}},
        // The top edge: only the top moves.
        {{125, 20}, {180, 0}, {100, 0, 300, 240}},
        // The left edge dragged past the right one stops 4 canvas pixels short of it.
        {{50, 70}, {600, 70}, {392, 40, 8, 200}},
    };
    for (const Case &c : cases) {
        document.setObjectProperty(kBox, ObjectProperty::Rect, QVariant::fromValue(kBefore), EditMerge::Separate);
        canvas->repaint();
        const int steps = document.undoStack()->index();
        send(canvas, QEvent::MouseButtonPress, c.press, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            send(canvas, QEvent::MouseMove, c.press + (c.release - c.press) * i / 4, Qt::LeftButton);
        send(canvas, QEvent::MouseButtonRelease, c.release, Qt::NoButton);
        const CardRect got = document.objectProperty(kBox, ObjectProperty::Rect).value<CardRect>();
        EXPECT_EQ(got, c.expected) << describe(got).toStdString();
        EXPECT_EQ(document.undoStack()->index(), steps + 1);
        EXPECT_EQ(window->actions().editUndo->text(), "&Undo Resize");
        document.undo();
        EXPECT_EQ(document.objectProperty(kBox, ObjectProperty::Rect).value<CardRect>(), kBefore);
    }

    // Shift holds a corner drag to the box's ratio (a box keeps none of its own).
    canvas->repaint();
    send(canvas, QEvent::MouseButtonPress, {200, 120}, Qt::LeftButton);
    send(canvas, QEvent::MouseMove, {350, 130}, Qt::LeftButton, Qt::ShiftModifier);
    send(canvas, QEvent::MouseButtonRelease, {350, 130}, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(document.objectProperty(kBox, ObjectProperty::Rect).value<CardRect>(), (CardRect{100, 40, 600, 400}));
}

TEST_F(ResizeHandlesTest, DraggingALinesEndMovesThatEndAlone)
{
    DesignerWindow *window = makeWindow();
    QWidget *canvas = control<QWidget>(window, "Canvas1");
    setBackgroundAndPaint(window, {1312, 1000}); // scale 0.5
    CardDocument &document = window->document();
    window->actions().insertLine->trigger();
    const ObjectRef line{ObjectKind::Line, 0};
    document.setObjectProperty(line, ObjectProperty::Position, QVariant::fromValue(CardPoint{100, 500}));
    document.setObjectProperty(line, ObjectProperty::EndPoint, QVariant::fromValue(CardPoint{1100, 500}));
    document.endEditStep();
    canvas->repaint();
    const int steps = document.undoStack()->index();

    send(canvas, QEvent::MouseMove, {550, 250}, Qt::NoButton);
    EXPECT_EQ(canvas->cursor().shape(), Qt::CrossCursor);
    send(canvas, QEvent::MouseButtonPress, {550, 250}, Qt::LeftButton);
    send(canvas, QEvent::MouseMove, {600, 300}, Qt::LeftButton);
    send(canvas, QEvent::MouseButtonRelease, {600, 300}, Qt::NoButton);
    EXPECT_EQ(document.objectProperty(line, ObjectProperty::EndPoint).value<CardPoint>(), (CardPoint{1200, 600}));
    EXPECT_EQ(document.objectProperty(line, ObjectProperty::StartPoint).value<CardPoint>(), (CardPoint{100, 500}));

    canvas->repaint();
    send(canvas, QEvent::MouseButtonPress, {51, 249}, Qt::LeftButton);
    send(canvas, QEvent::MouseMove, {21, 199}, Qt::LeftButton);
    send(canvas, QEvent::MouseButtonRelease, {21, 199}, Qt::NoButton);
    EXPECT_EQ(document.objectProperty(line, ObjectProperty::StartPoint).value<CardPoint>(), (CardPoint{40, 400}));
    EXPECT_EQ(document.objectProperty(line, ObjectProperty::EndPoint).value<CardPoint>(), (CardPoint{1200, 600}));
    EXPECT_EQ(document.undoStack()->index(), steps + 2);
    EXPECT_EQ(window->actions().editUndo->text(), "&Undo Move End");
    document.undo();
    document.undo();
    EXPECT_EQ(document.objectProperty(line, ObjectProperty::StartPoint).value<CardPoint>(), (CardPoint{100, 500}));
    EXPECT_EQ(document.objectProperty(line, ObjectProperty::EndPoint).value<CardPoint>(), (CardPoint{1100, 500}));
}

// Escape during a drag, a resize or a move, puts the object back and leaves
// no undo step; the moves up to the release then do nothing.
TEST_F(ResizeHandlesTest, EscapeTakesADragBack)
{
    DesignerWindow *window = windowWithBox();
    QWidget *canvas = control<QWidget>(window, "Canvas1");
    CardDocument &document = window->document();
    const int steps = document.undoStack()->index();

    for (QPoint press : {QPoint(200, 120), QPoint(125, 70)}) {
        canvas->repaint();
        send(canvas, QEvent::MouseButtonPress, press, Qt::LeftButton);
        send(canvas, QEvent::MouseMove, press + QPoint(40, 30), Qt::LeftButton);
        ASSERT_NE(document.objectProperty(kBox, ObjectProperty::Rect).value<CardRect>(), kBefore);
        QTest::keyClick(canvas, Qt::Key_Escape);
        EXPECT_EQ(document.objectProperty(kBox, ObjectProperty::Rect).value<CardRect>(), kBefore);
        send(canvas, QEvent::MouseMove, press + QPoint(60, 50), Qt::LeftButton);
        send(canvas, QEvent::MouseButtonRelease, press + QPoint(60, 50), Qt::NoButton);
        EXPECT_EQ(document.objectProperty(kBox, ObjectProperty::Rect).value<CardRect>(), kBefore);
        EXPECT_EQ(document.undoStack()->index(), steps);
    }
    // With no drag on, Escape changes nothing.
    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_EQ(document.undoStack()->index(), steps);
}

TEST_F(ResizeHandlesTest, RotateTurnsTheCurrentTextAQuarterAtATime)
{
    DesignerWindow *window = makeWindow();
    activate(window);
    CardDocument &document = window->document();
    const MenuActions &actions = window->actions();
    EXPECT_FALSE(actions.arrangeRotateLeft->isEnabled());
    EXPECT_FALSE(actions.arrangeRotateRight->isEnabled());

    window->editAddTextObject();
    EXPECT_TRUE(actions.arrangeRotateLeft->isEnabled());
    EXPECT_TRUE(actions.arrangeRotateRight->isEnabled());
    const auto angle = [&document] { return document.objectProperty(0, ObjectProperty::Rotation).toLongLong(); };
    const int steps = document.undoStack()->index();
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(angle(), 90);
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(angle(), 270);
    EXPECT_EQ(document.undoStack()->index(), steps + 3);
    EXPECT_EQ(actions.editUndo->text(), "&Undo Rotate");
    document.undo();
    EXPECT_EQ(angle(), 0);
    // Any angle a file holds comes back into 0..359.
    document.setObjectProperty(0, ObjectProperty::Rotation, qint64(-725));
    actions.arrangeRotateRight->trigger();
    EXPECT_EQ(angle(), 85);

    // A box does not turn; the items follow the current object.
    window->actions().insertBox->trigger();
    EXPECT_FALSE(actions.arrangeRotateLeft->isEnabled());
    EXPECT_FALSE(actions.arrangeRotateRight->isEnabled());
    window->selectObject(0);
    EXPECT_TRUE(actions.arrangeRotateRight->isEnabled());
}
