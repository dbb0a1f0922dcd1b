// Shows one designer window with a photo background and three text objects,
// the second one selected, for looking at the window on a real display.
// Usage: ui_showcase [picture [seconds [scene]]]
//   picture: the background ("" or missing: a sky-and-hills card is drawn)
//   seconds: how long to stay open
//   scene:   "edit-menu"  drags the selected text, then opens the Edit menu
//            "close"      drags the selected text, then closes the window,
//                         which asks about the unsaved change
//            "text-look"  selects the second text and opens its Text Look
// With DORNVALE_SHOWCASE_ITEM=<menu item name> in the environment it then
// chooses that menu item, with the page setup set to four cards on an A4
// sheet with cut marks (kept in a temporary folder, not the user's
// settings): FilePrintPreview shows the preview of that sheet, or with
// DORNVALE_SHOWCASE_LABELS=L7160 of the rest of a label sheet from label 5.

#include "RecordingApplicationCommands.h"
#include "ui/CardCanvas.h"
#include "ui/DesignerWindow.h"
#include "ui/PrintSettings.h"

#include "render/PictureLoader.h"

#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLinearGradient>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSettings>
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

// Drags the selected object 60 canvas pixels right and 20 down, as a mouse does.
void dragSelected(DesignerWindow *window)
{
    CardCanvas &canvas = window->canvas();
    canvas.repaint();
    const TextBox box = canvas.view().objectBoxes.value(window->currentObjectNum());
    const QPoint start(static_cast<int>(box.x + box.w / 2), static_cast<int>(box.y + box.h / 2));
    const auto send = [&canvas](QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(pos), canvas.mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 10; ++step)
        send(QEvent::MouseMove, start + QPoint(6 * step, 2 * step), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(60, 20), Qt::LeftButton, Qt::NoButton);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    raisePictureAllocationLimit();

    RecordingApplicationCommands application;
    auto *window = new DesignerWindow(application);
    CardDesign design;
    QImage background;
    if (argc > 1 && argv[1][0] != '\0')
        background = loadPicture(QString::fromLocal8Bit(argv[1])).image;
    if (background.isNull())
        background = drawnLandscape();
    design.setBackground(background);

    const QString family = window->findChild<QComboBox *>("PopupMenuFont")->itemText(0);
    struct Sample
    {
        const char *name, *text;
        int size, bold, x, y;
        QColor colour;
    };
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
    // DORNVALE_SHOWCASE_FRONT=1: a box behind the texts, a line, a centred
    // outlined text and one turned along the edge; the box selected.
    const bool front = qEnvironmentVariableIsSet("DORNVALE_SHOWCASE_FRONT");
    if (front) {
        BoxObject box;
        box.name = QStringLiteral("Panel");
        box.rect = CardRect{60, 1000, background.width() / 2, 180};
        box.fillColor = QColor(0, 0, 0, 128);
        box.cornerRadius = 24;
        box.outlineWidth = 4;
        box.outlineColor = QColor(255, 255, 255);
        LineObject line;
        line.name = QStringLiteral("Rule");
        line.start = CardPoint{90, 300};
        line.end = CardPoint{background.width() - 90, 300};
        line.color = QColor(255, 230, 60);
        line.width = 8;
        design.objects.boxObjects = {box};
        design.objects.lineObjects = {line};
        design.textObjects[1].look.outlineWidth = 3;
        design.textObjects[0].look.shadowOffset = 6;
        design.addTextObject();
        TextObjectClass &edge = design.textObjects.last();
        edge.name = QStringLiteral("Edge");
        edge.text = QStringLiteral("73 de DL0XYZ");
        edge.font = family;
        edge.textSize = 56;
        edge.textRed = edge.textGreen = edge.textBlue = 255;
        edge.xPos = background.width() - 40;
        edge.yPos = 60;
        edge.look.rotation = 90;
        design.objects.stackingOrder = {ObjectKind::Box,  ObjectKind::Text, ObjectKind::Text,
                                        ObjectKind::Text, ObjectKind::Line, ObjectKind::Text};
    }
    // DORNVALE_SHOWCASE_QR=1: a QR code of the station's page, selected.
    const bool qr = qEnvironmentVariableIsSet("DORNVALE_SHOWCASE_QR");
    if (qr) {
        QrCodeObject code;
        code.name = QStringLiteral("QR code");
        code.content = QStringLiteral("https://www.qrz.com/db/DL0XYZ");
        code.rect = CardRect{background.width() - 420, background.height() - 420, 360, 360};
        design.objects.qrCodes = {code};
    }
    // DORNVALE_SHOWCASE_PICTURES=1: a club logo (a PNG with transparency)
    // and a flag drawn as SVG.
    if (qEnvironmentVariableIsSet("DORNVALE_SHOWCASE_PICTURES")) {
        QImage logo(300, 300, QImage::Format_ARGB32);
        logo.fill(Qt::transparent);
        QPainter painter(&logo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(20, 60, 160));
        painter.setPen(QPen(Qt::white, 12));
        painter.drawEllipse(QRectF(10, 10, 280, 280));
        painter.setFont(QFont(family, 64, QFont::Bold));
        painter.drawText(QRectF(0, 0, 300, 300), Qt::AlignCenter, QStringLiteral("DARC"));
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "png");
        PictureObject club;
        club.name = QStringLiteral("Club logo");
        club.rect = CardRect{60, 440, 220, 220};
        club.picture = PictureData::fromBytes(png).value_or(PictureData());
        PictureObject flag;
        flag.name = QStringLiteral("Flag");
        flag.rect = CardRect{320, 480, 240, 144};
        flag.picture = PictureData::fromBytes("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 5 3\">"
                                              "<rect width=\"5\" height=\"1\" fill=\"#000\"/>"
                                              "<rect y=\"1\" width=\"5\" height=\"1\" fill=\"#d00\"/>"
                                              "<rect y=\"2\" width=\"5\" height=\"1\" fill=\"#fc0\"/></svg>")
                           .value_or(PictureData());
        design.objects.pictureObjects = {club, flag};
    }
    window->document().replaceDesign(design, QStringLiteral("42"));
    // DORNVALE_SHOWCASE_SELECT=<kind>:<index>: that object selected.
    if (const QStringList select = qEnvironmentVariable("DORNVALE_SHOWCASE_SELECT").split(':'); select.size() == 2)
        window->selectObject(ObjectRef{static_cast<ObjectKind>(select[0].toInt()), select[1].toLongLong()});
    else if (qr)
        window->selectObject(ObjectRef{ObjectKind::QrCode, 0});
    else if (front)
        window->selectObject(ObjectRef{ObjectKind::Box, 0});
    else
        window->selectObject(1);
    window->move(0, 0);
    window->show();

    if (const QString item = qEnvironmentVariable("DORNVALE_SHOWCASE_ITEM"); !item.isEmpty()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QDir::temp().filePath(QStringLiteral("dornvale-showcase")));
        PrintSettings sheet;
        sheet.page.sheet = PageSetup::Sheet::A4;
        sheet.page.cutMarks = true;
        sheet.cards = 4;
        // DORNVALE_SHOWCASE_LABELS=L7160: that label sheet instead, from
        // label 5, to its end.
        if (const LabelSheet *labels = LabelSheet::preset(qEnvironmentVariable("DORNVALE_SHOWCASE_LABELS"))) {
            sheet.page.sheet = PageSetup::Sheet::Labels;
            sheet.page.labels = *labels;
            sheet.page.firstPosition = 4;
            sheet.cards = labels->labelsPerSheet() - 4;
        }
        sheet.save();
        QTimer::singleShot(500, window, [window, item] {
            if (auto *action = window->menuBar()->findChild<QAction *>(item))
                action->trigger();
        });
    }
    const QString scene = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (scene == QLatin1String("edit-menu")) {
        QTimer::singleShot(500, window, [window] {
            dragSelected(window);
            QMenu *edit = window->findChild<QMenu *>(QStringLiteral("EditMenu"));
            window->menuBar()->setActiveAction(edit->menuAction());
        });
    } else if (scene == QLatin1String("text-look")) {
        QTimer::singleShot(500, window, [window] {
            window->selectObject(1);
            window->actions().editTextLook->trigger();
        });
    } else if (scene == QLatin1String("close")) {
        QTimer::singleShot(500, window, [window] {
            dragSelected(window);
            window->close();
        });
    }

    if (argc > 2) // seconds to stay open; ends without asking about changes
        QTimer::singleShot(QString::fromLocal8Bit(argv[2]).toInt() * 1000, &app, [] { QApplication::exit(0); });
    return app.exec();
}
