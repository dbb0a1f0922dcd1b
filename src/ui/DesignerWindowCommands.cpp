// The window's menu commands: design file, pictures, report.

#include "ui/DesignerWindow.h"

#include "ui/BusyWork.h"
#include "ui/CanvasControl.h"
#include "ui/CommandDialogs.h"

#include "core/DesignFile.h"
#include "render/ClipboardImage.h"
#include "render/PictureLoader.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>

namespace {

const QString kSaveTitle = QStringLiteral("Save");
const QString kSaveAsTitle = QStringLiteral("Save As");
const QString kSavePrompt = QStringLiteral("Save As");
const QString kSuggestedDesignName = QStringLiteral("Untitled");

} // namespace

bool DesignerWindow::ReadDataFile(const QString &path)
{
    const DesignReadOutcome outcome = ::ReadDataFile(path, m_design);
    if (!outcome.qslText.isEmpty())
        m_textFieldQSL->setText(outcome.qslText);
    if (outcome.result)
        setWindowTitle(QFileInfo(path).fileName());
    m_canvas1->update();
    Event_EnableMenuItems();
    if (!outcome.result) {
        CommandDialogs::instance().showError(this, QStringLiteral("Open"), outcome.result.message());
        return false;
    }
    if (!outcome.warning.isEmpty())
        CommandDialogs::instance().showError(this, QStringLiteral("Open"), outcome.warning);
    return true;
}

bool DesignerWindow::SaveDataFile(const QString &path)
{
    const Result result = ::SaveDataFile(path, m_design, qslText());
    if (!result) {
        CommandDialogs::instance().showError(this, kSaveTitle, result.message());
        return false;
    }
    return true;
}

bool DesignerWindow::FileSave_Action()
{
    if (!m_design.ourFile.isEmpty()) {
        SaveDataFile(m_design.ourFile);
        return true;
    }
    const std::optional<QString> path = CommandDialogs::instance().saveFile(
        this, kSaveTitle, kSavePrompt, kSuggestedDesignName, QString());
    if (!path)
        return true;
    // The chosen file becomes the design's file, so that the next Save writes
    // there without asking; a save that fails leaves the design without one.
    m_design.ourFile = *path;
    if (!SaveDataFile(*path))
        m_design.ourFile.clear();
    return true;
}

bool DesignerWindow::FileSaveAs_Action()
{
    const std::optional<QString> path = CommandDialogs::instance().saveFile(
        this, kSaveAsTitle, kSavePrompt, kSuggestedDesignName, QString());
    if (!path)
        return true;
    if (SaveDataFile(*path))
        m_design.ourFile = *path;
    return true;
}

bool DesignerWindow::FileClose_Action()
{
    // Closing never asks: the design is dropped with the window.
    close();
    return true;
}

bool DesignerWindow::EditAddTextObject_Action()
{
    AddTextObject();
    return true;
}

bool DesignerWindow::EditClear_Action()
{
    if (m_design.currentObjectNum == -1)
        return true;
    m_design.deleteCurrentObject();
    UpdateObjectListbox();
    return true;
}

bool DesignerWindow::EditSetBackgroundImage_Action()
{
    const std::optional<QString> path = CommandDialogs::instance().openFile(this);
    if (!path)
        return true;
    // A large photo takes a while to decode; the windows keep painting.
    LoadedPicture picture;
    const QString file = *path;
    QPointer<DesignerWindow> self(this);
    runBusyWork(this, QStringLiteral("Reading “%1”…").arg(QFileInfo(file).fileName()),
                [&picture, file] {
                    picture = loadPicture(file);
                    return picture.result;
                });
    if (!self)
        return true;
    if (!picture.result || picture.image.isNull()) {
        const QString message = picture.result
            ? QStringLiteral("Could not read “%1” as a picture.").arg(QFileInfo(*path).fileName())
            : picture.result.message();
        CommandDialogs::instance().showError(this, QStringLiteral("Set Background Image"), message);
        return true;
    }
    m_design.setBackground(picture.image, picture.jpegData);
    m_canvas1->update();
    return true;
}

bool DesignerWindow::EditCopyImage_Action()
{
    if (!m_design.hasFinalImage())
        return true;
    const QImage card = finalImageOf(m_design);
    if (card.isNull()) {
        CommandDialogs::instance().showError(
            this, QStringLiteral("Copy Image"),
            QStringLiteral("Could not copy the card: the card picture could not be made; "
                           "there may not be enough memory for a card this large."));
        return true;
    }
    copyImageToClipboard(card);
    return true;
}

bool DesignerWindow::exportCommand(ExportFormat format)
{
    if (!m_design.hasFinalImage())
        return true;
    const ExportFileType &type = exportFileType(format);
    const std::optional<QString> path = CommandDialogs::instance().saveFile(
        this, type.dialogTitle, type.dialogPrompt, type.suggestedName, type.nameFilter());
    if (!path)
        return true;
    // The card as the last paint left it, after the dialog has closed. The
    // file is encoded on a worker thread: a large card takes seconds as PNG
    // or GIF, and the windows keep painting meanwhile.
    QImage card = finalImageOf(m_design);
    setPrintResolution(card, m_design.physicalSize());
    const QString file = *path;
    QPointer<DesignerWindow> self(this);
    const Result result = runBusyWork(this, QStringLiteral("Saving “%1”…").arg(QFileInfo(file).fileName()),
                                      [format, card, file] { return exportPicture(format, card, file); });
    if (!self)
        return true;
    if (!result)
        CommandDialogs::instance().showError(this, type.dialogTitle, result.message());
    return true;
}

bool DesignerWindow::ExportSaveJPEG_Action()
{
    return exportCommand(ExportFormat::Jpeg);
}

bool DesignerWindow::ExportSavePNG_Action()
{
    return exportCommand(ExportFormat::Png);
}

bool DesignerWindow::ExportSaveGIF_Action()
{
    return exportCommand(ExportFormat::Gif);
}

void DesignerWindow::addPaperCommands()
{
    const auto bind = [this](const char *name, void (PaperCommands::*command)()) {
        if (QAction *action = menuItem(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, [this, command] { (m_paper.*command)(); });
    };
    bind("EditCardSize", &PaperCommands::cardSize);
    bind("FilePageSetup", &PaperCommands::pageSetup);
    bind("FilePrintPreview", &PaperCommands::printPreview);
    bind("FilePrint", &PaperCommands::print);
    bind("ExportSavePDF", &PaperCommands::savePdf);
}

bool DesignerWindow::ImportReport_Action()
{
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    if (!clipboard || !clipboard->hasText())
        return true;
    m_design.importReport(clipboard->text());
    m_canvas1->repaint();
    return true;
}
