// Shows a designer window with a photo background, a design with three QSO
// rows and a log open beside it, for looking at the log panel on a real
// display (not a test). The card shown is the first with three QSOs.
// Usage: ui_log_showcase picture log [make|dialog|fields]
// With "make" it then makes the cards of the QSOs shown as PNG pictures into
// a temporary folder, showing the progress dialog; with "dialog" it shows the
// Make Cards dialog; with "fields" the Insert ▸ Log Field menu.

#include "RecordingApplicationCommands.h"
#include "render/PictureLoader.h"
#include "ui/DesignerWindow.h"
#include "ui/log/LogDialogs.h"
#include "ui/log/MakeCardsDialog.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Answers Make Cards with pictures into a folder, and the rest as a person
// would not: no summary is waited for.
class ShowcaseLogDialogs : public LogDialogs
{
public:
    explicit ShowcaseLogDialogs(QString folder)
        : m_folder(std::move(folder))
    {
    }
    std::optional<QString> openLog(QWidget *) override { return std::nullopt; }
    std::optional<MakeCardsRequest> makeCards(QWidget *, const MakeCardsRequest &, qsizetype, qsizetype) override
    {
        MakeCardsRequest request;
        request.folder = m_folder;
        request.format = ExportFormat::Png;
        return request;
    }
    std::optional<DirectMailRequest> directMail(QWidget *, const DirectMailRequest &, qsizetype, qsizetype) override
    {
        return std::nullopt;
    }
    void showSummary(QWidget *, const QString &, const QString &) override { }

private:
    QString m_folder;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    raisePictureAllocationLimit();
    if (argc < 3)
        return 2;
    QTemporaryDir folder;
    ShowcaseLogDialogs dialogs(folder.path());
    LogDialogs::setInstance(&dialogs);

    RecordingApplicationCommands application;
    auto *window = new DesignerWindow(application);
    CardDesign design;
    design.setBackground(loadPicture(QString::fromLocal8Bit(argv[1])).image);
    const int h = design.backgroundImage.height();
    const struct
    {
        const char *text;
        double size, y;
        bool bold;
    } texts[] = {{"To: $$CALL", 0.09, 0.16, true},
                 {"Date         UTC     Band   Mode   RST", 0.035, 0.62, true},
                 {"$$DATE  $$UTC  $$BAND  $$MODE  $$RST_SENT", 0.035, 0.68, false},
                 {"$$DATE.2  $$UTC.2  $$BAND.2  $$MODE.2  $$RST_SENT.2", 0.035, 0.74, false},
                 {"$$DATE.3  $$UTC.3  $$BAND.3  $$MODE.3  $$RST_SENT.3", 0.035, 0.80, false},
                 {"QSL No. $$NUM   $$QSOS QSOs   tnx 73 de G4XYZ", 0.03, 0.92, false}};
    for (const auto &t : texts) {
        design.addTextObject();
        TextObjectClass &object = design.textObjects.last();
        object.name = QString::fromLatin1(t.text).left(14);
        object.text = QString::fromLatin1(t.text);
        object.textSize = static_cast<qint64>(t.size * h);
        object.xPos = design.backgroundImage.width() / 20;
        object.yPos = static_cast<qint64>(t.y * h);
        object.textBold = t.bold ? 1 : 0;
        object.textRed = 255;
        object.textGreen = 255;
        object.textBlue = 240;
    }
    window->document().replaceDesign(design, QString());
    window->updateObjectList();
    // At the window's own size: opening the log makes room for the panel.
    window->show();
    QApplication::processEvents();
    window->logCommands().openLogFile(QString::fromLocal8Bit(argv[2]));
    LogSession &session = window->logCommands().session();
    window->findChild<QWidget *>(QStringLiteral("Canvas1"))->repaint();
    for (qsizetype i = 0; i < session.grouping().cards.size(); ++i) {
        if (session.grouping().cards.at(i).records.size() == 3) {
            session.setCurrentCard(i);
            break;
        }
    }
    const QByteArray scene = argc > 3 ? QByteArray(argv[3]) : QByteArray();
    if (scene == "make")
        QTimer::singleShot(1000, window, [window] { window->logCommands().makeCards(); });
    if (scene == "dialog") {
        auto *dialog = new MakeCardsDialog(MakeCardsRequest{}, session.grouping().cards.size(), 3, window);
        dialog->show();
    }
    if (scene == "fields") {
        window->findChild<QListWidget *>(QStringLiteral("ListboxObjects"))->setCurrentRow(0);
        window->updateMenuItems();
        QMenu *insert = window->findChild<QMenu *>(QStringLiteral("InsertMenu"));
        window->menuBar()->setActiveAction(insert->menuAction());
        QTimer::singleShot(500, window, [window, insert] {
            QAction *field = window->actions().insertLogField;
            insert->setActiveAction(field);
            QTimer::singleShot(400, field->menu(), [field] {
                QMenu *fields = field->menu();
                fields->setActiveAction(fields->actions().value(2));
            });
        });
    }
    return app.exec();
}
