#include "ui/DesignerWindow.h"

#include "core/NumberText.h"
#include "ui/AnchoredControls.h"
#include "ui/CardCanvas.h"
#include "ui/CommandDialogs.h"
#include "ui/MainMenuBar.h"
#include "ui/ObjectSelection.h"
#include "ui/PropertyPanel.h"
#include "ui/Translations.h"
#include "ui/UndoKeysToDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using Edge = AnchoredControls::Edge;

const QString kUntitled = QStringLiteral("Untitled");

} // namespace

DesignerWindow::DesignerWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("DesignerWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Close, minimise and zoom; no full-screen button where the system has one.
    setWindowFlag(Qt::WindowFullscreenButtonHint, false);

    m_document = new CardDocument(this);
    m_selection = new ObjectSelection(this);
    m_paper = std::make_unique<PaperCommands>(this, *m_document);

    MainMenuBar::build(menuBar());
    menuBar()->setVisible(true);

    m_content = new AnchoredControls(kContentSize, this);
    m_content->setObjectName(QStringLiteral("ContentArea"));
    m_content->setMinimumSize(kMinimumContentSize);
    m_content->setMaximumSize(kMaximumContentSize);
    setCentralWidget(m_content);

    makeControls();
    setTabOrder();
    makeLogCommands();
    AddMenuHandlers();
    connectDocument();
    updateTitle();

    // The menus' enabled states are kept current: Qt asks for no enabling
    // before a shortcut fires.
    for (QMenu *menu : menuBar()->findChildren<QMenu *>())
        connect(menu, &QMenu::aboutToShow, this, &DesignerWindow::Event_EnableMenuItems);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &DesignerWindow::Event_EnableMenuItems);

    UndoKeysToDocument::install();
    installTranslations();

    // The window's size is that of its content area plus the menu bar.
    resize(kContentSize.width(), kContentSize.height() + menuBar()->sizeHint().height());
    m_content->applyAnchors(kContentSize);
    Event_EnableMenuItems();
}

DesignerWindow::~DesignerWindow()
{
    // The views go first, while the document is whole, and report nothing
    // to the window as they go.
    for (QWidget *widget : m_content->findChildren<QWidget *>())
        QObject::disconnect(widget, nullptr, this, nullptr);
    m_document->undoStack()->disconnect();
    m_document->disconnect();
    m_canvas1->previewSource = nullptr;
    delete m_log;
    delete m_content;
    delete m_panel;
}

void DesignerWindow::makeLogCommands()
{
    LogCommands::Host host;
    host.qslText = [this] { return m_document->qslText(); };
    // The next free number after cards were made: one undoable step.
    host.setNextQslNumber = [this](qint64 next) { m_document->setQslText(numberText(next), EditMerge::Separate); };
    host.repaint = [this] { m_canvas1->update(); };
    host.textField = [this] { return m_content->findChild<QLineEdit *>(QStringLiteral("TextFieldText")); };
    host.hasCurrentObject = [this] { return currentObjectNum() >= 0; };
    host.endEditStep = [this] { m_document->endEditStep(); };
    m_log = new LogCommands(this, m_document->design(), host);
    m_canvas1->previewSource = [this] { return m_log->cardPreview(); };
}

void DesignerWindow::makeControls()
{
    // Made in this order; where two overlap the later one lies on top.
    m_listboxObjects = new QListWidget;
    m_listboxObjects->setObjectName(QStringLiteral("ListboxObjects"));
    m_listboxObjects->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listboxObjects->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listboxObjects->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_listboxObjects->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_listboxObjects->setSortingEnabled(false);
    m_listboxObjects->setFrameShape(QFrame::StyledPanel);
    m_content->place(m_listboxObjects, {20, 322, 280, 296}, Edge::Left | Edge::Top | Edge::Bottom);
    // The selected row decides; a Ctrl+click that deselects the row selects
    // no object, though Qt keeps the current row.
    connect(m_listboxObjects, &QListWidget::itemSelectionChanged, this, &DesignerWindow::ListboxObjects_Change);

    m_canvas1 = new CardCanvas(m_document, m_selection);
    m_content->place(m_canvas1, {312, 0, 656, 666}, Edge::Left | Edge::Top | Edge::Right | Edge::Bottom);
    connect(m_canvas1, &CardCanvas::filesDropped, this, &DesignerWindow::openDroppedFiles);
    connect(m_canvas1, &CardCanvas::objectPressed, this, &DesignerWindow::selectObject);

    m_panel = new PropertyPanel(m_document, m_selection, m_content);
    connect(m_panel->addButton(), &QPushButton::clicked, this, &DesignerWindow::AddTextObject);

    connect(m_canvas1, &CardCanvas::statusChanged, m_panel->statusLabel(), &QLabel::setText);
}

void DesignerWindow::setTabOrder()
{
    QList<QWidget *> order = m_panel->tabOrder();
    order.prepend(m_listboxObjects);
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void DesignerWindow::connectDocument()
{
    connect(m_document, &CardDocument::objectAdded, this, &DesignerWindow::onObjectAdded);
    connect(m_document, &CardDocument::objectRemoved, this, &DesignerWindow::onObjectRemoved);
    connect(m_document, &CardDocument::objectChanged, this, &DesignerWindow::onObjectChanged);
    connect(m_document, &CardDocument::designReset, this, [this] {
        m_selection->setCurrentObjectNum(-1);
        UpdateObjectListbox();
    });
    connect(m_document, &CardDocument::backgroundChanged, this, &DesignerWindow::Event_EnableMenuItems);
    connect(m_document, &CardDocument::fileNameChanged, this, &DesignerWindow::updateTitle);
    connect(m_document, &CardDocument::modifiedChanged, this, &DesignerWindow::setWindowModified);
    connect(m_selection, &ObjectSelection::currentChanged, this, [this] {
        // Typing into another object is a step of its own.
        m_document->endEditStep();
        Event_EnableMenuItems();
    });
}

qint64 DesignerWindow::currentObjectNum() const
{
    return m_selection->currentObjectNum();
}

void DesignerWindow::updateTitle()
{
    const QString file = m_document->fileName();
    setWindowTitle((file.isEmpty() ? kUntitled : QFileInfo(file).fileName()) + QStringLiteral("[*]"));
}

void DesignerWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_EnableMenuItems();
}

void DesignerWindow::closeEvent(QCloseEvent *event)
{
    if (!m_document->isModified()) {
        event->accept();
        return;
    }
    const QString file = m_document->fileName();
    const QString name = file.isEmpty() ? kUntitled : QFileInfo(file).fileName();
    switch (CommandDialogs::instance().askToSave(this, name)) {
    case CommandDialogs::SaveChoice::Save:
        if (saveDocument())
            event->accept();
        else
            event->ignore();
        break;
    case CommandDialogs::SaveChoice::Discard: event->accept(); break;
    case CommandDialogs::SaveChoice::Cancel: event->ignore(); break;
    }
}

// ---- Object list and selection ----

void DesignerWindow::UpdateObjectListbox()
{
    {
        // Emptying and filling the list is no selection by the user.
        const QSignalBlocker blocker(m_listboxObjects);
        m_listboxObjects->clear();
        for (const TextObjectClass &object : m_document->textObjects())
            m_listboxObjects->addItem(object.name);
        m_listboxObjects->setCurrentRow(-1);
        m_listboxObjects->clearSelection();
    }
    // The list has just been emptied, so this always changes the selection
    // and runs the select operation.
    if (m_document->design().isValidIndex(currentObjectNum()))
        m_listboxObjects->setCurrentRow(static_cast<int>(currentObjectNum()));
    m_canvas1->update();
    Event_EnableMenuItems();
}

void DesignerWindow::ListboxObjects_Change()
{
    const QList<QListWidgetItem *> selected = m_listboxObjects->selectedItems();
    const qint64 n = selected.isEmpty() ? -1 : m_listboxObjects->row(selected.constFirst());
    m_selection->setCurrentObjectNum(n);
    m_panel->showObject(n);
    m_canvas1->update();
    Event_EnableMenuItems();
}

void DesignerWindow::selectObject(qint64 n)
{
    if (!m_document->design().isValidIndex(n))
        n = -1;
    QListWidgetItem *row = n >= 0 ? m_listboxObjects->item(static_cast<int>(n)) : nullptr;
    if (row && !row->isSelected()) {
        m_listboxObjects->setCurrentRow(static_cast<int>(n)); // runs ListboxObjects_Change
        return;
    }
    if (!row) {
        const QSignalBlocker blocker(m_listboxObjects);
        m_listboxObjects->clearSelection();
    }
    m_selection->setCurrentObjectNum(n);
    m_panel->showObject(n);
}

void DesignerWindow::onObjectAdded(qint64 index)
{
    // A new object, or one brought back by undo, becomes current.
    m_selection->setCurrentObjectNum(index);
    UpdateObjectListbox();
}

void DesignerWindow::onObjectRemoved(qint64 index)
{
    // The panel keeps the deleted object's values until another is selected.
    const qint64 current = currentObjectNum();
    if (current == index)
        m_selection->setCurrentObjectNum(-1);
    else if (current > index)
        m_selection->setCurrentObjectNum(current - 1);
    UpdateObjectListbox();
}

void DesignerWindow::onObjectChanged(qint64 index)
{
    // Only the object's own row changes; the list is not rebuilt.
    QListWidgetItem *row = m_listboxObjects->item(static_cast<int>(index));
    const QString name = m_document->textObjects().at(index).name;
    if (row && row->text() != name)
        row->setText(name);
}

void DesignerWindow::AddTextObject()
{
    m_document->addTextObject();
}

// ---- Menus ----

QAction *DesignerWindow::menuItem(const QString &name) const
{
    return MainMenuBar::item(menuBar(), name);
}

void DesignerWindow::AddMenuHandlers()
{
    const auto bind = [this](const char *name, bool (DesignerWindow::*handler)()) {
        if (QAction *action = menuItem(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, handler);
    };
    bind("EditAddTextObject", &DesignerWindow::EditAddTextObject_Action);
    bind("EditSetBackgroundImage", &DesignerWindow::EditSetBackgroundImage_Action);
    bind("FileSaveAs", &DesignerWindow::FileSaveAs_Action);
    bind("FileSave", &DesignerWindow::FileSave_Action);
    bind("FileClose", &DesignerWindow::FileClose_Action);
    bind("EditClear", &DesignerWindow::EditClear_Action);
    bind("EditCopyImage", &DesignerWindow::EditCopyImage_Action);
    bind("ExportSaveJPEG", &DesignerWindow::ExportSaveJPEG_Action);
    bind("ExportSavePNG", &DesignerWindow::ExportSavePNG_Action);
    bind("ExportSaveGIF", &DesignerWindow::ExportSaveGIF_Action);
    bind("ImportReport", &DesignerWindow::ImportReport_Action);
    addPaperCommands();
    m_log->connectMenus();

    // Undo and Redo act on the document and name the step they take back
    // or make again ("Undo Move"). Ctrl+Z in a focused text field stays with
    // the field, which handles it first.
    QUndoStack *stack = m_document->undoStack();
    const auto follow = [this, stack](const char *name, const QString &prefix, bool undo) {
        QAction *action = menuItem(QString::fromLatin1(name));
        if (!action)
            return;
        const auto update = [action, stack, prefix, undo] {
            const QString step = undo ? stack->undoText() : stack->redoText();
            action->setText(step.isEmpty() ? prefix : prefix + QLatin1Char(' ') + step);
            action->setEnabled(undo ? stack->canUndo() : stack->canRedo());
        };
        connect(stack, &QUndoStack::indexChanged, action, update);
        connect(stack, &QUndoStack::cleanChanged, action, update);
        connect(action, &QAction::triggered, this, [this, undo] {
            if (undo)
                m_document->undo();
            else
                m_document->redo();
        });
        update();
    };
    follow("EditUndo", QStringLiteral("&Undo"), true);
    follow("EditRedo", QStringLiteral("&Redo"), false);
}

void DesignerWindow::Event_EnableMenuItems()
{
    const auto setEnabled = [this](const char *name, bool enabled) {
        if (QAction *action = menuItem(QString::fromLatin1(name)))
            action->setEnabled(enabled);
    };
    setEnabled("EditClear", currentObjectNum() > -1);
    // The full-size card is composed from the document when asked for, so
    // a card with a background can always be exported.
    const bool hasCard = m_document->design().hasBackground();
    setEnabled("EditCopyImage", hasCard);
    setEnabled("ExportSaveJPEG", hasCard);
    setEnabled("ExportSavePNG", hasCard);
    for (const QString &name : PaperCommands::cardItemNames())
        setEnabled(qPrintable(name), hasCard);
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    setEnabled("ImportReport", clipboard && clipboard->hasText());
    m_log->enableMenuItems();
}
