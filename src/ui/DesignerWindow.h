#pragma once

#include "core/CardDocument.h"
#include "render/PictureExport.h"
#include "ui/MenuActions.h"
#include "ui/PaperCommands.h"
#include "ui/log/LogCommands.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class AnchoredControls;
class ApplicationCommands;
class CardCanvas;
class ObjectSelection;
class PropertyPanel;
class QAction;
class QListWidget;
class TextLookEditor;

// The document window: one CardDocument, shown on the canvas Canvas1 and
// edited through the property panel, the object list and the menus. The
// window owns the document and its views and keeps them in step: the views
// send every edit to the document as a command, and the document's signals
// bring every view up to date. Closing a window with unsaved changes asks
// whether to save them.
class DesignerWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The content area's size as the controls are laid out for, and its limits.
    static constexpr QSize kContentSize{968, 666};
    static constexpr QSize kMinimumContentSize{500, 500};
    static constexpr QSize kMaximumContentSize{32000, 32000};

    // application receives the menu commands that belong to the program (New,
    // Open..., About) and must outlive the window.
    explicit DesignerWindow(ApplicationCommands &application, QWidget *parent = nullptr);
    ~DesignerWindow() override;

    CardDocument &document() { return *m_document; }
    const CardDesign &design() const { return m_document->design(); }
    ObjectSelection &selection() { return *m_selection; }
    qint64 currentObjectNum() const;
    PropertyPanel &panel() { return *m_panel; }
    CardCanvas &canvas() { return *m_canvas1; }
    // The log beside the design (Log menu, Insert ▸ Log Field).
    LogCommands &logCommands() { return *m_log; }
    // The items of this window's menu bar.
    const MenuActions &actions() const { return m_actions; }

    // Reads a design file into this new, empty window: the design, the QSL
    // field and, on success, the title (the file's name). A file that cannot be
    // read, or that is read only in part, is reported in a message naming the
    // file and the reason; returns false when the read stopped part-way (the
    // objects complete by then stay; no title or file is set).
    bool openDesign(const QString &path);
    // Writes the design and the QSL number to path, which becomes the
    // window's file; a failure is reported in a message.
    bool saveDesign(const QString &path);

    // Fills the object list from the document and selects the current object.
    void updateObjectList();
    // Makes object ref current (a null ref: none) and shows it in the panel.
    void selectObject(ObjectRef ref);
    // Makes text object n current (-1: none).
    void selectObject(qint64 n) { selectObject(ObjectRef::text(n)); }

    // Sets every menu item's enabled state from the window's state.
    void updateMenuItems();

    // Files dropped on the canvas: a picture becomes the background, any
    // other file is opened as a design in a window of its own.
    void openDroppedFiles(const QStringList &paths, bool asObjects = false);

public slots:
    // The window's menu commands, each named after its item.
    void fileSave();
    void fileSaveAs();
    void fileClose();
    void editAddTextObject();
    void editClear();
    void editSetBackgroundImage();
    void editCopyImage();
    void exportSaveJpeg();
    void exportSavePng();
    void exportSaveGif();
    void importReport();
    void insertBox();
    void insertLine();
    // Moves the current object in the stacking order.
    void arrange(StackMove move);
    // Turns the current object by degrees clockwise (negative: the other
    // way), as one undo step; its angle stays within 0..359.
    void rotate(qint64 degrees);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // DesignerWindow.cpp: the controls, their layout and the document's signals.
    void makeControls();
    void setTabOrder();
    void connectDocument();
    // The log commands, reading the document; the canvas shows their card.
    void makeLogCommands();
    void updateTitle();

    // DesignerWindowObjectList.cpp: the object list follows the document.
    void objectListSelectionChanged();
    void onObjectAdded(ObjectRef ref);
    void onObjectRemoved(ObjectRef ref);
    void onObjectChanged(ObjectRef ref);
    void onObjectRestacked(ObjectRef from, ObjectRef to);

    // DesignerWindowMenus.cpp: the menu items reach their commands.
    void connectMenuActions();
    // Undo and Redo follow the undo stack: enabled state and step name.
    void followUndoStack(QAction *action, const QString &prefix, bool undo);

    // DesignerWindowCommands.cpp: the commands' own work.
    void exportCard(ExportFormat format);
    // Save, asking for a file when the document has none; returns whether
    // the design was written.
    bool save();
    // Reads the picture at path and makes it the background; returns whether
    // it could. Failures are reported under title.
    bool setBackgroundFromFile(const QString &path, const QString &title);

    ApplicationCommands &m_application;
    MenuActions m_actions;
    CardDocument *m_document = nullptr;
    ObjectSelection *m_selection = nullptr;
    PropertyPanel *m_panel = nullptr;
    std::unique_ptr<PaperCommands> m_paper;
    LogCommands *m_log = nullptr;

    AnchoredControls *m_content = nullptr;
    QListWidget *m_objectList = nullptr;
    CardCanvas *m_canvas1 = nullptr;
    TextLookEditor *m_textLook = nullptr;
};
