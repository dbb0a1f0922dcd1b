#include "ImageTestTools.h"
#include "CardPdf.h"

#include "core/CardDesign.h"
#include "core/DesignFile.h"
#include "render/CanvasView.h"
#include "render/CardRenderer.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

TextObjectClass text(const QString &value, qint64 x, qint64 y)
{
    TextObjectClass object = CardDesign::defaultTextObject();
    object.name = value;
    object.text = value;
    object.font = QStringLiteral("DejaVu Sans");
    object.textSize = 40;
    object.xPos = x;
    object.yPos = y;
    return object;
}

// A card with a box behind three texts (left, centred and right, one
// turned, one outlined, one shadowed on a box of its own) and a line.
CardDesign frontOfEveryKind()
{
    CardDesign design;
    QImage background(800, 500, QImage::Format_RGB32);
    QPainter painter(&background);
    painter.fillRect(background.rect(), QColor(40, 110, 60));
    painter.fillRect(QRect(400, 0, 400, 500), QColor(200, 170, 60));
    painter.end();
    design.setBackground(background);

    BoxObject box;
    box.name = QStringLiteral("box");
    box.rect = CardRect{40, 40, 700, 300};
    box.fillColor = QColor(255, 255, 255, 128);
    box.outlineWidth = 4;
    box.cornerRadius = 20;
    design.objects.boxObjects = {box};
    LineObject line;
    line.name = QStringLiteral("line");
    line.start = CardPoint{40, 420};
    line.end = CardPoint{760, 430};
    line.color = QColor(150, 0, 0);
    design.objects.lineObjects = {line};

    design.textObjects = {text("Left", 60, 120), text("Centre", 400, 200), text("Right", 740, 300)};
    design.textObjects[1].look.alignment = AlignCentre;
    design.textObjects[1].look.outlineWidth = 3;
    design.textObjects[1].look.outlineColor = Qt::white;
    design.textObjects[2].look.alignment = AlignRight;
    design.textObjects[2].look.rotation = -90;
    design.textObjects[0].look.shadowOffset = 3;
    design.textObjects[0].look.backgroundColor = QColor(0, 0, 80, 120);
    design.textObjects[0].look.padding = 6;
    // The box under the texts, the line on top.
    design.objects.stackingOrder = {ObjectKind::Box, ObjectKind::Text, ObjectKind::Text, ObjectKind::Text,
                                    ObjectKind::Line};
    return design;
}

// The same front with a transparent PNG logo, an SVG and a QR code of a
// web address laid over it: every kind a card can hold.
CardDesign frontWithPicturesAndCode()
{
    CardDesign design = frontOfEveryKind();
    QImage logo(120, 80, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter(&logo).fillRect(QRect(0, 0, 60, 80), QColor(200, 0, 0));
    PictureObject png;
    png.rect = CardRect{600, 360, 120, 80};
    png.picture = PictureData::fromBytes(encodedImage(logo, "png")).value();
    PictureObject svg;
    svg.rect = CardRect{40, 360, 100, 50};
    svg.picture = PictureData::fromBytes("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">"
                                         "<circle cx=\"50\" cy=\"25\" r=\"24\" fill=\"#2040c0\"/></svg>")
                      .value();
    design.objects.pictureObjects = {png, svg};
    QrCodeObject code;
    code.rect = CardRect{560, 20, 200, 200};
    code.content = QStringLiteral("https://www.qrz.com/db/DL1ABC");
    design.objects.qrCodes = {code};
    design.objects.stackingOrder += {ObjectKind::Picture, ObjectKind::Picture, ObjectKind::QrCode};
    return design;
}

QImage canvasImage(const CardDesign &design, QSize size, CanvasView &view)
{
    QImage canvas(size, QImage::Format_RGB32);
    QPainter painter(&canvas);
    CardRenderer renderer;
    renderer.paintCanvas(painter, QSizeF(size), design.snapshot(QStringLiteral("1")), view);
    painter.end();
    return canvas;
}

// The canvas as a program that has kept nothing draws it: the canvas keeps
// its drawings of objects per thread.
QImage canvasOfFreshProgram(const CardDesign &design, QSize size)
{
    QImage canvas;
    std::thread([&] {
        CanvasView view;
        canvas = canvasImage(design, size, view);
    }).join();
    return canvas;
}

} // namespace

TEST(ObjectKinds, CanvasAndExportDrawEveryKindAlike)
{
    const CardDesign design = frontOfEveryKind();
    const QImage card = finalImageOf(design, QStringLiteral("1"));
    CanvasView view;
    // At the card's own size, and at half of it against the export scaled down.
    EXPECT_LT(differingShare(canvasImage(design, card.size(), view), card), 0.001);
    const QImage half = canvasImage(design, card.size() / 2, view);
    const QImage scaled = card.scaled(card.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(differingShare(half, scaled), 0.03);
    // Every kind is drawn: the box lightens the photo, the line is red.
    EXPECT_GT(qGreen(card.pixel(700, 60)), 150);
    EXPECT_GT(qRed(card.pixel(400, 425)), 120);
    EXPECT_LT(qGreen(card.pixel(400, 425)), 40);
}

TEST(ObjectKinds, ThePointerFindsTheTopmostObjectOfAnyKind)
{
    CardDesign design = frontOfEveryKind();
    CanvasView view;
    canvasImage(design, design.backgroundImage.size(), view);
    ASSERT_EQ(view.objectRefs, design.drawingOrder());
    // The left text lies on the box: the text is on top of it.
    const TextBox left = view.objectBoxes.at(1);
    EXPECT_EQ(view.objectRefAt(left.x + 2, left.y + left.h / 2), ObjectRef::text(0));
    EXPECT_EQ(view.objectRefAt(700, 300), (ObjectRef{ObjectKind::Box, 0}));
    EXPECT_EQ(view.objectRefAt(400, 426), (ObjectRef{ObjectKind::Line, 0}));
    EXPECT_TRUE(view.objectRefAt(790, 490).isNull());

    // Brought to the front, the box covers the text.
    design.objects.stackingOrder = {ObjectKind::Text, ObjectKind::Text, ObjectKind::Text, ObjectKind::Line,
                                    ObjectKind::Box};
    canvasImage(design, design.backgroundImage.size(), view);
    EXPECT_EQ(view.objectRefAt(left.x + 2, left.y + left.h / 2), (ObjectRef{ObjectKind::Box, 0}));
}

TEST(ObjectKinds, TextsAlignAndTurnAboutTheirAnchor)
{
    const CardDesign design = frontOfEveryKind();
    CanvasView view;
    canvasImage(design, design.backgroundImage.size(), view);
    const TextBox centre = view.objectBoxes.at(2);
    const TextBox right = view.objectBoxes.at(3);
    // Centred about x = 400.
    EXPECT_NEAR(centre.x + centre.w / 2.0, 400, 2);
    // Turned a quarter to the left, reading upwards: taller than wide, its
    // end (right-aligned) at the anchor, above the rest of it, and its
    // baseline through the anchor.
    EXPECT_GT(right.h, right.w);
    EXPECT_NEAR(right.y, 300, 2);
    EXPECT_LT(right.x, 740);
    EXPECT_GT(right.x + right.w, 740);
}

TEST(ObjectKinds, BoxesLinesAndOutlinesStayVectorsInPdf)
{
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdfimages.isEmpty())
        GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.pdf"));
    const CardDesign design = frontOfEveryKind();
    writeCardPdf(path, design);
    const QStringList lines = pdfImageLines(pdfimages, path);
    // Two header lines, then the one bitmap: the photo.
    EXPECT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
}

TEST(ObjectKinds, AFrontOfEveryKindRoundTripsAndDrawsAlikeEverywhere)
{
    const CardDesign design = frontWithPicturesAndCode();
    const QByteArray data = designData(design, QStringLiteral("1"));
    CardDesign read;
    const DesignReadOutcome outcome = readDesignData(data, read);
    EXPECT_TRUE(outcome.warning.isEmpty()) << outcome.warning.toStdString();
    EXPECT_EQ(read.objects, design.objects);
    EXPECT_EQ(read.textObjects, design.textObjects);
    EXPECT_EQ(designData(read, QStringLiteral("1")), data);

    const QImage card = finalImageOf(read, QStringLiteral("1"));
    CanvasView view;
    EXPECT_LT(differingShare(canvasImage(read, card.size(), view), card), 0.002);
    const QImage scaled = card.scaled(card.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(differingShare(canvasImage(read, card.size() / 2, view), scaled), 0.03);
    // The logo's opaque half, its transparent half over the photo, the
    // SVG's circle, and the code's modules: about as many dark as light.
    EXPECT_EQ(card.pixel(620, 400), qRgb(200, 0, 0));
    EXPECT_EQ(card.pixel(700, 400), qRgb(200, 170, 60));
    EXPECT_EQ(card.pixel(90, 385), qRgb(32, 64, 192));
    int dark = 0;
    for (int y = 20; y < 220; ++y) {
        for (int x = 560; x < 760; ++x)
            dark += qGray(card.pixel(x, y)) < 60 ? 1 : 0;
    }
    EXPECT_GT(dark, 200 * 200 / 4);
    EXPECT_LT(dark, 200 * 200 * 3 / 4);

    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdfimages.isEmpty())
        GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.pdf"));
    writeCardPdf(path, read);
    // Two header lines, then the bitmaps: the photo and the PNG logo (with
    // its transparency as a mask); the SVG, box, line and code are vectors.
    const QStringList lines = pdfImageLines(pdfimages, path);
    QStringList kinds;
    for (const QString &line : lines.mid(2))
        kinds << line.simplified().section(' ', 2, 2);
    EXPECT_EQ(kinds.count(QStringLiteral("image")), 2) << lines.join('\n').toStdString();
}

TEST(ObjectKinds, ACanvasDrawsAChangedBoxLineOrCodeAsItNowIs)
{
    using Card = CardDesign;
    struct Change
    {
        const char *name;
        std::function<void(CardDesign &, QSize &)> apply;
    };
    const Change changes[] = {
        {"box fill", [](Card &d, QSize &) { d.objects.boxObjects[0].fillColor = QColor(0, 0, 255, 128); }},
        {"box outline colour", [](Card &d, QSize &) { d.objects.boxObjects[0].outlineColor = Qt::red; }},
        {"box outline width", [](Card &d, QSize &) { d.objects.boxObjects[0].outlineWidth = 14; }},
        {"box corners", [](Card &d, QSize &) { d.objects.boxObjects[0].cornerRadius = 60; }},
        {"box moved by half a canvas pixel", [](Card &d, QSize &) { d.objects.boxObjects[0].rect.x += 1; }},
        {"box narrower", [](Card &d, QSize &) { d.objects.boxObjects[0].rect.width -= 40; }},
        {"line colour", [](Card &d, QSize &) { d.objects.lineObjects[0].color = Qt::blue; }},
        {"line width", [](Card &d, QSize &) { d.objects.lineObjects[0].width = 12; }},
        {"line end", [](Card &d, QSize &) { d.objects.lineObjects[0].end.y -= 30; }},
        {"code content", [](Card &d, QSize &) { d.objects.qrCodes[0].content = QStringLiteral("DL2XYZ"); }},
        {"code colour", [](Card &d, QSize &) { d.objects.qrCodes[0].darkColor = QColor(0, 0, 160); }},
        {"code error correction",
         [](Card &d, QSize &) { d.objects.qrCodes[0].errorCorrection = QrErrorCorrection::High; }},
        {"code quiet zone", [](Card &d, QSize &) { d.objects.qrCodes[0].quietZone = 6; }},
        {"canvas larger", [](Card &, QSize &size) { size = QSize(440, 275); }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        CardDesign design = frontWithPicturesAndCode();
        // Half the card: a card pixel is half a canvas pixel.
        QSize size(400, 250);
        CanvasView view;
        const QImage before = canvasImage(design, size, view);
        change.apply(design, size);
        const QImage after = canvasImage(design, size, view);
        EXPECT_TRUE(after != before);
        EXPECT_TRUE(after == canvasOfFreshProgram(design, size));
    }
}

TEST(ObjectKinds, AKeptCanvasRepaintsWhatChangedUnderOrAtTheCurrentObject)
{
    // Places in the drawing order of frontWithPicturesAndCode().
    constexpr qint64 kNone = -1, kBox = 0, kLeftText = 1, kCentreText = 2, kLine = 4, kPng = 5, kCode = 7;
    struct Canvas
    {
        QSize size{400, 250};
        double ratio = 1;
        qint64 current = kNone;
    };
    struct Change
    {
        const char *name;
        qint64 currentBefore;
        std::function<void(CardDesign &, Canvas &)> apply;
    };
    const Change changes[] = {
        {"box under the current text moved", kCentreText,
         [](CardDesign &d, Canvas &) { d.objects.boxObjects[0].rect.x += 30; }},
        {"text under the current line edited", kLine,
         [](CardDesign &d, Canvas &) { d.textObjects[0].text = QStringLiteral("Changed"); }},
        {"picture under the code made paler", kCode,
         [](CardDesign &d, Canvas &) { d.objects.pictureObjects[0].opacity = 30; }},
        {"box under the code removed", kCode,
         [](CardDesign &d, Canvas &) {
             d.objects.boxObjects.clear();
             d.objects.stackingOrder.removeFirst();
         }},
        {"box and text under the code swapped", kCode,
         [](CardDesign &d, Canvas &) { d.objects.stackingOrder.swapItemsAt(0, 1); }},
        {"macro of a text under the code", kCode,
         [](CardDesign &d, Canvas &) { d.macroString = QStringList{QStringLiteral("DL2XYZ")}; }},
        {"background under everything", kNone,
         [](CardDesign &d, Canvas &) {
             QImage other = d.backgroundImage;
             other.fill(QColor(90, 20, 120));
             d.setBackground(other);
         }},
        {"nothing current, a text edited", kNone,
         [](CardDesign &d, Canvas &) { d.textObjects[2].text = QStringLiteral("Far right"); }},
        {"the current object edited", kCentreText, [](CardDesign &d, Canvas &) { d.textObjects[1].xPos += 40; }},
        {"a lower object made current", kCode, [](CardDesign &, Canvas &c) { c.current = kBox; }},
        {"a higher object made current", kLeftText, [](CardDesign &, Canvas &c) { c.current = kPng; }},
        {"an object made current", kNone, [](CardDesign &, Canvas &c) { c.current = kCentreText; }},
        {"nothing made current", kLine, [](CardDesign &, Canvas &c) { c.current = kNone; }},
        {"canvas larger", kLine, [](CardDesign &, Canvas &c) { c.size = QSize(440, 275); }},
        {"twice the device pixel ratio", kLine, [](CardDesign &, Canvas &c) { c.ratio = 2; }},
    };
    const auto paint = [](CardRenderer &renderer, const CardDesign &design, const Canvas &canvas, CanvasView &view) {
        QImage image(canvas.size * canvas.ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(canvas.ratio);
        view.currentObjectNum = canvas.current;
        QPainter painter(&image);
        renderer.paintCanvas(painter, QSizeF(canvas.size), design.snapshot(QStringLiteral("1")), view);
        return image;
    };
    const auto boxes = [](const CanvasView &view) {
        QList<QRect> rects;
        for (const TextBox &box : view.objectBoxes)
            rects.append(QRect(box.x, box.y, box.w, box.h));
        return rects;
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        CardDesign design = frontWithPicturesAndCode();
        design.textObjects[0].text = QStringLiteral("$$CALL");
        design.macroName = QStringList{QStringLiteral("$$CALL")};
        design.macroString = QStringList{QStringLiteral("DL1ABC")};
        Canvas canvas;
        canvas.current = change.currentBefore;
        // The canvas keeps what it drew: paint twice before the change.
        CardRenderer kept;
        CanvasView view;
        paint(kept, design, canvas, view);
        const QImage before = paint(kept, design, canvas, view);
        change.apply(design, canvas);
        const QImage after = paint(kept, design, canvas, view);

        CardRenderer fresh;
        CanvasView freshView;
        const QImage expected = paint(fresh, design, canvas, freshView);
        // Text drawn twice can differ by a level or two; a stale layer differs by far more.
        EXPECT_TRUE(after.size() != before.size() || differingShare(after, before) > 0);
        EXPECT_EQ(differingShare(after, expected), 0.0);
        EXPECT_EQ(view.objectRefs, freshView.objectRefs);
        EXPECT_EQ(boxes(view), boxes(freshView));
        if (canvas.current >= 0 && canvas.current < view.objectRefs.size()) {
            EXPECT_EQ(QRect(view.currentObjectX, view.currentObjectY, view.currentObjectW, view.currentObjectH),
                      QRect(freshView.currentObjectX, freshView.currentObjectY, freshView.currentObjectW,
                            freshView.currentObjectH));
        }
    }
}
