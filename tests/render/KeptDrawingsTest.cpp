// The canvas draws boxes, lines and QR codes from pictures it keeps between
// paints: an object changed, or shown at another scale, must be drawn as it
// now is, never from the picture of what it was.

#include "core/CardDesign.h"
#include "render/CanvasView.h"
#include "render/CardRenderer.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

// A move of one card unit is therefore half a canvas pixel, which the "moved" change below relies
// on.
const QSize kCanvas(300, 200); // half the card: a card pixel is half a canvas pixel

// Builds a 600 by 400 card whose background is green on the left and yellow from x 300 on, with
// one box, one line and one QR code. The box and the line cross the colour boundary.
CardDesign shapes()
{
    CardDesign design;
    QImage background(600, 400, QImage::Format_RGB32);
    QPainter painter(&background);
    painter.fillRect(background.rect(), QColor(40, 110, 60));
    painter.fillRect(QRect(300, 0, 300, 400), QColor(200, 170, 60));
    painter.end();
    design.setBackground(background);

    BoxObject box;
    box.rect = CardRect{40, 40, 300, 120};
    box.outlineWidth = 6;
    box.cornerRadius = 20;
    LineObject line;
    line.start = CardPoint{40, 300};
    line.end = CardPoint{560, 340};
    line.width = 8;
    line.color = QColor(150, 0, 0);
    QrCodeObject code;
    code.rect = CardRect{380, 40, 180, 180};
    code.content = QStringLiteral("https://www.qrz.com/db/DL1ABC");
    design.objects.boxObjects = {box};
    design.objects.lineObjects = {line};
    design.objects.qrCodes = {code};
    return design;
}

// Each call makes a new CardView default and a new renderer, yet pictures kept on the calling
// thread stay across calls, so a second call on the same thread may reuse them.
QImage canvasOf(const CardDesign &design, QSize size)
{
    QImage canvas(size, QImage::Format_RGB32);
    QPainter painter(&canvas);
    CanvasView view;
    CardRenderer().paintCanvas(painter, QSizeF(size), design.snapshot(QStringLiteral("1")), view);
    return canvas;
}

// The canvas as a program that has kept nothing draws it: the pictures are
// kept per thread.
QImage canvasOfFreshProgram(const CardDesign &design, QSize size)
{
    QImage canvas;
    // Joined before returning because the thread writes canvas by reference.
    std::thread([&] { canvas = canvasOf(design, size); }).join();
    return canvas;
}

struct Change
{
    const char *name;
    // A change may edit the design, the canvas size, or both.
    std::function<void(CardDesign &, QSize &)> apply;
};

} // namespace

// Before and after are drawn on the same thread, so after could come from a picture kept while
// drawing before. It must differ from before, so the change is visible at all, and equal a drawing
// made with nothing kept.
TEST(KeptDrawings, ACanvasDrawsAChangedObjectAsItNowIs)
{
    using Card = CardDesign;
    const Change changes[] = {
        {"box fill", [](Card &d, QSize &) { d.objects.boxObjects[0].fillColor = QColor(0, 0, 255, 128); }},
        {"box outline colour", [](Card &d, QSize &) { d.objects.boxObjects[0].outlineColor = Qt::red; }},
        {"box outline width", [](Card &d, QSize &) { d.objects.boxObjects[0].outlineWidth = 14; }},
        {"box corners", [](Card &d, QSize &) { d.objects.boxObjects[0].cornerRadius = 60; }},
        {"box moved by half a canvas pixel", [](Card &d, QSize &) { d.objects.boxObjects[0].rect.x += 1; }},
        {"box narrower", [](Card &d, QSize &) { d.objects.boxObjects[0].rect.width -= 40; }},
        {"line colour", [](Card &d, QSize &) { d.objects.lineObjects[0].color = Qt::blue; }},
        {"line width", [](Card &d, QSize &) { d.objects.lineObjects[0].width = 3; }},
        {"line end", [](Card &d, QSize &) { d.objects.lineObjects[0].end.y -= 30; }},
        {"code content", [](Card &d, QSize &) { d.objects.qrCodes[0].content = QStringLiteral("DL2XYZ"); }},
        {"code colour", [](Card &d, QSize &) { d.objects.qrCodes[0].darkColor = QColor(0, 0, 160); }},
        {"code error correction",
         [](Card &d, QSize &) { d.objects.qrCodes[0].errorCorrection = QrErrorCorrection::High; }},
        {"code quiet zone", [](Card &d, QSize &) { d.objects.qrCodes[0].quietZone = 6; }},
        {"canvas larger", [](Card &, QSize &size) { size = QSize(330, 220); }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        // Each change starts from the same design, but the test thread keeps pictures from earlier
        // iterations too.
        CardDesign design = shapes();
        QSize size = kCanvas;
        const QImage before = canvasOf(design, size);
        change.apply(design, size);
        const QImage after = canvasOf(design, size);
        EXPECT_TRUE(after != before);
        EXPECT_TRUE(after == canvasOfFreshProgram(design, size));
    }
}
