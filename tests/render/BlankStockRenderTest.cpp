// Blank stock in every output: the canvas, the full-size card, the picture
// formats and a folder of cards.

#include "core/CardDesign.h"
#include "render/CardOutput.h"
#include "render/CardRenderer.h"
#include "render/PictureExport.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kCream = 0xFFFFF0C8;

// A 63.5 × 38.1 mm label at 300 dpi (750 × 450 pixels) with one black text.
CardDesign blankLabel()
{
    CardDesign design;
    design.cardSize = CardSize::fromMillimetres(63.5, 38.1);
    design.blankStock = BlankStock{300, kCream};
    design.addTextObject();
    design.textObjects.last().text = QStringLiteral("DL1ABC");
    design.textObjects.last().textSize = 40;
    design.textObjects.last().yPos = 200;
    return design;
}

bool hasInk(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 80)
                return true;
    return false;
}

} // namespace

TEST(BlankStockRender, TheFullSizeCardIsTheBlankInItsColourWithItsTexts)
{
    const QImage card = finalImageOf(blankLabel(), QStringLiteral("1"));
    ASSERT_EQ(card.size(), QSize(750, 450));
    EXPECT_EQ(card.pixel(2, 2), kCream);
    EXPECT_EQ(card.pixel(749, 449), kCream);
    EXPECT_TRUE(hasInk(card));
    EXPECT_TRUE(finalImageOf(CardDesign(), QStringLiteral("1")).isNull());
}

TEST(BlankStockRender, TheCanvasFitsTheBlankAndOutlinesIt)
{
    CardRenderer renderer;
    CanvasView view;
    QImage canvas(400, 400, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const std::optional<QString> status =
        renderer.paintCanvas(painter, QSizeF(400, 400), blankLabel().snapshot(QStringLiteral("1")), view);
    painter.end();
    EXPECT_TRUE(status.has_value());
    EXPECT_EQ(view.objectBoxes.size(), 1);
    // 750 × 450 fitted into 400 wide: 240 high.
    EXPECT_EQ(canvas.pixel(200, 10), kCream);
    EXPECT_EQ(canvas.pixel(200, 300), qRgb(255, 255, 255));
    EXPECT_NE(canvas.pixel(0, 120), kCream); // the edge, drawn on the canvas only
}

TEST(BlankStockRender, EveryPictureFormatAndAFolderOfCardsWork)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage card = finalImageOf(blankLabel(), QStringLiteral("1"));
    for (const auto &[format, name] :
         {std::pair(ExportFormat::Jpeg, "card.jpg"), std::pair(ExportFormat::Png, "card.png"),
          std::pair(ExportFormat::Gif, "card.gif")}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(exportPicture(format, card, path).isOk());
        EXPECT_EQ(QImageReader(path).size(), QSize(750, 450));
    }

    CardsRequest request{CardList::copies(blankLabel().snapshot(QStringLiteral("5")), 2), *blankLabel().cardSize};
    request.jobs = 1;
    request.output = PictureFolder{dir.filePath(QStringLiteral("cards")), ExportFormat::Png, QStringLiteral("{n}")};
    CardOutput output(request);
    ASSERT_TRUE(output.prepare().isOk());
    const CardsOutcome outcome = output.run();
    ASSERT_TRUE(outcome.result.isOk()) << qPrintable(outcome.result.message());
    EXPECT_EQ(outcome.finishedCount, 2);
    const QImage first(QDir(dir.filePath(QStringLiteral("cards"))).filePath(output.fileNames().first()));
    EXPECT_EQ(first.size(), QSize(750, 450));
    EXPECT_EQ(first.pixel(2, 2), kCream);
}
