// The canvas paint of a 7200 × 4800 photo design with 20 texts, plain, with
// 10 picture objects (PNG logos with transparency, JPEG photos, SVGs), with
// 10 half-transparent boxes, with both, and with both and a QR code; and the
// paint of the last against the plain design, measured side by side, with
// no object current and with the topmost or the lowest one current. The
// photo is made here, so the benchmark needs no pictures from
// make-pictures.sh.
#include "PhotoLikePicture.h"

#include "render/CardRenderer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <chrono>

#include <benchmark/benchmark.h>

namespace {

const QSize kCard(7200, 4800);
const QSize kCanvas(656, 666);

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

QByteArray logoPng()
{
    QImage logo(800, 800, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 30, 30, 220));
    painter.drawEllipse(QRect(40, 40, 720, 720));
    painter.end();
    return encoded(logo, "png");
}

const QByteArray kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 300 200\" width=\"300\" "
                        "height=\"200\"><rect width=\"300\" height=\"200\" fill=\"#003399\"/>"
                        "<circle cx=\"150\" cy=\"100\" r=\"70\" fill=\"none\" stroke=\"#ffcc00\" "
                        "stroke-width=\"12\" stroke-dasharray=\"4 18\"/></svg>";

// What the design holds besides its photo and 20 texts.
enum Objects { Pictures = 1, Boxes = 2, QrCode = 4, Everything = Pictures | Boxes | QrCode };

CardDesign design(int objects)
{
    static const QImage background = photoLikePicture(kCard);
    CardDesign card;
    card.setBackground(background);
    for (int i = 0; i < 20; ++i) {
        card.addTextObject();
        TextObjectClass &object = card.textObjects.last();
        object.text = i % 2 ? QStringLiteral("To: DL1ABC") : QStringLiteral("73 and good DX");
        object.font = QStringLiteral("DejaVu Sans");
        object.textSize = kCard.height() / 24;
        object.xPos = kCard.width() / 20 + (i % 2) * kCard.width() / 2;
        object.yPos = kCard.height() / 12 + (i / 2) * kCard.height() / 11;
    }
    if (!objects)
        return card;
    const PictureData pictures[] = {
        PictureData::fromBytes(logoPng()).value(),
        PictureData::fromBytes(encoded(photoLikePicture(QSize(1600, 1200)), "jpeg")).value(),
        PictureData::fromBytes(kSvg).value()};
    for (int i = 0; i < 10; ++i) {
        PictureObject picture;
        picture.picture = pictures[i % 3];
        picture.rect = CardRect{200 + (i % 5) * 1400, 300 + (i / 5) * 2200, 1200, 900};
        picture.opacity = i % 2 ? 100 : 70;
        if (objects & Pictures)
            card.objects.pictureObjects.append(picture);
        BoxObject box;
        box.rect = CardRect{100 + (i % 2) * 3600, 200 + (i / 2) * 900, 3000, 700};
        box.outlineWidth = 12;
        box.cornerRadius = 80;
        if (objects & Boxes)
            card.objects.boxObjects.append(box);
    }
    if (objects & QrCode) {
        QrCodeObject code;
        code.rect = CardRect{5900, 3500, 1200, 1200};
        code.content = QStringLiteral("https://www.qrz.com/db/DL1ABC");
        card.objects.qrCodes.append(code);
    }
    return card;
}

// One canvas paint; the card is taken at each paint, as the canvas takes it.
void paint(CardRenderer &renderer, QImage &canvas, const CardDesign &shown, CanvasView &view)
{
    QPainter painter(&canvas);
    benchmark::DoNotOptimize(renderer.paintCanvas(painter, QSizeF(kCanvas), shown.snapshot(QStringLiteral("1")), view));
}

// Argument: the Objects the design holds.
void BM_CanvasPaintPictures(benchmark::State &state)
{
    const CardDesign shown = design(static_cast<int>(state.range(0)));
    CardRenderer renderer;
    CanvasView view;
    QImage canvas(kCanvas, QImage::Format_ARGB32_Premultiplied);
    paint(renderer, canvas, shown, view);
    for (auto _ : state)
        paint(renderer, canvas, shown, view);
    const char *labels[] = {"7200x4800 plain",
                            "+ 10 pictures",
                            "+ 10 boxes",
                            "+ 10 pictures + 10 boxes",
                            "",
                            "",
                            "",
                            "+ 10 pictures + 10 boxes + QR code"};
    state.SetLabel(labels[state.range(0)]);
}

// Which object the canvas has current while it paints.
enum Current { NoCurrent, TopCurrent, BottomCurrent };

qint64 currentPlace(const CardDesign &shown, Current current)
{
    switch (current) {
    case NoCurrent: break;
    case TopCurrent: return shown.drawingOrder().size() - 1;
    case BottomCurrent: return 0;
    }
    return -1;
}

// The design with 10 pictures, 10 boxes and a QR code against the plain
// design: each iteration paints both on canvases of their own, so that both
// see the same load of the machine. The time is the full design's paint;
// the counters give both paints and their ratio.
void paintRatio(benchmark::State &state, Current current)
{
    const CardDesign plain = design(0);
    const CardDesign full = design(Everything);
    CardRenderer plainRenderer;
    CardRenderer fullRenderer;
    CanvasView plainView;
    CanvasView fullView;
    plainView.currentObjectNum = currentPlace(plain, current);
    fullView.currentObjectNum = currentPlace(full, current);
    QImage plainCanvas(kCanvas, QImage::Format_ARGB32_Premultiplied);
    QImage fullCanvas(kCanvas, QImage::Format_ARGB32_Premultiplied);
    paint(plainRenderer, plainCanvas, plain, plainView);
    paint(fullRenderer, fullCanvas, full, fullView);
    using Clock = std::chrono::steady_clock;
    Clock::duration plainTime{};
    Clock::duration fullTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        paint(plainRenderer, plainCanvas, plain, plainView);
        const Clock::time_point middle = Clock::now();
        paint(fullRenderer, fullCanvas, full, fullView);
        const Clock::time_point end = Clock::now();
        plainTime += middle - start;
        fullTime += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
    }
    const auto microseconds = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(state.iterations());
    };
    state.counters["plain_us"] = microseconds(plainTime);
    state.counters["full_us"] = microseconds(fullTime);
    state.counters["ratio"] = microseconds(fullTime) / microseconds(plainTime);
}

void BM_CanvasPaintRatio(benchmark::State &state)
{
    paintRatio(state, NoCurrent);
    state.SetLabel("10 pictures + 10 boxes + QR code / plain");
}

// The same with an object current: the topmost (the objects under it come
// from the canvas's kept layer) or the lowest (every object drawn as the
// paint goes, the current one highlighted).
void BM_CanvasPaintRatioCurrent(benchmark::State &state)
{
    const auto current = static_cast<Current>(state.range(0));
    paintRatio(state, current);
    state.SetLabel(current == TopCurrent ? "topmost object current" : "lowest object current");
}

} // namespace

BENCHMARK(BM_CanvasPaintPictures)->DenseRange(0, 3)->Arg(Everything)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasPaintRatio)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasPaintRatioCurrent)
    ->Arg(TopCurrent)
    ->Arg(BottomCurrent)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
