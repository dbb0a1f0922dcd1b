// Shows one designer window with a photo background and three text objects,
// the second one selected, for looking at the window on a real display.
// Usage: ui_showcase [picture]   (without a picture a sky-and-hills card is drawn)

#include "ui/DesignerWindow.h"

#include "render/PictureLoader.h"

#include <QApplication>
#include <QComboBox>
#include <QLinearGradient>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

QImage drawnLandscape()
{
    QImage card(1800, 1200, QImage::Format_RGB32);
    QPainter p(&card);
    QLinearGradient sky(0, 0, 0, 800);
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(1, QColor(250, 200, 140));
    p.fillRect(card.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 240, 180));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(1350, 420), 110, 110);
    QPainterPath hills;
    hills.moveTo(0, 900);
    hills.cubicTo(400, 650, 800, 1000, 1200, 780);
    hills.cubicTo(1450, 650, 1650, 820, 1800, 760);
    hills.lineTo(1800, 1200);
    hills.lineTo(0, 1200);
    p.setBrush(QColor(40, 110, 60));
    p.drawPath(hills);
    return card;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    raisePictureAllocationLimit();

    auto *window = new DesignerWindow;
    CardDesign design;
    QImage background;
    if (argc > 1)
        background = loadPicture(QString::fromLocal8Bit(argv[1])).image;
    if (background.isNull())
        background = drawnLandscape();
    design.setBackground(background);

    const QString family = window->findChild<QComboBox *>("PopupMenuFont")->itemText(0);
    struct Sample { const char *name, *text; int size, bold, x, y; QColor colour; };
    const Sample samples[] = {{"Call", "DL0XYZ", 160, 1, 90, 260, QColor(255, 255, 255)},
                               {"Number", "QSL No. $$NUM", 64, 0, 100, 400, QColor(255, 230, 60)},
                               {"Name", "To: $$NAME", 72, 0, 100, 1120, QColor(240, 240, 240)}};
    for (const Sample &sample : samples) {
        design.addTextObject();
        TextObjectClass &object = design.textObjects.last();
        object.name = sample.name;
        object.text = sample.text;
        object.font = family;
        object.textSize = sample.size;
        object.textBold = sample.bold;
        object.xPos = sample.x;
        object.yPos = sample.y;
        object.textRed = sample.colour.red();
        object.textGreen = sample.colour.green();
        object.textBlue = sample.colour.blue();
    }
    design.importReport(QStringLiteral("$$NAME: Ann Lee, LA1AB\r\n"));
    window->document().replaceDesign(design, QStringLiteral("42"));
    window->selectObject(1);
    window->move(0, 0);
    window->show();

    if (argc > 2) // seconds to stay open
        QTimer::singleShot(QString::fromLocal8Bit(argv[2]).toInt() * 1000, &app, &QApplication::quit);
    return app.exec();
}
