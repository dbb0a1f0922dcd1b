/*
 * Builds and tears down the document window. The constructor makes the document, the selection,
 * the paper commands, the menu bar and an anchored content area. It then runs makeControls,
 * setTabOrder, makeLogCommands, connectMenuActions and connectDocument in that order: later steps
 * use widgets made earlier, and makeLogCommands and setTabOrder need m_canvas1 and m_panel. The
 * document's signals keep the object list, title, modified mark and menu items current. A change
 * of selection ends the current typing step. closeEvent asks through CommandDialogs before a
 * modified document closes. The destructor cuts connections to the window before deleting the
 * views.
 */
#include "ui/DesignerWindow.h"

#include "core/NumberText.h"
#include "ui/AnchoredControls.h"
#include "ui/CardCanvas.h"
#include "ui/CommandDialogs.h"
#include "ui/MainMenuBar.h"
#include "ui/ObjectSelection.h"
#include "ui/PropertyPanel.h"
#include "ui/QsoTableEditor.h"
#include "ui/Translations.h"
#include "ui/UndoKeysToDocument.h"
#include "ui/editors/BoxEditor.h"
#include "ui/editors/LineEditor.h"
#include "ui/editors/PictureEditor.h"
#include "ui/editors/QrCodeEditor.h"
#include "ui/editors/TextLookEditor.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

namespace {

using Edge = AnchoredControls::Edge;

const QString kUntitled = QStringLiteral("Untitled");

} // namespace

DesignerWindow::DesignerWindow(ApplicationCommands &application, QWidget *parent)
    : QMainWindow(parent)
    , m_application(application)
{
    setObjectName(QStringLiteral("DesignerWindow"));
    // An accepted close deletes the window, so closeEvent alone decides whether it lives on.
    setAttribute(Qt::WA_DeleteOnClose);
    // Close, minimise and zoom; no full-screen button where the system has one.
    setWindowFlag(Qt::WindowFullscreenButtonHint, false);

    m_document = new CardDocument(this);
    m_selection = new ObjectSelection(this);
    m_paper = std::make_unique<PaperCommands>(this, *m_document);

    // Program-level items reach m_application; the returned items are kept for updateMenuItems and
    // actions().
    m_actions = MainMenuBar::build(menuBar(), m_application);
    menuBar()->setVisible(true);

    // Controls are placed in kContentSize coordinates; applyAnchors lays them out for the size
    // actually given.
    m_content = new AnchoredControls(kContentSize, this);
    m_content->setObjectName(QStringLiteral("ContentArea"));
    m_content->setMinimumSize(kMinimumContentSize);
    m_content->setMaximumSize(kMaximumContentSize);
    setCentralWidget(m_content);

    makeControls();
    setTabOrder();
    makeLogCommands();
    connectMenuActions();
    connectDocument();
    updateTitle();

    UndoKeysToDocument::install();
    installTranslations();

    // The window's size is that of its content area plus the menu bar.
    resize(kContentSize.width(), kContentSize.height() + menuBar()->sizeHint().height());
    m_content->applyAnchors(kContentSize);
    updateMenuItems();
}

DesignerWindow::~DesignerWindow()
{
    // The views go first, while the document is whole, and report nothing
    // to the window as they go.
    for (QWidget *widget : m_content->findChildren<QWidget *>())
        QObject::disconnect(widget, nullptr, this, nullptr);
    // disconnect() with no arguments cuts every connection from the undo stack and from the
    // document, so neither signals anyone while the views below are deleted.
    m_document->undoStack()->disconnect();
    m_document->disconnect();
    // The log commands go first, then the content area with its canvas, list and editors, then the
    // panel; the document and selection, children of the window, are deleted after these.
    delete m_log;
    delete m_content;
    delete m_panel;
}

void DesignerWindow::makeLogCommands()
{
    m_log = new LogCommands(this, m_document, m_selection);
    connect(m_log, &LogCommands::cardPreviewed, m_canvas1, &CardCanvas::showLogCard);
    connect(m_log, &LogCommands::logFieldChosen, m_panel, &PropertyPanel::insertIntoText);
    // The next free number after cards were made: one undoable step.
    connect(m_log, &LogCommands::cardsMade, m_document,
            [this](qint64 next) { m_document->setQslText(numberText(next), EditMerge::Separate); });
}

void DesignerWindow::makeControls()
{
    // Made in this order; where two overlap the later one lies on top.
    m_objectList = new QListWidget;
    m_objectList->setObjectName(QStringLiteral("ListboxObjects"));
    m_objectList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_objectList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_objectList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_objectList->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_objectList->setSortingEnabled(false);
    m_objectList->setFrameShape(QFrame::StyledPanel);
    // The list keeps its left and top edges and follows the window's bottom edge.
    m_content->place(m_objectList, {20, 322, 280, 296}, Edge::Left | Edge::Top | Edge::Bottom);
    // The selected row decides; a Ctrl+click that deselects the row selects
    // no object, though Qt keeps the current row.
    connect(m_objectList, &QListWidget::itemSelectionChanged, this, &DesignerWindow::objectListSelectionChanged);

    m_canvas1 = new CardCanvas(m_document, m_selection);
    // The canvas is anchored on all four edges, so it takes up any room the window gains.
    m_content->place(m_canvas1, {312, 0, 656, 666}, Edge::Left | Edge::Top | Edge::Right | Edge::Bottom);
    connect(m_canvas1, &CardCanvas::filesDropped, this, &DesignerWindow::openDroppedFiles);
    // qOverload picks the ObjectRef form of selectObject, which is overloaded.
    connect(m_canvas1, &CardCanvas::objectPressed, this, qOverload<ObjectRef>(&DesignerWindow::selectObject));

    m_panel = new PropertyPanel(m_document, m_selection, m_content);
    connect(m_panel->addButton(), &QPushButton::clicked, this, &DesignerWindow::editAddTextObject);
    // Over the text's own controls, each while an object of its kind is current.
    const QRect editorPlace{20, 70, 282, 194};
    // All five editors share one rectangle. Placed after the panel, they lie over its text
    // controls.
    m_content->place(new QsoTableEditor(m_document, m_selection), editorPlace, Edge::Left | Edge::Top);
    m_content->place(new BoxEditor(m_document, m_selection), editorPlace, Edge::Left | Edge::Top);
    m_content->place(new LineEditor(m_document, m_selection), editorPlace, Edge::Left | Edge::Top);
    m_content->place(new PictureEditor(m_document, m_selection), editorPlace, Edge::Left | Edge::Top);
    m_content->place(new QrCodeEditor(m_document, m_selection), editorPlace, Edge::Left | Edge::Top);
    // The text's look has no room in the panel: a tool window of its own.
    m_textLook = new TextLookEditor(m_document, m_selection, this);
    connect(m_panel->lookButton(), &QPushButton::clicked, m_textLook, &TextLookEditor::open);

    connect(m_canvas1, &CardCanvas::statusChanged, m_panel->statusLabel(), &QLabel::setText);
}

void DesignerWindow::setTabOrder()
{
    QList<QWidget *> order = m_panel->tabOrder();
    order.prepend(m_objectList);
    // Consecutive pairs are chained. For example, [list, a, b] gives list→a and a→b, so Tab runs
    // from the object list into the panel's controls.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void DesignerWindow::connectDocument()
{
    connect(m_document, &CardDocument::objectAdded, this, &DesignerWindow::onObjectAdded);
    connect(m_document, &CardDocument::objectRemoved, this, &DesignerWindow::onObjectRemoved);
    connect(m_document, &CardDocument::objectChanged, this, &DesignerWindow::onObjectChanged);
    connect(m_document, &CardDocument::objectRestacked, this, &DesignerWindow::onObjectRestacked);
    connect(m_document, &CardDocument::designReset, this, [this] {
        // The selection is cleared before the list is refilled, so the list never selects an
        // object the reset removed.
        m_selection->setCurrent({});
        updateObjectList();
    });
    connect(m_document, &CardDocument::backgroundChanged, this, &DesignerWindow::updateMenuItems);
    connect(m_document, &CardDocument::fileNameChanged, this, &DesignerWindow::updateTitle);
    // Drives the "[*]" placeholder that updateTitle puts in the title.
    connect(m_document, &CardDocument::modifiedChanged, this, &DesignerWindow::setWindowModified);
    connect(m_selection, &ObjectSelection::currentChanged, this, [this] {
        // Typing into another object is a step of its own.
        m_document->endEditStep();
        updateMenuItems();
    });
}

qint64 DesignerWindow::currentObjectNum() const
{
    return m_selection->currentObjectNum();
}

void DesignerWindow::updateTitle()
{
    const QString file = m_document->fileName();
    // Only the file's name is shown, not its folder; "[*]" is where Qt shows the modified mark.
    setWindowTitle((file.isEmpty() ? kUntitled : QFileInfo(file).fileName()) + QStringLiteral("[*]"));
}

void DesignerWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The menu items are evaluated again whenever this window becomes the active one.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        updateMenuItems();
}

void DesignerWindow::closeEvent(QCloseEvent *event)
{
    // A document with no unsaved changes closes without asking.
    if (!m_document->isModified()) {
        event->accept();
        return;
    }
    const QString file = m_document->fileName();
    const QString name = file.isEmpty() ? kUntitled : QFileInfo(file).fileName();
    switch (CommandDialogs::instance().askToSave(this, name)) {
    case CommandDialogs::SaveChoice::Save:
        // The close goes ahead only if save() wrote the file. Cancelling its file dialog or a
        // failed write keeps the window open.
        if (save())
            event->accept();
        else
            event->ignore();
        break;
    case CommandDialogs::SaveChoice::Discard: event->accept(); break;
    case CommandDialogs::SaveChoice::Cancel: event->ignore(); break;
    }
}
