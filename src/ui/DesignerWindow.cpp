#include "ui/DesignerWindow.h"

#include "core/NumberText.h"
#include "ui/AnchoredControls.h"
#include "ui/CanvasControl.h"
#include "ui/MainMenuBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <cmath>
#include <limits>

namespace {

using Edge = AnchoredControls::Edge;
constexpr AnchoredControls::Edges kLeftTop = Edge::Left | Edge::Top;

QLabel *makeLabel(const QString &name, const QString &caption)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setText(caption);
    return label;
}

QLineEdit *makeTextField(const QString &name)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setFrame(true);
    field->setAlignment(Qt::AlignLeft);
    return field;
}

QCheckBox *makeCheckBox(const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setTristate(false);
    box->setChecked(false);
    return box;
}

QPushButton *makeButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QComboBox *makePopup(const QString &name)
{
    auto *popup = new QComboBox;
    popup->setObjectName(name);
    popup->setEditable(false);
    return popup;
}

// A card position from a canvas position: divided by the scale in double
// precision and truncated toward zero, kept inside the 64-bit range.
qint64 cardCoordinate(int canvasPixels, double scale)
{
    const double value = std::trunc(static_cast<double>(canvasPixels) / scale);
    constexpr double kLimit = 9.0e18;
    if (!std::isfinite(value))
        return value < 0 ? -static_cast<qint64>(kLimit) : static_cast<qint64>(kLimit);
    return static_cast<qint64>(std::clamp(value, -kLimit, kLimit));
}

} // namespace

DesignerWindow::DesignerWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("DesignerWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    // Close, minimise and zoom; no full-screen button where the system has one.
    setWindowFlag(Qt::WindowFullscreenButtonHint, false);

    MainMenuBar::build(menuBar());
    menuBar()->setVisible(true);

    m_content = new AnchoredControls(kContentSize, this);
    m_content->setObjectName(QStringLiteral("ContentArea"));
    m_content->setMinimumSize(kMinimumContentSize);
    m_content->setMaximumSize(kMaximumContentSize);
    setCentralWidget(m_content);

    makeControls();
    setTabOrder();
    m_log = new LogCommands(this, m_design,
                            {[this] { return qslText(); },
                             [this](qint64 next) {
                                 m_textFieldQSL->setText(numberText(next));
                                 m_canvas1->update();
                             },
                             [this] { m_canvas1->update(); }, [this] { return m_textFieldText; }});
    AddMenuHandlers();

    // The menus' enabled states are kept current: Qt asks for no enabling
    // before a shortcut fires.
    for (QMenu *menu : menuBar()->findChildren<QMenu *>())
        connect(menu, &QMenu::aboutToShow, this, &DesignerWindow::Event_EnableMenuItems);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &DesignerWindow::Event_EnableMenuItems);

    // The window's size is that of its content area plus the menu bar.
    resize(kContentSize.width(), kContentSize.height() + menuBar()->sizeHint().height());
    m_content->applyAnchors(kContentSize);
    Event_EnableMenuItems();
}

DesignerWindow::~DesignerWindow()
{
    // The controls go first, while the window and its design are whole, and
    // report nothing to the window as they go.
    const QList<QWidget *> controls = m_content->findChildren<QWidget *>();
    for (QWidget *widget : controls)
        QObject::disconnect(widget, nullptr, this, nullptr);
    m_canvas1->onPaint = nullptr;
    m_textColorCanvas->onPaint = nullptr;
    delete m_content;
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
    connect(m_listboxObjects, &QListWidget::itemSelectionChanged, this,
            &DesignerWindow::ListboxObjects_Change);

    m_canvas1 = new CanvasControl;
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setAttribute(Qt::WA_OpaquePaintEvent);
    m_content->place(m_canvas1, {312, 0, 656, 666},
                     Edge::Left | Edge::Top | Edge::Right | Edge::Bottom);
    m_canvas1->onPaint = [this](QPainter &g) { Canvas1_Paint(g); };
    m_canvas1->onMouseDown = [this](int x, int y) { return Canvas1_MouseDown(x, y); };
    m_canvas1->onMouseDrag = [this](int x, int y) { Canvas1_MouseDrag(x, y); };
    m_canvas1->onMouseUp = [this](int x, int y) { Canvas1_MouseUp(x, y); };

    m_textFieldName = makeTextField(QStringLiteral("TextFieldName"));
    m_content->place(m_textFieldName, {80, 14, 220, 22}, kLeftTop);
    connect(m_textFieldName, &QLineEdit::textChanged, this, &DesignerWindow::TextFieldName_TextChange);

    m_content->place(makeLabel(QStringLiteral("Label1"), QStringLiteral("Name:")), {20, 15, 48, 20}, kLeftTop);
    m_content->place(makeLabel(QStringLiteral("Label2"), QStringLiteral("Text:")), {20, 48, 48, 20}, kLeftTop);

    m_textFieldText = makeTextField(QStringLiteral("TextFieldText"));
    m_content->place(m_textFieldText, {80, 47, 220, 22}, kLeftTop);
    connect(m_textFieldText, &QLineEdit::textChanged, this, &DesignerWindow::TextFieldText_TextChange);

    m_content->place(makeLabel(QStringLiteral("Label3"), QStringLiteral("Font:")), {20, 80, 48, 20}, kLeftTop);

    m_popupMenuFont = makePopup(QStringLiteral("PopupMenuFont"));
    m_content->place(m_popupMenuFont, {80, 80, 220, 20}, kLeftTop);
    connect(m_popupMenuFont, &QComboBox::currentIndexChanged, this, &DesignerWindow::PopupMenuFont_Change);

    m_textColorCanvas = new CanvasControl;
    m_textColorCanvas->setObjectName(QStringLiteral("TextColorCanvas"));
    m_content->place(m_textColorCanvas, {80, 112, 80, 20}, {});
    m_textColorCanvas->onPaint = [this](QPainter &g) { TextColorCanvas_Paint(g); };

    m_content->place(makeLabel(QStringLiteral("Label4"), QStringLiteral("Color:")), {20, 112, 48, 20}, kLeftTop);
    m_content->place(makeLabel(QStringLiteral("Label5"), QStringLiteral("Size:")), {20, 144, 48, 20}, kLeftTop);

    m_comboBoxTextSize = makePopup(QStringLiteral("ComboBoxTextSize"));
    m_content->place(m_comboBoxTextSize, {80, 143, 80, 20}, kLeftTop);
    connect(m_comboBoxTextSize, &QComboBox::currentIndexChanged, this,
            &DesignerWindow::ComboBoxTextSize_Change);

    m_checkBoxBold = makeCheckBox(QStringLiteral("CheckBoxBold"), QStringLiteral("Bold"));
    m_content->place(m_checkBoxBold, {20, 176, 159, 20}, kLeftTop);
    connect(m_checkBoxBold, &QCheckBox::clicked, this, &DesignerWindow::CheckBoxBold_Action);

    m_checkBoxItalic = makeCheckBox(QStringLiteral("CheckBoxItalic"), QStringLiteral("Italic"));
    m_content->place(m_checkBoxItalic, {20, 208, 159, 20}, kLeftTop);
    connect(m_checkBoxItalic, &QCheckBox::clicked, this, &DesignerWindow::CheckBoxItalic_Action);

    m_checkBoxUnderline = makeCheckBox(QStringLiteral("CheckBoxUnderline"), QStringLiteral("Underline"));
    m_content->place(m_checkBoxUnderline, {20, 240, 159, 20}, kLeftTop);
    connect(m_checkBoxUnderline, &QCheckBox::clicked, this, &DesignerWindow::CheckBoxUnderline_Action);

    m_pushButtonSetColor = makeButton(QStringLiteral("PushButtonSetColor"), QStringLiteral("Set"));
    m_content->place(m_pushButtonSetColor, {191, 112, 109, 20}, kLeftTop);
    connect(m_pushButtonSetColor, &QPushButton::clicked, this, &DesignerWindow::PushButtonSetColor_Action);

    m_pushButtonAddText = makeButton(QStringLiteral("PushButtonAddText"), QStringLiteral("Add"));
    m_content->place(m_pushButtonAddText, {220, 240, 80, 20}, kLeftTop);
    connect(m_pushButtonAddText, &QPushButton::clicked, this, &DesignerWindow::PushButtonAddText_Action);

    m_labelStatus = makeLabel(QStringLiteral("LabelStatus"), QStringLiteral("-"));
    m_content->place(m_labelStatus, {20, 630, 280, 20}, Edge::Left | Edge::Bottom);

    m_content->place(makeLabel(QStringLiteral("Label6"), QStringLiteral("QSL Number:")), {20, 272, 100, 20}, kLeftTop);

    // At most eight typed digits; a value the program sets (a ninth digit after
    // an increment, a number read from a file) is shown as it is.
    m_textFieldQSL = makeTextField(QStringLiteral("TextFieldQSL"));
    m_textFieldQSL->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,8}")), m_textFieldQSL));
    m_content->place(m_textFieldQSL, {113, 271, 80, 22}, kLeftTop);
    // A typed number shows on the card at once, and so in what export writes.
    connect(m_textFieldQSL, &QLineEdit::textEdited, this, [this] { m_canvas1->repaint(); });

    m_pushButtonIncQSL = makeButton(QStringLiteral("PushButtonIncQSL"), QStringLiteral("Increment"));
    m_content->place(m_pushButtonIncQSL, {220, 272, 80, 20}, kLeftTop);
    connect(m_pushButtonIncQSL, &QPushButton::clicked, this, &DesignerWindow::PushButtonIncQSL_Action);

    // The pop-ups stand at row 0 before their lists are filled; filling them
    // raises no change handler.
    m_popupMenuFont->setCurrentIndex(0);
    m_comboBoxTextSize->setCurrentIndex(0);
    PopupMenuFont_Open();
    ComboBoxTextSize_Open();
}

void DesignerWindow::setTabOrder()
{
    const QList<QWidget *> order = {
        m_listboxObjects, m_textFieldName, m_textFieldText, m_popupMenuFont,
        m_comboBoxTextSize, m_checkBoxBold, m_checkBoxItalic, m_checkBoxUnderline,
        m_pushButtonSetColor, m_pushButtonAddText, m_textFieldQSL, m_pushButtonIncQSL};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

QString DesignerWindow::qslText() const
{
    return m_textFieldQSL->text();
}

void DesignerWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_EnableMenuItems();
}

// ---- Object list and selection ----

void DesignerWindow::UpdateObjectListbox()
{
    {
        // Emptying and filling the list is no selection by the user.
        const QSignalBlocker blocker(m_listboxObjects);
        m_listboxObjects->clear();
        for (const TextObjectClass &object : std::as_const(m_design.textObjects))
            m_listboxObjects->addItem(object.name);
        m_listboxObjects->setCurrentRow(-1);
        m_listboxObjects->clearSelection();
    }
    // The list has just been emptied, so this always changes the selection
    // and runs the select operation.
    if (m_design.isValidIndex(m_design.currentObjectNum))
        m_listboxObjects->setCurrentRow(static_cast<int>(m_design.currentObjectNum));
    m_canvas1->update();
    Event_EnableMenuItems();
}

void DesignerWindow::ListboxObjects_Change()
{
    const QList<QListWidgetItem *> selected = m_listboxObjects->selectedItems();
    const qint64 n = selected.isEmpty() ? -1 : m_listboxObjects->row(selected.constFirst());
    if (m_design.lastObjectNum >= 0)
        UpdateToObject(m_design.lastObjectNum);
    m_design.lastObjectNum = n;
    m_design.currentObjectNum = n;
    UpdateFromObject(n);
    m_canvas1->update();
    Event_EnableMenuItems();
}

// ---- Canvas ----

void DesignerWindow::Canvas1_Paint(QPainter &g)
{
    const bool hadFinalImage = m_design.hasFinalImage();
    // With a log open the canvas shows the previewed card: its QSOs and number.
    const std::optional<LogCommands::CardPreview> preview = m_log->cardPreview();
    m_design.qsoRows = preview ? preview->rows : QList<QsoRecord>();
    const std::optional<QString> status = m_renderer.paintCanvas(g, QSizeF(m_canvas1->size()), m_design,
                                                                 preview ? preview->qslText : qslText());
    if (status)
        m_labelStatus->setText(*status);
    if (!hadFinalImage && m_design.hasFinalImage())
        Event_EnableMenuItems();
}

bool DesignerWindow::Canvas1_MouseDown(int x, int y)
{
    const CardDesign &d = m_design;
    const bool hit = d.currentObjectX <= x && x <= d.currentObjectX + d.currentObjectW
                     && d.currentObjectY <= y && y <= d.currentObjectY + d.currentObjectH;
    m_design.okToDragObject = hit;
    return hit;
}

void DesignerWindow::Canvas1_MouseDrag(int x, int y)
{
    if (!m_design.hasCurrentObject() || !m_design.okToDragObject)
        return;
    // No paint has measured the object yet (no background): there is no scale
    // to turn canvas pixels into card pixels, so the drag moves nothing.
    const double scale = m_design.currentObjectScale;
    if (!(scale > 0.0) || !std::isfinite(scale))
        return;
    TextObjectClass &object = m_design.textObjects[m_design.currentObjectNum];
    // The pointer becomes the left end of the baseline.
    object.xPos = cardCoordinate(x, scale);
    object.yPos = cardCoordinate(y, scale);
    m_canvas1->update();
}

void DesignerWindow::Canvas1_MouseUp(int, int)
{
    m_design.okToDragObject = false;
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
}

void DesignerWindow::Event_EnableMenuItems()
{
    const auto setEnabled = [this](const char *name, bool enabled) {
        if (QAction *action = menuItem(QString::fromLatin1(name)))
            action->setEnabled(enabled);
    };
    setEnabled("EditClear", m_design.currentObjectNum > -1);
    const bool hasFinalImage = m_design.hasFinalImage();
    setEnabled("EditCopyImage", hasFinalImage);
    setEnabled("ExportSaveJPEG", hasFinalImage);
    setEnabled("ExportSavePNG", hasFinalImage);
    for (const QString &name : PaperCommands::cardItemNames())
        setEnabled(qPrintable(name), hasFinalImage);
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    setEnabled("ImportReport", clipboard && clipboard->hasText());
    m_log->enableMenuItems();
}
