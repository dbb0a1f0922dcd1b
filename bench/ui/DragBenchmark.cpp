// Dragging a text object over the canvas: 200 mouse moves with the button
// held, each followed by the repaint it causes, on a 7200 x 4800 card and a
// 1200 x 800 card with 20 text objects, and a box on the large card resized
// by a grip in the same way; reports the time per move. Then the
// undo of such a drag beside one canvas paint of the large card, and the
// memory that 1,000 undo steps take on it.

#include "ui/CardCanvas.h"
#include "RecordingApplicationCommands.h"
#include "ui/DesignerWindow.h"

#include "render/PictureLoader.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <malloc.h>

#include <memory>

namespace {

constexpr int kMoves = 200;
constexpr int kObjects = 20;

// The photograph from bench/make-pictures.sh when DORNVALE_BENCH_PICTURES
// names its folder (bench/run.sh does), else a drawn stand-in.
QImage syntheticPhoto(QSize size);

QImage cardPhoto(QSize size)
{
    const QString folder = qEnvironmentVariable("DORNVALE_BENCH_PICTURES");
    if (!folder.isEmpty()) {
        const QImage photo =
            loadPicture(QDir(folder).filePath(QStringLiteral("card-%1x%2.jpg").arg(size.width()).arg(size.height())))
                .image;
        if (photo.size() == size)
            return photo;
    }
    return syntheticPhoto(size);
}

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
    QMouseEvent event(type, QPointF(pos), canvas->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

// A shown window with the photo as background and kObjects text objects,
// the last one current, painted once.
std::unique_ptr<DesignerWindow> windowWithCard(QSize cardSize)
{
    static RecordingApplicationCommands application; // New, Open... and About go nowhere
    auto window = std::make_unique<DesignerWindow>(application);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    CardDesign design;
    design.setBackground(cardPhoto(cardSize));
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
    window->document().replaceDesign(design, QStringLiteral("1234"));
    window->selectObject(kObjects - 1);
    window->show();
    window->canvas().repaint();
    QApplication::processEvents();
    return window;
}

// One drag of the current object over kMoves positions, each move painted.
bool drag(DesignerWindow &window)
{
    QWidget *canvas = &window.canvas();
    const TextBox box = window.canvas().view().objectBoxes.at(kObjects - 1);
    send(canvas, QEvent::MouseButtonPress, QPoint(static_cast<int>(box.x + 1), static_cast<int>(box.y + 1)));
    if (!window.canvas().okToDragObject())
        return false;
    for (int i = 0; i < kMoves; ++i) {
        send(canvas, QEvent::MouseMove, {40 + i, 300 + (i % 50)});
        QApplication::processEvents(); // the repaint the move requested
    }
    send(canvas, QEvent::MouseButtonRelease, {40 + kMoves, 300});
    return true;
}

// Runs round (one drag, false when its press missed) and then undoes it, as
// often as state asks; reports the time per move and the paints per move.
template <typename Round> void timeMoves(benchmark::State &state, DesignerWindow &window, Round round)
{
    QWidget *canvas = &window.canvas();
    PaintCounter counter;
    canvas->installEventFilter(&counter);
    for (auto _ : state) {
        if (!round()) {
            state.SkipWithError("the press missed what it was to drag");
            break;
        }
        // Back to where it started, for the next round's press.
        window.document().undo();
        canvas->repaint();
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
    // One paint per move, plus the one that puts the object back each round.
    state.counters["paints_per_move"] =
        static_cast<double>(counter.paints) / (static_cast<double>(state.iterations()) * kMoves);
    canvas->removeEventFilter(&counter);
    // Seconds per move (shown with an SI prefix: "3.2m" is 3.2 ms).
    state.counters["per_move"] = benchmark::Counter(static_cast<double>(state.iterations()) * kMoves,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void dragOverCard(benchmark::State &state, QSize cardSize)
{
    auto window = windowWithCard(cardSize);
    timeMoves(state, *window, [&window] { return drag(*window); });
}

// A half-transparent box on the large card resized by its bottom right grip
// over kMoves positions, each painted with the box's grips: against
// BM_DragLargeCard, what a resize costs beside a move.
void BM_ResizeBoxLargeCard(benchmark::State &state)
{
    auto window = windowWithCard({7200, 4800});
    BoxObject box;
    box.rect = CardRect{600, 600, 2400, 1200};
    box.fillColor = QColor(255, 255, 255, 128);
    const ObjectRef ref = window->document().addObject(box); // becomes current
    window->canvas().repaint();
    const double scale = window->canvas().view().currentObjectScale;
    const QPoint grip(static_cast<int>(std::lround(3000 * scale)), static_cast<int>(std::lround(1800 * scale)));
    QWidget *canvas = &window->canvas();
    timeMoves(state, *window, [&] {
        send(canvas, QEvent::MouseButtonPress, grip);
        for (int i = 0; i < kMoves; ++i) {
            send(canvas, QEvent::MouseMove, grip + QPoint(i % 60, i % 40));
            QApplication::processEvents();
        }
        send(canvas, QEvent::MouseButtonRelease, grip);
        const CardRect now = window->document().objectProperty(ref, ObjectProperty::Rect).value<CardRect>();
        return now.x == box.rect.x && now.width != box.rect.width;
    });
}

void BM_DragLargeCard(benchmark::State &state)
{
    dragOverCard(state, {7200, 4800});
}

void BM_DragSmallCard(benchmark::State &state)
{
    dragOverCard(state, {1200, 800});
}

// Undo of a whole drag on the large card: the step alone (arg 0), and the
// step with the canvas paint it causes (arg 1). Redo (untimed) restores the
// drag for the next round.
void BM_UndoDragLargeCard(benchmark::State &state)
{
    auto window = windowWithCard({7200, 4800});
    if (!drag(*window)) {
        state.SkipWithError("the press missed the current object");
        return;
    }
    const bool withPaint = state.range(0) == 1;
    CardDocument &document = window->document();
    for (auto _ : state) {
        document.undo();
        if (withPaint)
            window->canvas().repaint();
        state.PauseTiming();
        document.redo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(withPaint ? "undo + its paint" : "undo alone");
}

// One canvas paint of the large card, for comparison with the undo.
void BM_CanvasPaintLargeCard(benchmark::State &state)
{
    auto window = windowWithCard({7200, 4800});
    for (auto _ : state)
        window->canvas().repaint();
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// 1,000 undo steps of every object kind of edit on the large card: how much
// the heap grows above the design. Steps hold what changed, never the picture.
void BM_UndoStepsMemory(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = windowWithCard({7200, 4800});
        CardDocument &document = window->document();
        QApplication::processEvents();
        const size_t before = heapInUse();
        for (int step = 0; step < 1000; ++step) {
            const qint64 n = step % kObjects;
            document.endEditStep();
            switch (step % 5) {
            case 0:
                document.setObjectProperty(n, ObjectProperty::Position, QVariant::fromValue(CardPoint{step, step}));
                break;
            case 1: document.setObjectProperty(n, ObjectProperty::Name, QStringLiteral("Name %1").arg(step)); break;
            case 2:
                document.setObjectProperty(n, ObjectProperty::Text,
                                           QStringLiteral("Text of step %1 with $$NUM").arg(step));
                break;
            case 3:
                document.setObjectProperty(n, ObjectProperty::Color,
                                           QVariant::fromValue(ColorChannels{step % 256, 0, 0}));
                break;
            case 4: document.setQslText(QString::number(step)); break;
            }
        }
        QApplication::processEvents();
        const size_t after = heapInUse();
        state.counters["steps"] = document.undoStack()->count();
        state.counters["MB_above_design"] = (static_cast<double>(after) - static_cast<double>(before)) / 1e6;
        state.counters["design_MB"] = document.design().backgroundImage.sizeInBytes() / 1e6;
    }
}

} // namespace

BENCHMARK(BM_DragLargeCard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DragSmallCard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResizeBoxLargeCard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UndoDragLargeCard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CanvasPaintLargeCard)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_UndoStepsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
