#pragma once

#include "core/CardDocument.h"
#include "render/PictureExport.h"
#include "ui/PaperCommands.h"
#include "ui/log/LogCommands.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class AnchoredControls;
class CardCanvas;
class ObjectSelection;
class PropertyPanel;
class QAction;
class QListWidget;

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

    explicit DesignerWindow(QWidget *parent = nullptr);
    ~DesignerWindow() override;

    CardDocument &document() { return *m_document; }
    const CardDesign &design() const { return m_document->design(); }
    ObjectSelection &selection() { return *m_selection; }
    qint64 currentObjectNum() const;
    PropertyPanel &panel() { return *m_panel; }
    CardCanvas &canvas() { return *m_canvas1; }
    // The log beside the design (Log menu, Insert ▸ Log Field).
    LogCommands &logCommands() { return *m_log; }

    // Reads a design file into this new, empty window: the design, the QSL
    // field and, on success, the title (the file's name). A file that cannot be
    // read, or that is read only in part, is reported in a message naming the
    // file and the reason; returns false when the read stopped part-way (the
    // objects complete by then stay; no title or file is set).
    bool ReadDataFile(const QString &path);
    // Writes the design and the QSL number to path, which becomes the
    // window's file; a failure is reported in a message.
    bool SaveDataFile(const QString &path);

    // Object list and selection.
    void UpdateObjectListbox();
    void ListboxObjects_Change();
    // Makes object n current (-1: none) and shows it in the panel.
    void selectObject(qint64 n);

    void AddTextObject();

    // Menus.
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    // The menu item (or menu) of that name in this window's menu bar.
    QAction *menuItem(const QString &name) const;

    // Window commands; each returns true: the command was handled.
    bool EditAddTextObject_Action();
    bool EditClear_Action();
    bool EditSetBackgroundImage_Action();
    bool EditCopyImage_Action();
    bool ExportSaveJPEG_Action();
    bool ExportSavePNG_Action();
    bool ExportSaveGIF_Action();
    bool FileSaveAs_Action();
    bool FileSave_Action();
    bool FileClose_Action();
    bool ImportReport_Action();

    // Files dropped on the canvas: a picture becomes the background, any
    // other file is opened as a design in a window of its own.
    void openDroppedFiles(const QStringList &paths);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void makeControls();
    void setTabOrder();
    void connectDocument();
    // The log commands, reading the document; the canvas shows their card.
    void makeLogCommands();
    bool exportCommand(ExportFormat format);
    // Connects the menu items of the paper commands (card size, printing, PDF).
    void addPaperCommands();
    // Save, asking for a file when the document has none; returns whether
    // the design was written.
    bool saveDocument();
    // Reads the picture at path and makes it the background; returns whether
    // it could. Failures are reported under title.
    bool setBackgroundFromFile(const QString &path, const QString &title);
    void updateTitle();
    void onObjectAdded(qint64 index);
    void onObjectRemoved(qint64 index);
    void onObjectChanged(qint64 index);

    CardDocument *m_document = nullptr;
    ObjectSelection *m_selection = nullptr;
    PropertyPanel *m_panel = nullptr;
    std::unique_ptr<PaperCommands> m_paper;
    LogCommands *m_log = nullptr;

    AnchoredControls *m_content = nullptr;
    QListWidget *m_listboxObjects = nullptr;
    CardCanvas *m_canvas1 = nullptr;
};
