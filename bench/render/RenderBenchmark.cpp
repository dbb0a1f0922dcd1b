// Card drawing and export on real photographs of three sizes, each with 20
// text objects. The pictures come from bench/make-pictures.sh.
#include "render/CardRenderer.h"
#include "render/PictureExport.h"
#include "render/PictureLoader.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// The three picture sizes, chosen by the benchmark argument: DenseRange(0, 2) passes 0, 1 or 2 as
// state.range(0), and each size also names its file, such as card-1200x800.jpg.
const QSize kSizes[] = {{1200, 800}, {3600, 2400}, {7200, 4800}};
const QSize kCanvas(656, 666);

QString picturesDir()
{
    // A non-empty environment variable overrides the folder built in at compile time; an empty or
    // unset one falls back to it.
    const QByteArray fromEnvironment = qgetenv("DORNVALE_BENCH_PICTURES");
    return fromEnvironment.isEmpty() ? QStringLiteral(DORNVALE_BENCH_PICTURES)
                                     : QString::fromLocal8Bit(fromEnvironment);
}

// The background picture of one size, read once per run.
const QImage &background(int sizeIndex)
{
    // Caches each loaded picture by size index, so every benchmark and repetition after the first
    // reuses it; the result is stored even when null, so a missing file is only tried once per
    // run.
    static std::map<int, QImage> pictures;
    auto found = pictures.find(sizeIndex);
    if (found == pictures.end()) {
        const QSize size = kSizes[sizeIndex];
        const QString path =
            QDir(picturesDir()).filePath(QStringLiteral("card-%1x%2.jpg").arg(size.width()).arg(size.height()));
        found = pictures.emplace(sizeIndex, loadPicture(path).image).first;
    }
    return found->second;
}

// A card design with 20 text objects over the picture, sized to the card.
CardDesign makeDesign(int sizeIndex)
{
    CardDesign design;
    design.setBackground(background(sizeIndex));
    // Positions and sizes below come from the loaded picture, so the layout scales with the card.
    const QSize size = design.backgroundImage.size();
    design.AddMacro(QStringLiteral("$$NAME: Ann Lee"));
    design.AddMacro(QStringLiteral("$$RST: 59"));
    const QString texts[] = {QStringLiteral("To: $$NAME"), QStringLiteral("QSL No. $$NUM"), QStringLiteral("RST $$RST"),
                             QStringLiteral("DL1ABC"), QStringLiteral("73 and good DX")};
    // For 1200 x 800 the text size is 800 / 24 = 33; object 3 sits at x = 60 + 600 = 660 and y =
    // 66 + 800 / 11 = 138, and its red is 120.
    for (int i = 0; i < 20; ++i) {
        design.addTextObject();
        TextObjectClass &object = design.textObjects.last();
        object.text = texts[i % 5];
        object.font = QStringLiteral("DejaVu Sans");
        object.textSize = size.height() / 24;
        object.textBold = i % 3 == 0;
        object.textItalic = i % 4 == 1;
        object.textRed = (i * 40) % 256;
        object.xPos = size.width() / 20 + (i % 2) * size.width() / 2;
        object.yPos = size.height() / 12 + (i / 2) * size.height() / 11;
    }
    return design;
}

// The same design with a front of other kinds: 10 half-transparent boxes
// with outlines and round corners, 10 lines, and every fourth text turned,
// outlined or on a box of its own.
CardDesign makeFrontDesign(int sizeIndex)
{
    CardDesign design = makeDesign(sizeIndex);
    const QSize size = design.backgroundImage.size();
    for (int i = 0; i < 10; ++i) {
        BoxObject box;
        // Two columns of five rows: on 1200 x 800, box 9 is at x = 30 + 600 = 630, y = 40 + 4 *
        // 800 / 6 = 573, 480 wide and 100 high.
        box.rect = CardRect{size.width() / 40 + (i % 2) * size.width() / 2,
                            size.height() / 20 + (i / 2) * size.height() / 6, size.width() * 2 / 5, size.height() / 8};
        box.outlineWidth = size.height() / 400;
        box.cornerRadius = size.height() / 60;
        design.objects.boxObjects.append(box);
        LineObject line;
        line.start = CardPoint{size.width() / 20, size.height() / 30 + i * size.height() / 11};
        // The end keeps the start's y, so each line is horizontal.
        line.end = CardPoint{size.width() * 19 / 20, line.start.y};
        line.width = size.height() / 300;
        design.objects.lineObjects.append(line);
    }
    // Touches texts 0, 4, 8, 12 and 16; of these, 0, 8 and 16 are turned by 90, while 4 and 12
    // stay at 0.
    for (qsizetype i = 0; i < design.textObjects.size(); i += 4) {
        TextLook &look = design.textObjects[i].look;
        look.rotation = i % 8 == 0 ? 90 : 0;
        look.outlineWidth = size.height() / 600;
        look.backgroundColor = QColor(0, 0, 0, 90);
        look.padding = size.height() / 200;
    }
    return design;
}

void setSizeLabel(benchmark::State &state)
{
    const QSize size = kSizes[state.range(0)];
    state.SetLabel(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
}

bool haveBackground(benchmark::State &state)
{
    // Returning before the timing loop keeps a missing picture from being measured as an empty
    // design.
    if (background(state.range(0)).isNull()) {
        state.SkipWithError("picture missing: run bench/make-pictures.sh");
        return false;
    }
    return true;
}

// One paint of the 656 x 666 canvas, after the first paint has scaled the
// background for it.
void canvasPaint(benchmark::State &state, CardDesign (*make)(int))
{
    if (!haveBackground(state))
        return;
    CardDesign design = make(state.range(0));
    CardRenderer renderer;
    CanvasView view;
    view.currentObjectNum = 3;
    // The first paint runs before timing, and its block closes the painter so the loop can open a
    // new one on the same image.
    QImage canvas(kCanvas, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&canvas);
        renderer.paintCanvas(painter, QSizeF(kCanvas), design.snapshot(QStringLiteral("1234")), view);
    }
    for (auto _ : state) {
        // A new painter each iteration, since the image can have only one active painter at a
        // time.
        QPainter painter(&canvas);
        // The card is taken at each paint, as the canvas takes it.
        benchmark::DoNotOptimize(
            renderer.paintCanvas(painter, QSizeF(kCanvas), design.snapshot(QStringLiteral("1234")), view));
    }
    setSizeLabel(state);
}

void BM_CanvasPaint(benchmark::State &state)
{
    canvasPaint(state, makeDesign);
}

// Against BM_CanvasPaint: what boxes, lines and texts that stand out add.
void BM_CanvasPaintFront(benchmark::State &state)
{
    canvasPaint(state, makeFrontDesign);
}

void composeFinal(benchmark::State &state, CardDesign (*make)(int))
{
    if (!haveBackground(state))
        return;
    CardDesign design = make(state.range(0));
    // The snapshot is taken once here, so only composing is timed, unlike canvasPaint, which
    // snapshots at every paint.
    const CardSnapshot card = design.snapshot(QStringLiteral("1234"));
    for (auto _ : state)
        benchmark::DoNotOptimize(composeFinalImage(card));
    setSizeLabel(state);
}

void BM_ComposeFinalImage(benchmark::State &state)
{
    composeFinal(state, makeDesign);
}

void BM_ComposeFinalImageFront(benchmark::State &state)
{
    composeFinal(state, makeFrontDesign);
}

void exportBenchmark(benchmark::State &state, ExportFormat format, const char *extension)
{
    if (!haveBackground(state))
        return;
    // The card is composed once before timing, so each iteration measures only encoding and
    // writing.
    const QImage card = composeFinalImage(makeDesign(state.range(0)).snapshot(QStringLiteral("1234")));
    // Every iteration writes the same file in this directory; the directory is removed when the
    // function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.") + QString::fromLatin1(extension));
    for (auto _ : state) {
        const Result result = exportPicture(format, card, path);
        // The first failed export stops the loop and reports its message instead of timing further
        // failures.
        if (!result) {
            state.SkipWithError(result.message().toStdString().c_str());
            break;
        }
    }
    setSizeLabel(state);
}

void BM_ExportJpeg(benchmark::State &state)
{
    exportBenchmark(state, ExportFormat::Jpeg, "jpg");
}
void BM_ExportPng(benchmark::State &state)
{
    exportBenchmark(state, ExportFormat::Png, "png");
}
void BM_ExportGif(benchmark::State &state)
{
    exportBenchmark(state, ExportFormat::Gif, "gif");
}

} // namespace

// Each benchmark runs once per size index 0, 1 and 2, labelled by setSizeLabel with its width x
// height.
BENCHMARK(BM_CanvasPaint)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasPaintFront)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeFinalImage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeFinalImageFront)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportJpeg)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPng)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportGif)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
