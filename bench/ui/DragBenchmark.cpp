// Dragging a text object over the canvas: 200 mouse moves with the button
// held, each followed by the repaint it causes (the canvas pass over the card
// and the snapshot for finalImage), on a 7200 x 4800 card and a 1200 x 800 card
// with 20 text objects. Reports the time per move.

#include "ui/DesignerWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace {

constexpr int kMoves = 200;
constexpr int kObjects = 20;

QImage syntheticPhoto(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(30, 80, 160));
    gradient.setColorAt(0.5, QColor(230, 190, 120));
    gradient.setColorAt(1, QColor(30, 110, 50));
    p.fillRect(picture.rect(), gradient);
    // Some fine detail so the scaled drawing has real work.
    p.setPen(QColor(255, 255, 255, 60));
    for (int x = 0; x < size.width(); x += 37)
        p.drawLine(x, 0, size.width() - x, size.height());
    return picture;
}

// Counts the canvas's paints, to show that every move was painted.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void send(QWidget *canvas, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), canvas->mapToGlobal(QPointF(pos)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

void dragOverCard(benchmark::State &state, QSize cardSize)
{
    auto window = std::make_unique<DesignerWindow>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    CardDesign &design = window->design();
    design.setBackground(syntheticPhoto(cardSize));
    const QString family = window->findChild<QComboBox *>("PopupMenuFont")->itemText(0);
    for (int i = 0; i < kObjects; ++i) {
        design.addTextObject();
        TextObjectClass &object = design.textObjects.last();
        object.text = QStringLiteral("Object %1 $$NUM").arg(i);
        object.font = family;
        object.textSize = cardSize.height() / 20;
        object.xPos = (i % 4) * cardSize.width() / 4 + 20;
        object.yPos = (i / 4 + 1) * cardSize.height() / 6;
    }
    design.currentObjectNum = kObjects - 1;
    window->UpdateObjectListbox();
    window->show();
    QWidget *canvas = window->findChild<QWidget *>("Canvas1");
    canvas->repaint();
    QApplication::processEvents();
    PaintCounter counter;
    canvas->installEventFilter(&counter);

    for (auto _ : state) {
        const QPoint start(static_cast<int>(design.currentObjectX + 1),
                           static_cast<int>(design.currentObjectY + 1));
        send(canvas, QEvent::MouseButtonPress, start);
        if (!design.okToDragObject) {
            state.SkipWithError("the press missed the current object");
            break;
        }
        for (int i = 0; i < kMoves; ++i) {
            send(canvas, QEvent::MouseMove, {40 + i, 300 + (i % 50)});
            QApplication::processEvents(); // the repaint the move requested
        }
        send(canvas, QEvent::MouseButtonRelease, {40 + kMoves, 300});
        // Back to where it started, for the next round's press.
        design.textObjects.last().xPos = (kObjects - 1) % 4 * cardSize.width() / 4 + 20;
        design.textObjects.last().yPos = ((kObjects - 1) / 4 + 1) * cardSize.height() / 6;
        canvas->repaint();
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
    // One paint per move, plus the one that puts the object back each round.
    state.counters["paints_per_move"] =
        static_cast<double>(counter.paints) / (static_cast<double>(state.iterations()) * kMoves);
    canvas->removeEventFilter(&counter);
    // Seconds per move (shown with an SI prefix: "3.2m" is 3.2 ms).
    state.counters["per_move"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kMoves,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DragLargeCard(benchmark::State &state)
{
    dragOverCard(state, {7200, 4800});
}

void BM_DragSmallCard(benchmark::State &state)
{
    dragOverCard(state, {1200, 800});
}

} // namespace

BENCHMARK(BM_DragLargeCard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DragSmallCard)->Unit(benchmark::kMillisecond)->UseRealTime();
