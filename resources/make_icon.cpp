// Draws the program's icon: a QSL card with a yagi antenna sending waves.
// Build and run by hand when the icon changes:
//   g++ -std=c++20 -fPIC make_icon.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make_icon
//   QT_QPA_PLATFORM=offscreen /tmp/make_icon Icon64.png 64
//   QT_QPA_PLATFORM=offscreen /tmp/make_icon hicolor/256x256/apps/dornvale.png 256
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const int size = QString::fromLocal8Bit(argv[2]).toInt();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    // The antenna: a mast with a small yagi, standing behind the card.
    const QColor metal(0x2E, 0x34, 0x40);
    p.setPen(QPen(metal, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(49, 44), QPointF(49, 10));
    p.setPen(QPen(metal, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 13), QPointF(58, 13)); // boom
    for (double x : {42.0, 47.0, 52.0, 56.5})
        p.drawLine(QPointF(x, 8), QPointF(x, 18)); // elements
    // Waves going out to the left.
    p.setPen(QPen(QColor(0xE0, 0x8A, 0x00), 1.8, Qt::SolidLine, Qt::RoundCap));
    for (double r : {6.0, 11.0, 16.0})
        p.drawArc(QRectF(38 - r, 13 - r, 2 * r, 2 * r), 140 * 16, 80 * 16);
    // The card, tilted a little, with a soft shadow.
    p.save();
    p.translate(32, 38);
    p.rotate(-8);
    const QRectF card(-27, -17, 54, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(card.translated(1.2, 1.6), 3, 3);
    p.setBrush(QColor(0xFB, 0xF7, 0xEC));
    p.setPen(QPen(QColor(0x5A, 0x4A, 0x30), 0.8));
    p.drawRoundedRect(card, 3, 3);
    // Top band in the link blue of the program.
    QPainterPath band;
    band.addRoundedRect(card, 3, 3);
    QPainterPath top;
    top.addRect(QRectF(card.left(), card.top(), card.width(), 9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x3C, 0xB2));
    p.drawPath(band.intersected(top));
    // "QSL" in bold and two lines of report text.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(QColor(0xC0, 0x2B, 0x1E));
    p.drawText(QRectF(card.left() + 4, card.top() + 9, 34, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("QSL"));
    p.setPen(QPen(QColor(0x6B, 0x6B, 0x6B), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(card.left() + 5, card.bottom() - 7), QPointF(card.left() + 30, card.bottom() - 7));
    p.drawLine(QPointF(card.left() + 5, card.bottom() - 3.5), QPointF(card.left() + 22, card.bottom() - 3.5));
    p.restore();

    p.end();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
