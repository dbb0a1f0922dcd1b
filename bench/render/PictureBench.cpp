// The canvas paint of a 7200 × 4800 photo design with 20 texts, plain, with
// 10 picture objects (PNG logos with transparency, JPEG photos, SVGs), with
// 10 half-transparent boxes, and with both. The photo is made here, so the benchmark
// needs no pictures from make-pictures.sh.
#include "render/CardRenderer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

const QSize kCard(7200, 4800);
const QSize kCanvas(656, 666);

// A photograph-like picture: smooth colour with fine grain.
QImage photo(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 255 / size.width() + (x * y) % 7) & 0xFF, (y * 200 / size.height()) & 0xFF,
                           (160 + (x ^ y) % 9) & 0xFF);
    }
    return image;
}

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

// 20 texts over the photo; objects: 1 adds 10 pictures, 2 adds 10 boxes,
// 3 both.
CardDesign design(int objects)
{
    static const QImage background = photo(kCard);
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
    const PictureData pictures[] = {PictureData::fromBytes(logoPng()).value(),
                                    PictureData::fromBytes(encoded(photo(QSize(1600, 1200)), "jpeg")).value(),
                                    PictureData::fromBytes(kSvg).value()};
    for (int i = 0; i < 10; ++i) {
        PictureObject picture;
        picture.picture = pictures[i % 3];
        picture.rect = CardRect{200 + (i % 5) * 1400, 300 + (i / 5) * 2200, 1200, 900};
        picture.opacity = i % 2 ? 100 : 70;
        if (objects & 1)
            card.objects.pictureObjects.append(picture);
        BoxObject box;
        box.rect = CardRect{100 + (i % 2) * 3600, 200 + (i / 2) * 900, 3000, 700};
        box.outlineWidth = 12;
        box.cornerRadius = 80;
        if (objects & 2)
            card.objects.boxObjects.append(box);
    }
    return card;
}

// Arguments: 0 the plain photo design, 1 with pictures, 2 with boxes, 3 both.
void BM_CanvasPaintPictures(benchmark::State &state)
{
    const CardDesign shown = design(static_cast<int>(state.range(0)));
    CardRenderer renderer;
    CanvasView view;
    QImage canvas(kCanvas, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&canvas);
        renderer.paintCanvas(painter, QSizeF(kCanvas), shown.snapshot(QStringLiteral("1")), view);
    }
    for (auto _ : state) {
        QPainter painter(&canvas);
        // The card is taken at each paint, as the canvas takes it.
        benchmark::DoNotOptimize(
            renderer.paintCanvas(painter, QSizeF(kCanvas), shown.snapshot(QStringLiteral("1")), view));
    }
    const char *labels[] = {"7200x4800 plain", "+ 10 pictures", "+ 10 boxes", "+ 10 pictures + 10 boxes"};
    state.SetLabel(labels[state.range(0)]);
}

} // namespace

BENCHMARK(BM_CanvasPaintPictures)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
