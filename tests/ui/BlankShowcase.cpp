// Shows a designer window with a card back on blank stock (140 × 90 mm at
// 300 dpi) and a log open beside it, for looking at blank stock and the QSO
// rows on a real display (not a test). The card shown is the first with
// three QSOs.
// Usage: ui_blank_showcase log [dialog|fields|table]
// With "dialog" it shows the Blank Stock dialog; with "fields" the Insert ▸
// Log Field menu; with "table" the QSO rows are a QSO table, current in the
// panel, on a 99.1 × 38.1 mm label.

#include "RecordingApplicationCommands.h"
#include "ui/BlankStockDialog.h"
#include "ui/DesignerWindow.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;

    RecordingApplicationCommands application;
    auto *window = new DesignerWindow(application);
    CardDesign design;
    design.cardSize = CardSize::fromMillimetres(140, 90);
    design.blankStock = BlankStock{300, 0xFFFFFBF0};
    design.fieldStyle.dateFormat = FieldStyle::DateFormat::DayMonthName;
    const struct
    {
        const char *text;
        qint64 size, x, y;
        bool bold;
    } texts[] = {{"G4XYZ", 120, 80, 170, true},
                 {"To $$CALL$${ via $$QSL_VIA}$${ via $$QSL_VIA.2}$${ via $$QSL_VIA.3}", 60, 80, 290, true},
                 {"Confirming our QSOs:", 40, 80, 380, false},
                 {"$$DATE  $$UTC  $$MHZ  $$QSLMODE  $$RST_SENT  $$PSE_TNX", 40, 80, 460, false},
                 {"$$DATE.2  $$UTC.2  $$MHZ.2  $$QSLMODE.2  $$RST_SENT.2  $$PSE_TNX.2", 40, 80, 530, false},
                 {"$$DATE.3  $$UTC.3  $$MHZ.3  $$QSLMODE.3  $$RST_SENT.3  $$PSE_TNX.3", 40, 80, 600, false},
                 {"QSL No. $$NUM   73 de G4XYZ", 36, 80, 980, false}};
    for (const auto &t : texts) {
        design.addTextObject();
        TextObjectClass &object = design.textObjects.last();
        object.name = QString::fromLatin1(t.text).left(14);
        object.text = QString::fromLatin1(t.text);
        object.font = QStringLiteral("DejaVu Sans");
        object.textSize = t.size;
        object.xPos = t.x;
        object.yPos = t.y;
        object.textBold = t.bold ? 1 : 0;
        object.textBlue = 120;
    }
    const QByteArray scene = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    if (scene == "table") {
        design.textObjects.remove(2, 4);
        design.textObjects.last().yPos = 430;
        design.cardSize = CardSize::fromMillimetres(99.1, 38.1);
        for (TextObjectClass &object : design.textObjects)
            object.textSize = object.textSize * 2 / 3;
        design.textObjects[0].yPos = 90;
        design.textObjects[1].yPos = 160;
        QsoTableObject table = QsoTableObject::standard();
        table.rect = CardRect{40, 190, 1090, 200};
        table.headerText.size = 26;
        table.bodyText.size = 26;
        table.headerText.font = QStringLiteral("DejaVu Sans");
        table.bodyText.font = QStringLiteral("DejaVu Sans");
        table.rowFill = QColor(255, 240, 200);
        design.objects.qsoTables.append(table);
    }
    window->document().replaceDesign(design, QStringLiteral("1"));
    window->updateObjectList();
    window->show();
    QApplication::processEvents();
    window->logCommands().openLogFile(QString::fromLocal8Bit(argv[1]));
    LogSession &session = window->logCommands().session();
    for (qsizetype i = 0; i < session.grouping().cards.size(); ++i) {
        if (session.grouping().cards.at(i).records.size() == 3) {
            session.setCurrentCard(i);
            break;
        }
    }
    if (scene == "table")
        window->selectObject(ObjectRef{ObjectKind::QsoTable, 0});
    if (scene == "dialog")
        (new BlankStockDialog(*design.cardSize, *design.blankStock, false, window))->show();
    if (scene == "fields") {
        window->findChild<QListWidget *>(QStringLiteral("ListboxObjects"))->setCurrentRow(1);
        window->updateMenuItems();
        QMenu *insert = window->findChild<QMenu *>(QStringLiteral("InsertMenu"));
        window->menuBar()->setActiveAction(insert->menuAction());
        QTimer::singleShot(500, window, [window, insert] {
            QAction *field = window->actions().insertLogField;
            insert->setActiveAction(field);
        });
    }
    return app.exec();
}
