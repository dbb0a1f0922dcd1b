// The window's own menu commands: the design file, the card as a picture,
// the background and the report.

#include "ui/DesignerWindow.h"

#include "core/OutputGuard.h"
#include "ui/ApplicationCommands.h"
#include "ui/BusyWork.h"
#include "ui/CommandDialogs.h"
#include "ui/ObjectSelection.h"
#include "ui/RecentFiles.h"
#include "ui/editors/PictureEditor.h"

#include "render/CardRenderer.h"
#include "render/ClipboardImage.h"
#include "render/PictureLoader.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPointer>

namespace {

// Used for the Save dialog and its error messages.
const QString kSaveTitle = QStringLiteral("Save");
const QString kSaveAsTitle = QStringLiteral("Save As");
// The accept-button label in both the Save and the Save As dialogs.
const QString kSavePrompt = QStringLiteral("Save As");
const QString kSuggestedDesignName = QStringLiteral("Untitled");

} // namespace

bool DesignerWindow::openDesign(const QString &path)
{
    // The menu items are updated whether or not the load worked, since a partial read still
    // changes the design.
    const DesignReadOutcome outcome = m_document->load(path);
    updateMenuItems();
    if (!outcome.result) {
        // Say what the user will see: the part that could be read, in an
        // untitled window, or no window at all.
        const CardDesign &design = m_document->design();
        // Counted as partly read when a background or at least one text object came in before the
        // read stopped.
        const bool partRead = design.hasBackground() || !design.textObjects.isEmpty();
        // A path that is not a regular file gets only the loader's message. Otherwise the message
        // says what is shown, for example "(3 text objects and the background picture)".
        const QString shown = !QFileInfo(path).isFile() ? QString()
            : partRead ? tr("What could be read before that point (%1 text objects%2) is shown in an untitled window.")
                             .arg(design.textObjects.size())
                             .arg(design.hasBackground() ? tr(" and the background picture") : QString())
                       : tr("Nothing in it could be read as a design, so no window was opened.");
        CommandDialogs::instance().showError(this, QStringLiteral("Open"),
                                             shown.isEmpty() ? outcome.result.message()
                                                             : outcome.result.message() + QLatin1Char(' ') + shown);
        return false;
    }
    // Only a file that loaded is added to the recent files; a warning from a successful load is
    // shown afterwards.
    RecentFiles::add(path);
    if (!outcome.warning.isEmpty())
        CommandDialogs::instance().showError(this, QStringLiteral("Open"), outcome.warning);
    return true;
}

bool DesignerWindow::saveDesign(const QString &path)
{
    const Result result = m_document->save(path);
    if (!result) {
        CommandDialogs::instance().showError(this, kSaveTitle, result.message());
        return false;
    }
    // Only a written file joins the recent files.
    RecentFiles::add(path);
    return true;
}

bool DesignerWindow::save()
{
    // A document that already has a file is saved there without a dialog.
    if (!m_document->fileName().isEmpty())
        return saveDesign(m_document->fileName());
    const std::optional<QString> path = CommandDialogs::instance().saveFile(
        this, kSaveTitle, kSavePrompt, kSuggestedDesignName, CommandDialogs::designFilter());
    // The chosen file becomes the document's file only when the save works.
    return path && saveDesign(*path);
}

void DesignerWindow::fileSave()
{
    save();
}

void DesignerWindow::fileSaveAs()
{
    // Always asks for a file, even when the document has one; the result of saving is not used.
    const std::optional<QString> path = CommandDialogs::instance().saveFile(
        this, kSaveAsTitle, kSavePrompt, kSuggestedDesignName, CommandDialogs::designFilter());
    if (path)
        saveDesign(*path);
}

void DesignerWindow::fileClose()
{
    // Asks first when there are unsaved changes (see closeEvent).
    close();
}

void DesignerWindow::editAddTextObject()
{
    m_document->addTextObject();
}

void DesignerWindow::insertBox()
{
    // A half-transparent white box near the top left corner, for texts to stand on.
    BoxObject box;
    box.name = tr("Box");
    // Sizes follow the background picture, or 1000 × 600 without one. At 1000 × 600 the box sits
    // at (100, 60), is 333 × 120, and has a corner radius of 10.
    const QSize card = design().hasBackground() ? design().backgroundImage.size() : QSize(1000, 600);
    box.rect = CardRect{card.width() / 10, card.height() / 10, card.width() / 3, card.height() / 5};
    box.cornerRadius = card.height() / 60;
    m_document->addObject(box);
}

void DesignerWindow::insertLine()
{
    LineObject line;
    line.name = tr("Line");
    const QSize card = design().hasBackground() ? design().backgroundImage.size() : QSize(1000, 600);
    line.start = CardPoint{card.width() / 10, card.height() / 2};
    // At 1000 × 600 the line runs from (100, 300) to (900, 300).
    line.end = CardPoint{card.width() * 9 / 10, card.height() / 2};
    // Integer division gives 0 for a card under 200 pixels high, so the width is kept at 1 or
    // more.
    line.width = std::max(card.height() / 200, 1);
    m_document->addObject(line);
}

void DesignerWindow::arrange(StackMove move)
{
    m_document->restackObject(m_selection->current(), move);
}

void DesignerWindow::rotate(qint64 degrees)
{
    const ObjectRef current = m_selection->current();
    const QVariant angle = m_document->objectProperty(current, ObjectProperty::Rotation);
    // An invalid value means no current object or one without a rotation, so nothing is turned.
    if (!angle.isValid())
        return;
    // The remainders first: a file may hold any angle.
    const qint64 turned = ((angle.toLongLong() % 360) + (degrees % 360) + 720) % 360;
    // Separate makes each turn an undo step of its own.
    m_document->setObjectProperty(current, ObjectProperty::Rotation, turned, EditMerge::Separate);
}

void DesignerWindow::editClear()
{
    m_document->deleteObject(m_selection->current());
}

bool DesignerWindow::setBackgroundFromFile(const QString &path, const QString &title)
{
    // A large photo takes a while to decode; the windows keep painting.
    LoadedPicture picture;
    // The window may be closed while the busy work lets events run, so it is checked through self
    // before anything else is touched.
    QPointer<DesignerWindow> self(this);
    // The lambda writes into picture by reference, and its result is the one reported.
    runBusyWork(this, QStringLiteral("Reading “%1”…").arg(QFileInfo(path).fileName()), [&picture, path] {
        picture = loadPicture(path);
        return picture.result;
    });
    if (!self)
        return false;
    // A read that reports success but yields no image gets a message of its own; a failed read
    // shows the loader's message.
    if (!picture.result || picture.image.isNull()) {
        const QString message = picture.result
            ? QStringLiteral("Could not read “%1” as a picture.").arg(QFileInfo(path).fileName())
            : picture.result.message();
        CommandDialogs::instance().showError(this, title, message);
        return false;
    }
    m_document->setBackground(picture.image, picture.jpegData);
    return true;
}

void DesignerWindow::editSetBackgroundImage()
{
    // No filter is passed, so the open dialog lists every file.
    if (const std::optional<QString> path = CommandDialogs::instance().openFile(this))
        setBackgroundFromFile(*path, QStringLiteral("Set Background Image"));
}

void DesignerWindow::openDroppedFiles(const QStringList &paths, bool asObjects)
{
    for (const QString &path : paths) {
        // Design files have no signature; whatever a picture reader
        // recognises by its content is taken as a picture: the background,
        // or with Ctrl held an object on the card.
        QImageReader probe(path);
        probe.setDecideFormatFromContent(true);
        // Anything no image reader recognises goes to the application to open as a design in its
        // own window.
        if (!probe.canRead())
            m_application.openDocument(path);
        else if (asObjects)
            PictureEditor::insertPicture(*m_document, path, this);
        else
            setBackgroundFromFile(path, QStringLiteral("Set Background Image"));
    }
}

void DesignerWindow::editCopyImage()
{
    // Does nothing when the design has no card to render.
    if (!m_document->design().hasCard())
        return;
    const QImage card = finalImageOf(m_document->design(), m_document->qslText());
    // A null image means rendering failed, which the message puts down to a lack of memory for a
    // card this large.
    if (card.isNull()) {
        CommandDialogs::instance().showError(
            this, QStringLiteral("Copy Image"),
            QStringLiteral("Could not copy the card: the card picture could not be made; "
                           "there may not be enough memory for a card this large."));
        return;
    }
    copyImageToClipboard(card);
}

void DesignerWindow::exportCard(ExportFormat format)
{
    if (!m_document->design().hasCard())
        return;
    const ExportFileType &type = exportFileType(format);
    const std::optional<QString> path = CommandDialogs::instance().saveFile(this, type.dialogTitle, type.dialogPrompt,
                                                                            type.suggestedName, type.nameFilter());
    if (!path)
        return;
    // Exporting onto the design's own file or the log's file is refused before anything is
    // written.
    const QList<InputFile> inputs = {{tr("the design"), m_document->design().ourFile, false},
                                     {tr("the log"), m_log->logPath(), true}};
    if (const Result safe = refuseOutputOntoInput(*path, inputs); !safe) {
        CommandDialogs::instance().showError(this, type.dialogTitle, safe.message());
        return;
    }
    // The card as the document stands after the dialog has closed. The file
    // is encoded on a worker thread: a large card takes seconds as PNG or
    // GIF, and the windows keep painting meanwhile.
    QImage card = finalImageOf(m_document->design(), m_document->qslText());
    // The picture is stamped with a resolution from the card's physical size before it is encoded.
    setPrintResolution(card, m_document->design().physicalSize());
    const QString file = *path;
    QPointer<DesignerWindow> self(this);
    // card and file are captured by value, so the worker does not rely on locals of this call; the
    // result is read only after self is checked.
    const Result result = runBusyWork(this, QStringLiteral("Saving “%1”…").arg(QFileInfo(file).fileName()),
                                      [format, card, file] { return exportPicture(format, card, file); });
    if (!self)
        return;
    if (!result)
        CommandDialogs::instance().showError(this, type.dialogTitle, result.message());
}

void DesignerWindow::exportSaveJpeg()
{
    exportCard(ExportFormat::Jpeg);
}

void DesignerWindow::exportSavePng()
{
    exportCard(ExportFormat::Png);
}

void DesignerWindow::exportSaveGif()
{
    exportCard(ExportFormat::Gif);
}

void DesignerWindow::importReport()
{
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    // Does nothing unless the clipboard holds text.
    if (!clipboard || !clipboard->hasText())
        return;
    m_document->importReport(clipboard->text());
}
