// Picture objects drawn: transparency and opacity, the canvas against the
// export, SVG as vectors in a PDF, and the pictures refused.

#include "ImageTestTools.h"
#include "CardPdf.h"

#include "core/CardDesign.h"
#include "render/CanvasView.h"
#include "render/CardComposer.h"
#include "render/CardRenderer.h"
#include "render/PictureDecoding.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 100 × 60 PNG: its left half opaque red, its right half transparent.
QByteArray halfTransparentPng()
{
    QImage image(100, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(QRect(0, 0, 50, 60), Qt::red);
    return encodedImage(image, "png");
}

const QByteArray kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 50\" width=\"100\" "
                        "height=\"50\"><circle cx=\"50\" cy=\"25\" r=\"24\" fill=\"#2040c0\"/>"
                        "<rect x=\"0\" y=\"0\" width=\"20\" height=\"50\" fill=\"#ffd000\"/></svg>";

PictureObject picture(const QByteArray &bytes, CardRect rect, qint64 opacity = 100)
{
    PictureObject object;
    object.rect = rect;
    object.opacity = opacity;
    object.picture = PictureData::fromBytes(bytes).value();
    return object;
}

// A green card with a PNG at half opacity and an SVG.
CardDesign cardWithPictures()
{
    CardDesign design;
    QImage background(800, 500, QImage::Format_RGB32);
    background.fill(QColor(0, 160, 0));
    design.setBackground(background);
    design.objects.pictureObjects = {picture(halfTransparentPng(), {100, 100, 200, 120}, 50),
                                     picture(kSvg, {400, 200, 300, 150})};
    return design;
}

QImage canvasImage(const CardDesign &design, QSize size)
{
    QImage canvas(size, QImage::Format_RGB32);
    QPainter painter(&canvas);
    CanvasView view;
    CardRenderer().paintCanvas(painter, QSizeF(size), design.snapshot(QStringLiteral("1")), view);
    return canvas;
}

} // namespace

TEST(PictureRender, TransparencyAndOpacityShowTheCardThrough)
{
    const QImage card = finalImageOf(cardWithPictures(), QStringLiteral("1"));
    // Half-opaque red over green on the PNG's left half ...
    const QRgb mixed = card.pixel(150, 160);
    EXPECT_NEAR(qRed(mixed), 128, 6);
    EXPECT_NEAR(qGreen(mixed), 80, 6);
    // ... and the green card itself through its transparent right half.
    EXPECT_EQ(card.pixel(250, 160), qRgb(0, 160, 0));
    // The SVG, stretched into its rectangle: the yellow bar, the blue circle.
    EXPECT_EQ(card.pixel(420, 275), qRgb(255, 208, 0));
    EXPECT_EQ(card.pixel(550, 275), qRgb(32, 64, 192));
}

TEST(PictureRender, TheCanvasAndTheBatchDrawWhatTheExportDraws)
{
    const CardDesign design = cardWithPictures();
    const QImage card = finalImageOf(design, QStringLiteral("1"));
    CardComposer batch;
    EXPECT_EQ(differingShare(batch.compose(design.snapshot(QStringLiteral("1"))).picture, card), 0);
    EXPECT_LT(differingShare(canvasImage(design, card.size()), card), 0.002);
    const QImage scaled = card.scaled(card.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(differingShare(canvasImage(design, card.size() / 2), scaled), 0.03);
}

TEST(PictureRender, AnSvgStaysVectorInPdf)
{
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdfimages.isEmpty())
        GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.pdf"));
    CardDesign design = cardWithPictures();
    design.objects.pictureObjects.removeFirst();
    writeCardPdf(path, design);
    const QStringList lines = pdfImageLines(pdfimages, path);
    // Two header lines, then the one bitmap: the card's photo.
    EXPECT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    // And the SVG is there, drawn: its blue circle on the green card.
    QProcess render;
    render.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  path, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    // The card's pixels at 300 dpi are the page's, from its top left corner.
    const QRgb circle = page.pixel(550, 275);
    EXPECT_GT(qBlue(circle), 150);
    EXPECT_LT(qGreen(circle), 100);
}

TEST(PictureRender, PicturesReachingOutsideOrTooLargeAreNotDrawn)
{
    struct Case
    {
        const char *what;
        QByteArray svg;
        bool taken;
    };
    const Case cases[] = {
        {"fragment", R"(<svg><use href="#a"/><use xlink:href = '#b'/></svg>)", true},
        {"inline data", R"(<svg><image href="data:image/png;base64,AAAA"/></svg>)", true},
        {"a file", R"(<svg><image xlink:href="/etc/passwd"/></svg>)", false},
        {"a relative file", R"(<svg><image href='logo.png'/></svg>)", false},
        {"an escaped path", R"(<svg><image href="&#47;dev/zero"/></svg>)", false},
        {"an entity", "<!DOCTYPE svg [<!ENTITY a \"aaaa\">]><svg>&a;</svg>", false},
        {"a style import", "<svg><style>@import url(x.css);</style></svg>", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isSelfContainedSvg(c.svg), c.taken);
    }
    // A PNG of 9000 × 8000 pixels takes little space but decodes too large.
    QImage huge(9000, 8000, QImage::Format_Mono);
    huge.fill(0);
    const PictureData big = PictureData::fromBytes(encodedImage(huge, "png")).value();
    EXPECT_TRUE(naturalPictureSize(big).isEmpty());
    EXPECT_TRUE(decodePicture(big).isNull());
    EXPECT_EQ(naturalPictureSize(PictureData::fromBytes(kSvg).value()), QSize(100, 50));
}
