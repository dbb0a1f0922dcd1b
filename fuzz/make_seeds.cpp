// Writes a few small valid design files into the folder given as argument:
// the seed corpus of the design reader's fuzz target.

#include "core/CardDesign.h"
#include "core/DesignFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>

namespace {

bool writeSeed(const QDir &dir, const char *name, const QByteArray &bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray smallJpeg()
{
    QImage picture(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 16, y * 32, 128));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(50);
    writer.write(picture);
    return data;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));

    CardDesign empty;
    bool ok = writeSeed(dir, "empty.dsgn", designData(empty, QString()));

    CardDesign one;
    one.addTextObject();
    ok = ok && writeSeed(dir, "one-object.dsgn", designData(one, QStringLiteral("7")));

    CardDesign several;
    several.addTextObject();
    several.addTextObject();
    several.textObjects[1].text = QStringLiteral("No. $$NUM for $$NAME – 73 de Øyvind");
    several.textObjects[1].textBold = 1;
    several.textObjects[1].textRed = 200;
    several.textObjects[1].xPos = -20;
    several.textObjects[1].yPos = 1200;
    several.addTextObject();
    several.textObjects[2].font = QStringLiteral("DejaVu Sans");
    several.textObjects[2].textSize = 64;
    ok = ok && writeSeed(dir, "three-objects.dsgn", designData(several, QStringLiteral("12345")));

    CardDesign withPicture;
    const QByteArray jpeg = smallJpeg();
    withPicture.setBackground(QImage::fromData(jpeg, "jpeg"), jpeg);
    withPicture.addTextObject();
    ok = ok && writeSeed(dir, "background.dsgn", designData(withPicture, QStringLiteral("42")));

    CardDesign sized;
    sized.addTextObject();
    sized.cardSize = CardSize::fromInches(5.5, 3.5);
    const QByteArray sizedBytes = designData(sized, QStringLiteral("3"));
    ok = ok && writeSeed(dir, "card-size.dsgn", sizedBytes);
    // A block this version does not know before the size, and a size block cut short.
    const qsizetype blocks = sizedBytes.size() - 17;
    QByteArray unknown = sizedBytes.left(blocks);
    unknown.append("NOTE\x03\x00\x00\x00"
                   "abc",
                   11);
    unknown.append(sizedBytes.mid(blocks));
    unknown.append(sizedBytes.mid(blocks, 12));
    ok = ok && writeSeed(dir, "tagged-blocks.dsgn", unknown);

    // Every kind of object: texts with a look, a box, a line, and an order
    // that is not the plain one.
    CardDesign front;
    front.addTextObject();
    front.addTextObject();
    front.textObjects[0].look.alignment = AlignCentre;
    front.textObjects[0].look.rotation = 90;
    front.textObjects[1].look.outlineWidth = 2;
    front.textObjects[1].look.backgroundColor = QColor(0, 0, 0, 128);
    front.textObjects[1].look.padding = 4;
    BoxObject box;
    box.name = QStringLiteral("Box");
    box.rect = CardRect{10, 10, 200, 80};
    box.cornerRadius = 8;
    front.objects.boxObjects = {box};
    LineObject line;
    line.name = QStringLiteral("Line");
    line.end = CardPoint{300, 20};
    front.objects.lineObjects = {line, line};
    front.objects.stackingOrder = {ObjectKind::Box, ObjectKind::Text, ObjectKind::Line, ObjectKind::Text,
                                   ObjectKind::Line};
    const QByteArray frontBytes = designData(front, QStringLiteral("5"));
    ok = ok && writeSeed(dir, "every-kind.dsgn", frontBytes);
    // The same with its last block cut short.
    ok = ok && writeSeed(dir, "every-kind-cut.dsgn", frontBytes.left(frontBytes.size() - 3));
    // A label on blank stock with its dates written 12 DEC 2026 and slashed
    // zeros, and an optional part in a text.
    CardDesign blank;
    blank.addTextObject();
    blank.textObjects[0].text = QStringLiteral("$$CALL$${ via $$QSL_VIA} $$DATE $$QSLMODE $$MHZ $$PSE_TNX");
    blank.cardSize = CardSize::fromMillimetres(63.5, 38.1);
    blank.blankStock = BlankStock{300, 0xFFFFF8E0};
    blank.fieldStyle = FieldStyle{FieldStyle::DateFormat::DayMonthName, true};
    ok = ok && writeSeed(dir, "blank-stock.dsgn", designData(blank, QStringLiteral("8")));

    // The same label with a QSO table of each preset, one of them styled.
    CardDesign tables = blank;
    tables.objects.qsoTables.append(QsoTableObject::standard());
    QsoTableObject satellite = QsoTableObject::satellite();
    satellite.rows = 5;
    satellite.headerShown = false;
    satellite.grid = QsoTableGrid::Frame;
    satellite.rowFill = QColor(255, 250, 220, 160);
    satellite.columns[1].align = QsoTableColumn::Align::Right;
    tables.objects.qsoTables.append(satellite);
    ok = ok && writeSeed(dir, "qso-tables.dsgn", designData(tables, QStringLiteral("9")));

    // The label with pictures: a PNG with transparency shown twice (stored
    // once) and an SVG; and the same cut inside the pictures' store.
    CardDesign pictures = blank;
    QImage logo(12, 8, QImage::Format_ARGB32);
    logo.fill(QColor(200, 30, 30, 100));
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    QImageWriter(&pngBuffer, "png").write(logo);
    PictureObject picture;
    picture.name = QStringLiteral("Logo");
    picture.rect = CardRect{20, 20, 120, 80};
    picture.opacity = 70;
    picture.picture = PictureData::fromBytes(png).value_or(PictureData());
    PictureObject svg = picture;
    svg.keepAspect = false;
    svg.picture = PictureData::fromBytes("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                                         "<rect width=\"20\" height=\"10\" fill=\"#3050c0\"/></svg>")
                      .value_or(PictureData());
    pictures.objects.pictureObjects = {picture, svg, picture};
    pictures.objects.stackingOrder = {ObjectKind::Picture, ObjectKind::Text, ObjectKind::Picture, ObjectKind::Picture};
    const QByteArray pictureBytes = designData(pictures, QStringLiteral("10"));
    ok = ok && writeSeed(dir, "pictures.dsgn", pictureBytes);
    ok = ok && writeSeed(dir, "pictures-cut.dsgn", pictureBytes.left(pictureBytes.indexOf("PIXS") + 60));
    // QR codes: the two presets, one with every value changed, on either
    // side of a text.
    CardDesign codes = blank;
    QrCodeObject web;
    web.content = QrCodeObject::webPagePreset();
    QrCodeObject adif;
    adif.content = QrCodeObject::adifPreset();
    adif.rect = CardRect{400, 20, 260, 260};
    adif.errorCorrection = QrErrorCorrection::High;
    adif.darkColor = QColor(0, 0, 90);
    adif.lightColor = QColor(Qt::transparent);
    adif.quietZone = 0;
    codes.objects.qrCodes = {web, adif};
    codes.objects.stackingOrder = {ObjectKind::QrCode, ObjectKind::Text, ObjectKind::QrCode};
    ok = ok && writeSeed(dir, "qr-codes.dsgn", designData(codes, QStringLiteral("10")));

    // A record with more fields than the writer makes and one with fewer.
    QByteArray odd;
    const auto u32 = [&odd](quint32 v) {
        for (int i = 0; i < 4; ++i)
            odd.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto str = [&odd](const QByteArray &s) {
        odd.append(static_cast<char>(s.size()));
        odd.append(s);
    };
    u32(0);
    u32(2);
    u32(3);
    str("Call");
    str("DL1ABC");
    str("Helvetica");
    u32(14);
    for (const char *field : {"N", "T", "F", "1", "2", "3", "1", "0", "18", "1", "-5", "99", "extra", "more"})
        str(field);
    u32(9);
    ok = ok && writeSeed(dir, "field-counts.dsgn", odd);

    if (!ok) {
        std::fprintf(stderr, "could not write the seeds\n");
        return 1;
    }
    return 0;
}
