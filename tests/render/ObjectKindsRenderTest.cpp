#include "ImageTestTools.h"
#include "PdfCard.h"

#include "core/CardDesign.h"
#include "render/CanvasView.h"
#include "render/CardRenderer.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

QImage canvasImage(const CardDesign &design, QSize size, CanvasView &view)
{
    QImage canvas(size, QImage::Format_RGB32);
    QPainter painter(&canvas);
    CardRenderer renderer;
    renderer.paintCanvas(painter, QSizeF(size), design.snapshot(QStringLiteral("1")), view);
    painter.end();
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
    writeCardPdf(design.snapshot(QStringLiteral("1")), path);
    const QStringList lines = pdfImageList(pdfimages, path);
    // Two header lines, then the one bitmap: the photo.
    EXPECT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
}
