// The batch's cards over a shared ground: the objects that are the same on
// every card drawn once under them, only touched rows restored, and every
// card still exactly what the export draws.

#include "ImageTestTools.h"

#include "core/CardDesign.h"
#include "core/ObjectProperty.h"
#include "render/BatchEngine.h"
#include "render/CardComposer.h"
#include "render/CardRenderer.h"
#include "render/PictureExport.h"
#include "render/PictureFileSink.h"
#include "render/TouchedRows.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace {

// A 120 × 120 PNG logo: a disc with a soft, transparent edge.
PictureData logo()
{
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(250, 190, 30, 200));
    painter.setPen(QPen(QColor(20, 50, 160), 6));
    painter.drawEllipse(QRectF(4, 4, 112, 112));
    painter.end();
    return PictureData::fromBytes(encodedImage(image, "png")).value();
}

TextObjectClass text(const char *value, qint64 x, qint64 y, qint64 size = 18)
{
    TextObjectClass object;
    object.text = QString::fromUtf8(value);
    object.font = QStringLiteral("DejaVu Sans");
    object.textSize = size;
    object.xPos = x;
    object.yPos = y;
    object.textRed = 250;
    object.textGreen = object.textBlue = 240;
    return object;
}

// A background of colours that change from pixel to pixel.
QImage patterned(int width, int height)
{
    QImage background(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            background.setPixel(x, y, qRgb((x * 3 + y) % 256, (y * 5) % 256, (x ^ y) % 256));
    return background;
}

// A logo, a half-opaque box, a line and a greeting under the card's texts
// (one turned, outlined and shadowed, one of a second QSO row) and a QR code
// of the card's QSOs, and a badge on top of them all.
CardDesign logoDesign(qint64 logoX = 20)
{
    CardDesign design;
    design.setBackground(patterned(420, 300));
    PictureObject picture;
    picture.rect = CardRect{logoX, 15, 90, 90};
    picture.picture = logo();
    BoxObject box;
    box.rect = CardRect{10, 130, 260, 110};
    box.fillColor = QColor(255, 255, 255, 128);
    box.outlineWidth = 3;
    box.cornerRadius = 9;
    LineObject line;
    line.start = CardPoint{10, 250};
    line.end = CardPoint{400, 262};
    line.width = 5;
    QrCodeObject code;
    code.content = QrCodeObject::adifPreset();
    code.rect = CardRect{290, 140, 120, 120};
    BoxObject badge;
    badge.rect = CardRect{300, 268, 100, 22};
    badge.fillColor = QColor(200, 0, 0, 160);

    TextObjectClass turned = text("$$CALL", 395, 15, 22);
    turned.look.rotation = 90;
    turned.look.outlineWidth = 2;
    turned.look.shadowOffset = 3;
    design.textObjects = {text("73 and good DX", 130, 40), text("To: $$CALL", 20, 160, 26),
                          text("$$DATE.2 $$UTC.2 $$BAND.2", 20, 225), turned};
    design.objects.pictureObjects = {picture};
    design.objects.boxObjects = {box, badge};
    design.objects.lineObjects = {line};
    design.objects.qrCodes = {code};
    using K = ObjectKind;
    design.objects.stackingOrder = {K::Picture, K::Box, K::Line, K::Text, K::Text, K::Text, K::Text, K::QrCode, K::Box};
    return design;
}

// A greeting (which leaves its font on the painter) under a QR code whose
// content is too long for a code: the placeholder draws in the font the
// painter holds.
CardDesign placeholderDesign()
{
    CardDesign design;
    QImage background(300, 200, QImage::Format_RGB32);
    background.fill(QColor(30, 90, 160));
    design.setBackground(background);
    design.textObjects = {text("73", 10, 30, 30)};
    design.textObjects[0].font = QStringLiteral("DejaVu Serif");
    design.textObjects[0].textItalic = 1;
    QrCodeObject code;
    code.content = QStringLiteral("$$NOTES");
    code.rect = CardRect{100, 20, 150, 150};
    design.objects.qrCodes = {code};
    design.macroName = {QStringLiteral("$$NOTES")};
    design.macroString = {QString(4000, QLatin1Char('x'))};
    return design;
}

// A card's call on a box of its own, right over the ground (under a
// greeting the same on every card when greeted), with the card's QSOs below.
CardDesign boxedDesign(const TextLook &look, qint64 x, qint64 y, bool greeted = false)
{
    CardDesign design;
    design.setBackground(patterned(360, 240));
    TextObjectClass call = text("$$CALL", x, y, 24);
    call.look = look;
    design.textObjects = {call, text("$$DATE $$UTC $$BAND", 20, 200)};
    if (greeted)
        design.textObjects.prepend(text("73", 300, 30));
    return design;
}

QsoRecord qso(const QString &call, int n)
{
    return QsoRecord::fromValues({{QStringLiteral("CALL"), call},
                                  {QStringLiteral("QSO_DATE"), QStringLiteral("202612%1").arg(10 + n)},
                                  {QStringLiteral("TIME_ON"), QStringLiteral("18%1").arg(10 + n)},
                                  {QStringLiteral("BAND"), QStringLiteral("20m")},
                                  {QStringLiteral("MODE"), QStringLiteral("SSB")}});
}

// Card index of design: calls long and short, one to three QSOs, so that a
// card with much drawn is followed by one with little.
CardSnapshot cardOf(const CardDesign &design, qsizetype index)
{
    static const char *const calls[] = {"DL1ABC/P/MM", "K1A", "OE3XYZ/AM", "G4B"};
    const QString call = QString::fromLatin1(calls[index % 4]);
    CardSnapshot card = design.snapshot(QString::number(index + 1));
    for (int n = 0; n < 3 - index % 3; ++n)
        card.cardQsos.append(qso(call, n));
    return card;
}

// Whether picture is ground outside rows.
bool sameOutside(const QImage &picture, const QImage &ground, const TouchedRows::Ranges &rows)
{
    int y = 0;
    for (const auto &[top, bottom] : rows) {
        for (; y < top; ++y) {
            if (std::memcmp(picture.constScanLine(y), ground.constScanLine(y), picture.bytesPerLine()) != 0)
                return false;
        }
        y = bottom;
    }
    for (; y < picture.height(); ++y) {
        if (std::memcmp(picture.constScanLine(y), ground.constScanLine(y), picture.bytesPerLine()) != 0)
            return false;
    }
    return true;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether picture is ground outside areas: the ground with the areas taken
// from the picture is the picture.
bool sameOutside(const QImage &picture, const QImage &ground, const QList<QRect> &areas)
{
    QImage patched = ground.copy();
    QPainter painter(&patched);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &area : areas)
        painter.drawImage(area.topLeft(), picture, area);
    painter.end();
    return patched == picture;
}

} // namespace

TEST(CardComposer, EachCardIsTheExportsPixelForPixelAndDiffersOnlyInItsRows)
{
    CardComposer composer;
    // One composer for designs in turn: the ground follows what it holds.
    const CardDesign designs[] = {logoDesign(), placeholderDesign(), logoDesign(140), logoDesign()};
    for (int d = 0; d < 4; ++d) {
        for (qsizetype i = 0; i < 6; ++i) {
            const CardSnapshot card = cardOf(designs[d], i);
            ComposedCard composed = composer.compose(card);
            const QImage expected = composeFinalImage(card);
            ASSERT_FALSE(composed.picture.isNull());
            EXPECT_EQ(differingShare(composed.picture, expected), 0) << "design " << d << " card " << i;
            EXPECT_TRUE(composed.picture == expected) << "design " << d << " card " << i;
            EXPECT_TRUE(sameOutside(composed.picture, composed.ground, composed.changedRows))
                << "design " << d << " card " << i;
            EXPECT_TRUE(sameOutside(composed.picture, composed.ground, composed.changedAreas))
                << "design " << d << " card " << i;
            composer.recycle(std::move(composed.picture));
        }
    }
}

// Boxes behind the first text over the ground are blended from the ground
// as the card is restored: whole, in part, over an edge, round, opaque,
// turned, shadowed; cards of one design after another's.
TEST(CardComposer, ABoxOverTheGroundIsTheExportsPixelForPixel)
{
    const auto look = [](QColor color, qint64 padding, qint64 radius = 0, qint64 rotation = 0) {
        TextLook result;
        result.backgroundColor = color;
        result.padding = padding;
        result.cornerRadius = radius;
        result.rotation = rotation;
        return result;
    };
    TextLook shadowed = look(QColor(20, 200, 90, 77), 9, 4);
    shadowed.shadowOffset = 3;
    shadowed.outlineWidth = 1;
    TextLook centred = look(QColor(255, 255, 255, 40), 400);
    centred.alignment = AlignCentre;
    const CardDesign designs[] = {
        boxedDesign(centred, 180, 120), // the whole card
        boxedDesign(look(QColor(200, 30, 30, 90), 12), 40, 80),
        boxedDesign(look(QColor(10, 20, 250, 201), 30, 15), -20, 20), // over the left and top edges
        boxedDesign(look(QColor(240, 240, 0), 6), 200, 230), // opaque, over the bottom
        boxedDesign(look(QColor(90, 60, 30, 128), 8, 0, 90), 150, 40),
        boxedDesign(look(QColor(90, 60, 30, 128), 8, 0, 360), 150, 40),
        boxedDesign(shadowed, 100, 150),
        boxedDesign(look(QColor(255, 128, 0, 1), 25), 60, 60, true),
        boxedDesign(look(QColor(0, 0, 0, 254), 25, 80), 60, 60),
    };
    CardComposer composer;
    for (int round = 0; round < 2; ++round) {
        for (size_t d = 0; d < std::size(designs); ++d) {
            for (qsizetype i = 0; i < 4; ++i) {
                const CardSnapshot card = cardOf(designs[d], i);
                ComposedCard composed = composer.compose(card);
                ASSERT_FALSE(composed.picture.isNull());
                EXPECT_TRUE(composed.picture == composeFinalImage(card)) << "design " << d << " card " << i;
                EXPECT_TRUE(sameOutside(composed.picture, composed.ground, composed.changedAreas))
                    << "design " << d << " card " << i;
                composer.recycle(std::move(composed.picture));
            }
        }
    }
}

TEST(CardComposer, OnlyTheRowsOfTheCardsOwnObjectsChange)
{
    CardComposer composer;
    const CardDesign design = logoDesign();
    const ComposedCard composed = composer.compose(cardOf(design, 1));
    // The logo, the box, the line and the greeting are in the ground; the
    // card's texts, its code and the badge on top are drawn on it, from the
    // turned call at the top to the badge.
    EXPECT_NE(composed.ground.pixel(65, 60), design.backgroundImage.pixel(65, 60));
    EXPECT_NE(composed.ground.pixel(100, 180), design.backgroundImage.pixel(100, 180));
    ASSERT_FALSE(composed.changedRows.isEmpty());
    EXPECT_GE(composed.changedRows.constFirst().first, 5);
    EXPECT_LT(composed.changedRows.constFirst().first, 15);
    EXPECT_GT(composed.changedRows.constLast().second, 290);
    EXPECT_LE(composed.changedRows.constLast().second, 296);
}

TEST(CardComposer, TheBatchWritesTheExportsBytes)
{
    QTemporaryDir dir;
    const CardDesign design = logoDesign();
    QStringList names;
    for (int i = 0; i < 8; ++i)
        names << QStringLiteral("%1.jpg").arg(i + 1);
    PictureFileSink files(dir.path(), ExportFormat::Jpeg, names);
    ASSERT_TRUE(BatchEngine(2)
                    .run(
                        8, [&](qsizetype i) { return cardOf(design, i); }, files)
                    .result);
    for (int i = 0; i < 8; ++i) {
        QByteArray exported;
        QBuffer buffer(&exported);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(encodePicture(ExportFormat::Jpeg, composeFinalImage(cardOf(design, i)), buffer).isEmpty());
        EXPECT_TRUE(readAll(QDir(dir.path()).filePath(names[i])) == exported) << names[i].toStdString();
    }
}

TEST(TouchedRows, JoinsRangesThatMeetAndKeepsThemInThePicture)
{
    const struct
    {
        QList<QRectF> reaches;
        TouchedRows::Ranges rows;
    } cases[] = {
        {{}, {}},
        {{QRectF(5, 10.5, 3, 4)}, {{10, 15}}}, // rounded out
        {{QRectF(0, -20, 9, 25), QRectF(0, 95, 9, 50)}, {{0, 5}, {95, 100}}}, // kept within 100 rows
        {{QRectF(0, 40, 1, 10), QRectF(0, 10, 1, 10), QRectF(0, 20, 1, 5)}, {{10, 25}, {40, 50}}},
        {{QRectF(0, 10, 1, 10), QRectF(0, 40, 1, 10), QRectF(0, 15, 1, 30)}, {{10, 50}}},
        {{QRectF(0, 200, 1, 10), QRectF()}, {}},
        {{QRectF(0, qQNaN(), 1, 1)}, {{0, 100}}},
    };
    for (const auto &c : cases) {
        TouchedRows rows(QSize(50, 100));
        for (const QRectF &reach : c.reaches)
            rows.add(reach);
        EXPECT_EQ(rows.ranges(), c.rows);
    }
    TouchedRows area(QSize(50, 100));
    area.add(QRectF(-5, 10.5, 20, 4));
    area.add(QRectF(45, 90, 1e30, 1e30));
    EXPECT_EQ(area.rects(), QList<QRect>({QRect(0, 10, 15, 5), QRect(45, 90, 5, 10)}));
}
