#pragma once

#include "core/CardDesign.h"
#include "render/CardRenderer.h"
#include "render/PictureExport.h"
#include "ui/PaperCommands.h"
#include "ui/log/LogCommands.h"

#include <QMainWindow>
#include <QStringList>

class AnchoredControls;
class CanvasControl;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPushButton;

// The document window: one card design, shown on the canvas Canvas1 and
// edited through the property panel, the object list and the menus. Every
// edit of the design goes through this window's handlers. Closing the window
// drops the design without asking.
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

    CardDesign &design() { return m_design; }
    const CardDesign &design() const { return m_design; }

    // Reads a design file into this new, empty window: the design, the QSL
    // field and, on success, the title (the file's name). A file that cannot be
    // read, or that is read only in part, is reported in a message naming the
    // file and the reason; returns false when the read stopped part-way (the
    // objects complete by then stay; no title or file is set).
    bool ReadDataFile(const QString &path);
    // Writes the design and the QSL number to path; a failure is reported in a
    // message. Changes nothing in the design or the window.
    bool SaveDataFile(const QString &path);

    // Object list and selection.
    void UpdateObjectListbox();
    void ListboxObjects_Change();

    // Canvas.
    void Canvas1_Paint(QPainter &g);
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_MouseDrag(int x, int y);
    void Canvas1_MouseUp(int x, int y);

    // Property panel.
    void UpdateToObject(qint64 n);
    void UpdateFromObject(qint64 n);
    void TextFieldName_TextChange();
    void TextFieldText_TextChange();
    void PopupMenuFont_Open();
    void PopupMenuFont_Change();
    void TextColorCanvas_Paint(QPainter &g);
    void ComboBoxTextSize_Open();
    void ComboBoxTextSize_Change();
    void CheckBoxBold_Action();
    void CheckBoxItalic_Action();
    void CheckBoxUnderline_Action();
    void PushButtonSetColor_Action();
    void PushButtonAddText_Action();
    void PushButtonIncQSL_Action();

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

    // The log beside the design (Log menu, Insert ▸ Log Field).
    LogCommands &logCommands() { return *m_log; }

    // The 65 sizes of the size pop-up, as their texts.
    static QStringList textSizeRows();

protected:
    void changeEvent(QEvent *event) override;

private:
    void makeControls();
    void setTabOrder();
    bool exportCommand(ExportFormat format);
    // Connects the menu items of the paper commands (card size, printing, PDF).
    void addPaperCommands();
    // A style check box was clicked: the current object's field follows it.
    void styleBoxClicked(qint64 TextObjectClass::*field, const QCheckBox *box);
    QString qslText() const;

    CardDesign m_design;
    CardRenderer m_renderer;
    PaperCommands m_paper{this, m_design};
    LogCommands *m_log = nullptr;

    AnchoredControls *m_content = nullptr;
    QListWidget *m_listboxObjects = nullptr;
    CanvasControl *m_canvas1 = nullptr;
    QLineEdit *m_textFieldName = nullptr;
    QLineEdit *m_textFieldText = nullptr;
    QComboBox *m_popupMenuFont = nullptr;
    CanvasControl *m_textColorCanvas = nullptr;
    QComboBox *m_comboBoxTextSize = nullptr;
    QCheckBox *m_checkBoxBold = nullptr;
    QCheckBox *m_checkBoxItalic = nullptr;
    QCheckBox *m_checkBoxUnderline = nullptr;
    QPushButton *m_pushButtonSetColor = nullptr;
    QPushButton *m_pushButtonAddText = nullptr;
    QLabel *m_labelStatus = nullptr;
    QLineEdit *m_textFieldQSL = nullptr;
    QPushButton *m_pushButtonIncQSL = nullptr;
};
