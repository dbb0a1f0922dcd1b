#include "RecordingPaintDevice.h"

#include "render/CardRenderer.h"
#include "render/TextObjectPainter.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>

namespace {

const QColor kHighlight(250, 250, 200);

QImage solidPicture(int width, int height, QColor color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

TextObjectClass textObject(const QString &text, qint64 x, qint64 y, qint64 size)
{
    TextObjectClass object;
    object.text = text;
    object.name = QStringLiteral("Untitled");
    object.font = QStringLiteral("DejaVu Sans");
    object.textSize = size;
    object.xPos = x;
    object.yPos = y;
    return object;
}

// A canvas's view for the tests that do not look at it.
CanvasView &scratchView()
{
    static CanvasView view;
    view = CanvasView();
    return view;
}

// Paints the canvas pass onto a recording device of the given size.
std::optional<QString> recordCanvas(RecordingPaintDevice &device, const CardDesign &design, const QString &qsl = {},
                                    CanvasView &view = scratchView())
{
    CardRenderer renderer;
    QPainter painter(&device);
    return renderer.paintCanvas(painter, QSizeF(device.width(), device.height()), design.snapshot(qsl), view);
}

QImage paintCanvasImage(CardRenderer &renderer, const CardDesign &design, QSize size,
                        std::optional<QString> *status = nullptr, CanvasView &view = scratchView())
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    const auto text = renderer.paintCanvas(painter, QSizeF(size), design.snapshot(QString()), view);
    painter.end();
    if (status)
        *status = text;
    return canvas;
}

bool hasColorIn(const QImage &image, const QRect &area, QColor color)
{
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

bool allColorIn(const QImage &image, const QRect &area, QColor color)
{
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixelColor(x, y) != color)
                return false;
    return true;
}

} // namespace

TEST(FitScale, TakesTheSmallerRatioSoTheWholeCardFits)
{
    struct Case
    {
        QSize card;
        QSizeF canvas;
        double scale;
    };
    const Case cases[] = {
        {{1000, 500}, {500, 500}, 0.5}, // width ratio
        {{500, 1000}, {500, 500}, 0.5}, // height ratio
        {{250, 250}, {500, 400}, 1.6}, // enlarged
        {{656, 666}, {656, 666}, 1.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(fitScale(c.canvas, c.card), c.scale) << c.card.width() << "x" << c.card.height();
}

TEST(CanvasPass, CardFillsTheTopLeftAndTheRestStaysWhite)
{
    struct Case
    {
        QSize card;
        QSize canvas;
        QRect cardArea;
        QRect whiteArea;
    };
    const Case cases[] = {
        {{1000, 500}, {500, 500}, QRect(0, 0, 500, 250), QRect(0, 251, 500, 249)},
        {{500, 1000}, {500, 500}, QRect(0, 0, 250, 500), QRect(251, 0, 249, 500)},
        {{250, 250}, {500, 400}, QRect(0, 0, 400, 400), QRect(401, 0, 99, 400)},
    };
    for (const Case &c : cases) {
        CardDesign design;
        design.setBackground(solidPicture(c.card.width(), c.card.height(), Qt::red));
        CardRenderer renderer;
        const QImage canvas = paintCanvasImage(renderer, design, c.canvas);
        EXPECT_TRUE(allColorIn(canvas, c.cardArea.adjusted(1, 1, -1, -1), Qt::red)) << c.card.width();
        EXPECT_TRUE(allColorIn(canvas, c.whiteArea, Qt::white)) << c.card.width();
    }
}

TEST(CanvasPass, DrawsScaledTextAndTheFullSizePassDrawsItUnscaled)
{
    CardDesign design;
    design.setBackground(solidPicture(1000, 500, Qt::white));
    design.textObjects = {textObject(QStringLiteral("QSL"), 25, 75, 18), textObject(QStringLiteral("neg"), -7, 75, 18)};

    RecordingPaintDevice canvas(500, 500);
    recordCanvas(canvas, design);
    const QList<PaintOperation> canvasTexts = canvas.texts();
    ASSERT_EQ(canvasTexts.size(), 2);
    EXPECT_EQ(canvasTexts[0].point, QPointF(12, 37));
    EXPECT_DOUBLE_EQ(canvasTexts[0].font.pointSizeF(), 9.0); // 72 dpi: points are pixels
    EXPECT_EQ(canvasTexts[0].text, QStringLiteral("QSL"));
    EXPECT_EQ(canvasTexts[1].point, QPointF(-3, 37)); // -3.5 truncated toward zero

    RecordingPaintDevice card(1000, 500);
    {
        QPainter painter(&card);
        drawFullSizeCard(painter, design.snapshot(QString()));
    }
    ASSERT_FALSE(card.operations.isEmpty());
    EXPECT_EQ(card.operations.first().kind, PaintOperation::Image);
    EXPECT_EQ(card.operations.first().rect, QRectF(0, 0, 1000, 500));
    const QList<PaintOperation> cardTexts = card.texts();
    ASSERT_EQ(cardTexts.size(), 2);
    EXPECT_EQ(cardTexts[0].point, QPointF(25, 75));
    EXPECT_DOUBLE_EQ(cardTexts[0].font.pointSizeF(), 18.0);
    EXPECT_EQ(cardTexts[1].point, QPointF(-7, 75));
}

TEST(CanvasPass, FractionalTextSizesAreKept)
{
    CardDesign design;
    design.setBackground(solidPicture(1000, 1000, Qt::white));
    design.textObjects = {textObject(QStringLiteral("A"), 10, 10, 15)};
    RecordingPaintDevice canvas(333, 333); // s = 0.333
    recordCanvas(canvas, design);
    ASSERT_EQ(canvas.texts().size(), 1);
    EXPECT_NEAR(canvas.texts()[0].font.pointSizeF(), 15 * 0.333, 1e-4);
}

TEST(CanvasPass, HighlightIsFilledAtTheCurrentObjectsTurn)
{
    CardDesign design;
    design.setBackground(solidPicture(500, 500, Qt::white));
    design.textObjects = {textObject(QStringLiteral("first"), 10, 50, 20),
                          textObject(QStringLiteral("second"), 10, 60, 20),
                          textObject(QStringLiteral("third"), 10, 70, 20)};
    CanvasView view;
    view.currentObjectNum = 1;

    RecordingPaintDevice canvas(500, 500);
    const auto status = recordCanvas(canvas, design, QString(), view);

    QStringList order;
    for (const PaintOperation &operation : canvas.operations) {
        if (operation.kind == PaintOperation::Text)
            order << operation.text;
        else if (operation.kind == PaintOperation::Image)
            order << QStringLiteral("background");
        else if (operation.color == kHighlight)
            order << QStringLiteral("highlight");
    }
    EXPECT_EQ(order,
              QStringList({QStringLiteral("background"), QStringLiteral("first"), QStringLiteral("highlight"),
                           QStringLiteral("second"), QStringLiteral("third")}));

    // The box: h above the baseline down to it, from the text's left end.
    const auto highlight =
        std::find_if(canvas.operations.begin(), canvas.operations.end(),
                     [](const PaintOperation &o) { return o.kind == PaintOperation::Fill && o.color == kHighlight; });
    ASSERT_NE(highlight, canvas.operations.end());
    EXPECT_EQ(view.currentObjectX, 10);
    EXPECT_EQ(view.currentObjectY + view.currentObjectH, 60);
    EXPECT_GT(view.currentObjectW, 0);
    EXPECT_GT(view.currentObjectH, 0);
    EXPECT_EQ(highlight->rect,
              QRectF(view.currentObjectX, view.currentObjectY, view.currentObjectW, view.currentObjectH));
    EXPECT_DOUBLE_EQ(view.currentObjectScale, 1.0);
    // Every object's box is kept for finding the object under the pointer.
    ASSERT_EQ(view.objectBoxes.size(), 3);
    EXPECT_EQ(view.objectBoxes[1].y, view.currentObjectY);
    EXPECT_EQ(view.objectBoxes[2].y + view.objectBoxes[2].h, 70);
    EXPECT_EQ(view.objectAt(12, 69), 2);
    EXPECT_EQ(view.objectAt(12, 59), 2); // where two overlap, the later one
    EXPECT_EQ(view.objectAt(12, view.objectBoxes[0].y + 1), 0);
    EXPECT_EQ(view.objectAt(400, 400), -1);
    EXPECT_EQ(status, QStringLiteral("X: 10   Y: 60"));
}

TEST(CanvasPass, BoxIsInCanvasPixelsAndStatusInCardPixels)
{
    CardDesign design;
    design.setBackground(solidPicture(1000, 500, QColor(0, 0, 255)));
    design.textObjects = {textObject(QStringLiteral("MMMM"), 25, 75, 18),
                          textObject(QStringLiteral("neg"), -7, 120, 18)};
    CanvasView view;
    view.currentObjectNum = 0;

    CardRenderer renderer;
    std::optional<QString> status;
    const QImage canvas = paintCanvasImage(renderer, design, QSize(500, 500), &status, view);
    EXPECT_EQ(status, QStringLiteral("X: 25   Y: 75"));
    EXPECT_EQ(view.currentObjectX, 12);
    EXPECT_EQ(view.currentObjectY + view.currentObjectH, 37);
    EXPECT_DOUBLE_EQ(view.currentObjectScale, 0.5);
    const QRect box(view.currentObjectX, view.currentObjectY, view.currentObjectW, view.currentObjectH);
    EXPECT_TRUE(hasColorIn(canvas, box, kHighlight));
    EXPECT_FALSE(hasColorIn(canvas, box.adjusted(-4, -4, 4, 4).translated(0, box.height() + 8), kHighlight));

    view.currentObjectNum = 1;
    paintCanvasImage(renderer, design, QSize(500, 500), &status, view);
    EXPECT_EQ(status, QStringLiteral("X: -7   Y: 120"));
    EXPECT_EQ(view.currentObjectX, -3);
}

TEST(CanvasPass, WithoutCurrentObjectNoHighlightAndAnEmptyStatus)
{
    CardDesign design;
    design.setBackground(solidPicture(500, 500, Qt::white));
    design.textObjects = {textObject(QStringLiteral("text"), 10, 50, 20)};
    CanvasView view;
    view.currentObjectX = 7;
    view.currentObjectScale = 3.0;
    for (const qint64 current : {qint64(-1), qint64(1), qint64(5)}) {
        view.currentObjectNum = current;
        RecordingPaintDevice canvas(500, 500);
        const auto status = recordCanvas(canvas, design, QString(), view);
        EXPECT_EQ(status, QStringLiteral("")) << current;
        for (const PaintOperation &operation : canvas.operations)
            EXPECT_FALSE(operation.kind == PaintOperation::Fill && operation.color == kHighlight) << current;
        EXPECT_EQ(view.currentObjectX, 7);
        EXPECT_DOUBLE_EQ(view.currentObjectScale, 3.0);
    }
}

TEST(CanvasPass, WithoutBackgroundOnlyWhiteAndNothingRecorded)
{
    CardDesign design;
    design.addTextObject();
    CanvasView view;
    view.currentObjectNum = 0;
    view.currentObjectX = 4;
    view.currentObjectY = 5;
    view.currentObjectW = 6;
    view.currentObjectH = 7;
    view.currentObjectScale = 0.25;

    CardRenderer renderer;
    std::optional<QString> status = QStringLiteral("kept");
    const QImage canvas = paintCanvasImage(renderer, design, QSize(200, 100), &status, view);
    EXPECT_FALSE(status.has_value());
    EXPECT_TRUE(allColorIn(canvas, canvas.rect(), Qt::white));
    EXPECT_EQ(finalImageOf(design, QString()), QImage());
    EXPECT_EQ(view.currentObjectX, 4);
    EXPECT_EQ(view.currentObjectY, 5);
    EXPECT_EQ(view.currentObjectW, 6);
    EXPECT_EQ(view.currentObjectH, 7);
    EXPECT_DOUBLE_EQ(view.currentObjectScale, 0.25);

    // The full-size card needs no paint: it is composed from the design.
    design.setBackground(solidPicture(40, 30, Qt::green));
    EXPECT_EQ(finalImageOf(design, QString()).size(), QSize(40, 30));
}

TEST(CanvasPass, StylesSwitchOnOnlyForTheValueOne)
{
    CardDesign design;
    design.setBackground(solidPicture(300, 300, Qt::white));
    for (const qint64 value : {qint64(0), qint64(1), qint64(2), qint64(-1)}) {
        TextObjectClass object = textObject(QStringLiteral("style"), 10, 40, 20);
        object.textBold = value;
        object.textItalic = value;
        object.textUnderline = value;
        design.textObjects.append(object);
    }
    RecordingPaintDevice canvas(300, 300);
    recordCanvas(canvas, design);
    const QList<PaintOperation> texts = canvas.texts();
    ASSERT_EQ(texts.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const bool on = i == 1;
        EXPECT_EQ(texts[i].font.bold(), on) << i;
        EXPECT_EQ(texts[i].font.italic(), on) << i;
        EXPECT_EQ(texts[i].font.underline(), on) << i;
    }
}

TEST(CardPasses, EveryTextIsResolvedInBothPasses)
{
    CardDesign design;
    design.setBackground(solidPicture(300, 300, Qt::white));
    design.AddMacro(QStringLiteral("$$NAME: Ann"));
    design.textObjects = {textObject(QStringLiteral("No. $$NUM"), 10, 40, 20),
                          textObject(QStringLiteral("Hello $$NAME"), 10, 80, 20)};
    RecordingPaintDevice canvas(300, 300);
    recordCanvas(canvas, design, QStringLiteral("42"));
    const QList<PaintOperation> texts = canvas.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].text, QStringLiteral("No. 42"));
    EXPECT_EQ(texts[1].text, QStringLiteral("Hello Ann"));
    // The stored texts are never changed by drawing.
    EXPECT_EQ(design.textObjects[0].text, QStringLiteral("No. $$NUM"));

    // The composed card resolves the same way.
    QImage expected = solidPicture(300, 300, Qt::white);
    {
        QPainter painter(&expected);
        TextObjectPainter texts(painter, 1.0);
        texts.draw(textObject(QStringLiteral("No. 42"), 10, 40, 20), QStringLiteral("No. 42"), false);
        texts.draw(textObject(QStringLiteral("Hello Ann"), 10, 80, 20), QStringLiteral("Hello Ann"), false);
    }
    EXPECT_EQ(finalImageOf(design, QStringLiteral("42")), expected);
}

TEST(FinalImage, FullSizeOnWhiteWithTextsCutOffAtTheEdge)
{
    QImage transparent(120, 80, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    CardDesign design;
    design.setBackground(transparent);

    CardRenderer renderer;
    paintCanvasImage(renderer, design, QSize(656, 666));
    const QImage empty = finalImageOf(design, QString());
    EXPECT_EQ(empty.size(), QSize(120, 80));
    EXPECT_EQ(empty.depth(), 32);
    EXPECT_FALSE(empty.hasAlphaChannel());
    EXPECT_TRUE(allColorIn(empty, empty.rect(), Qt::white));

    // Beyond the bottom edge: shown on the canvas over the white area below
    // the card, but not on the full-size card.
    TextObjectClass outside = textObject(QStringLiteral("MMMM"), 10, 110, 20);
    outside.textRed = 200;
    design.textObjects = {outside};
    const QImage canvas = paintCanvasImage(renderer, design, QSize(240, 400)); // s = 2: card ends at y 160
    EXPECT_TRUE(hasColorIn(canvas, QRect(20, 161, 200, 60), QColor(200, 0, 0)));
    EXPECT_EQ(finalImageOf(design, QString()), empty);

    // Inside the card the text shows.
    design.textObjects[0].yPos = 40;
    paintCanvasImage(renderer, design, QSize(240, 400));
    EXPECT_NE(finalImageOf(design, QString()), empty);
}

TEST(FinalImage, BackgroundWithADevicePixelRatioFillsTheWholeCard)
{
    // As Qt's reader gives it for a file named "photo@2x.png".
    QImage scaled = solidPicture(60, 40, Qt::red);
    scaled.setDevicePixelRatio(2);
    CardSnapshot card;
    card.backgroundImage = scaled;
    const QImage composed = composeFinalImage(card);
    EXPECT_EQ(composed.size(), QSize(60, 40));
    EXPECT_TRUE(allColorIn(composed, composed.rect(), Qt::red));

    CardDesign design;
    design.setBackground(scaled);
    EXPECT_EQ(design.backgroundImage.devicePixelRatio(), 1.0);
}

TEST(CanvasPass, ScaledBackgroundFollowsThePictureAndTheCanvasSize)
{
    CardDesign design;
    design.setBackground(solidPicture(800, 400, Qt::red));
    CardRenderer renderer;
    QImage canvas = paintCanvasImage(renderer, design, QSize(400, 400));
    EXPECT_TRUE(allColorIn(canvas, QRect(0, 0, 400, 199), Qt::red));
    EXPECT_EQ(canvas, paintCanvasImage(renderer, design, QSize(400, 400)));

    // Same size, new picture.
    design.setBackground(solidPicture(800, 400, Qt::blue));
    canvas = paintCanvasImage(renderer, design, QSize(400, 400));
    EXPECT_TRUE(allColorIn(canvas, QRect(0, 0, 400, 199), Qt::blue));

    // Larger canvas, same picture.
    canvas = paintCanvasImage(renderer, design, QSize(600, 600));
    EXPECT_TRUE(allColorIn(canvas, QRect(0, 0, 600, 299), Qt::blue));
    EXPECT_TRUE(allColorIn(canvas, QRect(0, 301, 600, 299), Qt::white));

    // A picture changed in place gets a new cache key.
    design.backgroundImage.fill(Qt::green);
    canvas = paintCanvasImage(renderer, design, QSize(600, 600));
    EXPECT_TRUE(allColorIn(canvas, QRect(0, 0, 600, 299), Qt::green));
}

TEST(CanvasPass, OutlandishValuesFromAFileDrawWithoutHarm)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    CardDesign design;
    design.setBackground(solidPicture(200, 100, Qt::white));
    design.textObjects = {
        textObject(QStringLiteral("zero"), 10, 10, 0),
        textObject(QStringLiteral("negative"), 10, 10, -12),
        textObject(QStringLiteral("huge"), 10, 10, kMax),
        textObject(QStringLiteral("far"), kMax, kMin, 12),
        textObject(QStringLiteral("far"), kMin, kMax, 12),
        textObject(QString(), 10, 10, 12),
        textObject(QStringLiteral("unknown family"), 10, 50, 12),
    };
    design.textObjects.back().font = QStringLiteral("No Such Font Family 12345");
    CardRenderer renderer;
    for (qint64 current = 0; current < design.textObjects.size(); ++current) {
        CanvasView view;
        view.currentObjectNum = current;
        paintCanvasImage(renderer, design, QSize(400, 200), nullptr, view);
        EXPECT_GE(view.currentObjectW, 0) << current;
        EXPECT_GE(view.currentObjectH, 0) << current;
        EXPECT_EQ(finalImageOf(design, QString()).size(), QSize(200, 100));
    }
    EXPECT_EQ(TextObjectPainter::scaled(kMax, 2.0), kMax);
    EXPECT_EQ(TextObjectPainter::scaled(kMin, 2.0), kMin);
    EXPECT_EQ(TextObjectPainter::scaled(-7, 0.5), -3);
    EXPECT_EQ(TextObjectPainter::scaled(75, 0.5), 37);
}
