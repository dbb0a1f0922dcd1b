// The window's menu items: which command each reaches, and when each is
// enabled.

#include "ui/DesignerWindow.h"

#include "ui/ObjectSelection.h"
#include "ui/PropertyPanel.h"
#include "ui/QsoTableEditor.h"
#include "ui/editors/PictureEditor.h"
#include "ui/editors/QrCodeEditor.h"
#include "ui/editors/TextLookEditor.h"
#include "ui/log/FieldStyleMenus.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QUndoStack>

// connectItem ties an action's triggered signal to one of this window's commands that take no
// arguments; because the window is the connection's context, the link ends when the window is
// destroyed.
void DesignerWindow::connectMenuActions()
{
    const auto connectItem = [this](QAction *action, void (DesignerWindow::*command)()) {
        connect(action, &QAction::triggered, this, command);
    };
    connectItem(m_actions.fileSave, &DesignerWindow::fileSave);
    connectItem(m_actions.fileSaveAs, &DesignerWindow::fileSaveAs);
    connectItem(m_actions.fileClose, &DesignerWindow::fileClose);
    connectItem(m_actions.editAddTextObject, &DesignerWindow::editAddTextObject);
    connectItem(m_actions.editClear, &DesignerWindow::editClear);
    connectItem(m_actions.editSetBackgroundImage, &DesignerWindow::editSetBackgroundImage);
    connectItem(m_actions.editCopyImage, &DesignerWindow::editCopyImage);
    connectItem(m_actions.exportSaveJpeg, &DesignerWindow::exportSaveJpeg);
    connectItem(m_actions.exportSavePng, &DesignerWindow::exportSavePng);
    connectItem(m_actions.exportSaveGif, &DesignerWindow::exportSaveGif);
    connectItem(m_actions.importReport, &DesignerWindow::importReport);
    connectItem(m_actions.insertBox, &DesignerWindow::insertBox);
    connectItem(m_actions.insertLine, &DesignerWindow::insertLine);
    // Text Look opens the TextLookEditor held in m_textLook directly, without a DesignerWindow
    // command in between.
    connect(m_actions.editTextLook, &QAction::triggered, m_textLook, &TextLookEditor::open);
    // One arrange() method serves all four stacking items. Each lambda captures its StackMove by
    // value, so the value is still there when the item fires, long after this helper has returned.
    const auto connectArrange = [this](QAction *action, StackMove move) {
        connect(action, &QAction::triggered, this, [this, move] { arrange(move); });
    };
    connectArrange(m_actions.arrangeBringToFront, StackMove::ToFront);
    connectArrange(m_actions.arrangeBringForward, StackMove::Forward);
    connectArrange(m_actions.arrangeSendBackward, StackMove::Backward);
    connectArrange(m_actions.arrangeSendToBack, StackMove::ToBack);
    // Turning left is a rotation of -90 and turning right is +90; rotate() receives the signed
    // angle.
    connect(m_actions.arrangeRotateLeft, &QAction::triggered, this, [this] { rotate(-90); });
    connect(m_actions.arrangeRotateRight, &QAction::triggered, this, [this] { rotate(90); });

    // Cards on paper.
    const auto connectPaper = [this](QAction *action, void (PaperCommands::*command)()) {
        // The member pointer is applied to *m_paper only when the item fires, not at connect time,
        // so m_paper must point at a live PaperCommands by the time any of these items is used.
        connect(action, &QAction::triggered, this, [this, command] { ((*m_paper).*command)(); });
    };
    connectPaper(m_actions.editCardSize, &PaperCommands::cardSize);
    connectPaper(m_actions.editBlankStock, &PaperCommands::blankStock);
    connectPaper(m_actions.filePageSetup, &PaperCommands::pageSetup);
    connectPaper(m_actions.filePrintPreview, &PaperCommands::printPreview);
    connectPaper(m_actions.filePrint, &PaperCommands::print);
    connectPaper(m_actions.filePrintCalibrationSheet, &PaperCommands::printCalibrationSheet);
    connectPaper(m_actions.exportSavePdf, &PaperCommands::savePdf);

    // The log wires its own Log menu items. The FieldStyleMenus object is created with the window
    // as its last argument, and no pointer to it is kept here.
    m_log->connectMenus(m_actions);
    new FieldStyleMenus(m_document, m_actions, this);
    // Both table items insert through the same QsoTableEditor call and differ only in the preset
    // they pass: standard() or satellite().
    connect(m_actions.insertQsoTable, &QAction::triggered, this,
            [this] { QsoTableEditor::insertTable(*m_document, QsoTableObject::standard()); });
    connect(m_actions.insertSatelliteTable, &QAction::triggered, this,
            [this] { QsoTableEditor::insertTable(*m_document, QsoTableObject::satellite()); });
    connect(m_actions.insertPicture, &QAction::triggered, this,
            [this] { PictureEditor::choosePicture(*m_document, this); });
    connect(m_actions.insertQrCode, &QAction::triggered, this, [this] { QrCodeEditor::insertCode(*m_document); });

    // Undo and Redo act on the document and name the step they take back
    // or make again ("Undo Move"). Ctrl+Z in a focused text field stays with
    // the field, which handles it first.
    followUndoStack(m_actions.editUndo, QStringLiteral("&Undo"), true);
    // The flag picks the redo side of the stack for text, enabled state and command.
    followUndoStack(m_actions.editRedo, QStringLiteral("&Redo"), false);

    // The menus' enabled states are kept current: Qt asks for no enabling
    // before a shortcut fires.
    for (QMenu *menu : menuBar()->findChildren<QMenu *>())
        connect(menu, &QMenu::aboutToShow, this, &DesignerWindow::updateMenuItems);
    // A change to the clipboard re-runs updateMenuItems, so Import Report follows whether the
    // clipboard holds text even while no menu is open.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &DesignerWindow::updateMenuItems);
}

// Keeps one menu item in step with the document's undo stack. With undoText "Move" the item reads
// "&Undo Move"; with an empty step text it reads just "&Undo". It is enabled only while canUndo
// (or canRedo) holds.
void DesignerWindow::followUndoStack(QAction *action, const QString &prefix, bool undo)
{
    QUndoStack *stack = m_document->undoStack();
    const auto update = [action, stack, prefix, undo] {
        const QString step = undo ? stack->undoText() : stack->redoText();
        action->setText(step.isEmpty() ? prefix : prefix + QLatin1Char(' ') + step);
        action->setEnabled(undo ? stack->canUndo() : stack->canRedo());
    };
    // The action is the context of both connections, so the update lambda stops running once the
    // action is destroyed.
    connect(stack, &QUndoStack::indexChanged, action, update);
    connect(stack, &QUndoStack::cleanChanged, action, update);
    // Triggering goes through the document's undo and redo, not through the stack directly.
    connect(action, &QAction::triggered, this, [this, undo] {
        if (undo)
            m_document->undo();
        else
            m_document->redo();
    });
    // One call now, so the item's text and enabled state are correct before the stack first emits
    // anything.
    update();
}

void DesignerWindow::updateMenuItems()
{
    // Delete is enabled whenever some object is current, of any kind.
    m_actions.editClear->setEnabled(!m_selection->current().isNull());
    // Text Look applies only when the current object is a text object, which currentObjectNum
    // reports as 0 or above; the panel's Look button follows the same test.
    const bool textCurrent = m_selection->currentObjectNum() >= 0;
    m_actions.editTextLook->setEnabled(textCurrent);
    m_panel->lookButton()->setEnabled(textCurrent);
    // An object can move up or down when it is not already at that end.
    const QList<ObjectRef> order = design().drawingOrder();
    // Example with three objects in the drawing order: at index 2 (the top), canRise is false
    // because 3 < 3 fails, while canSink is true. At index 0 only rising is possible. A current
    // object that is missing from the order gives -1, which disables all four items.
    const qsizetype place = order.indexOf(m_selection->current());
    const bool canRise = place >= 0 && place + 1 < order.size();
    const bool canSink = place > 0;
    m_actions.arrangeBringToFront->setEnabled(canRise);
    m_actions.arrangeBringForward->setEnabled(canRise);
    m_actions.arrangeSendBackward->setEnabled(canSink);
    m_actions.arrangeSendToBack->setEnabled(canSink);
    // Rotation is offered only when the current object has a valid Rotation property value.
    const bool turns = m_document->objectProperty(m_selection->current(), ObjectProperty::Rotation).isValid();
    m_actions.arrangeRotateLeft->setEnabled(turns);
    m_actions.arrangeRotateRight->setEnabled(turns);
    // The full-size card is composed from the document when asked for, so
    // a card with a background can always be exported, printed or copied.
    const bool hasCard = m_document->design().hasCard();
    // These card items are enabled and disabled together, following hasCard alone.
    for (QAction *cardItem : {m_actions.editCopyImage, m_actions.exportSaveJpeg, m_actions.exportSavePng,
                              m_actions.filePrint, m_actions.filePrintPreview, m_actions.exportSavePdf})
        cardItem->setEnabled(hasCard);
    // mimeData() can be null, so it is checked before hasText is called.
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    m_actions.importReport->setEnabled(clipboard && clipboard->hasText());
    // The Log menu and Insert ▸ Log Field follow the log.
    m_log->updateMenuItems();
}
