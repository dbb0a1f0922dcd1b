#include "ui/PropertyPanel.h"

#include "ui/AnchoredControls.h"
#include "ui/CanvasControl.h"
#include "ui/CommandDialogs.h"
#include "ui/Controls.h"
#include "ui/ObjectSelection.h"

#include "core/CardDocument.h"
#include "core/NumberText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {

using Edge = AnchoredControls::Edge;
constexpr AnchoredControls::Edges kLeftTop = Edge::Left | Edge::Top;

qint64 styleValue(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

// Selects the row that shows value: the last of the pop-up's own rows with
// that text, or else one extra row after them that holds it, so a value that
// is not in the list (a font that is not installed, a size from a file) is
// shown as it is and stays until the user picks another row.
void showValue(QComboBox *popup, int ownRows, const QString &value)
{
    while (popup->count() > ownRows)
        popup->removeItem(popup->count() - 1);
    int row = -1;
    for (int i = 0; i < ownRows; ++i) {
        if (popup->itemText(i) == value)
            row = i;
    }
    if (row < 0) {
        popup->addItem(value);
        row = ownRows;
    }
    popup->setCurrentIndex(row);
}

// Sets a field's text only when it differs, so the cursor and the field's own
// undo survive a refresh with the same text.
void showText(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace

PropertyPanel::PropertyPanel(CardDocument *document, ObjectSelection *selection, AnchoredControls *content,
                             QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_selection(selection)
{
    makeControls(content);
    connect(m_document, &CardDocument::objectChanged, this, &PropertyPanel::onObjectChanged);
    connect(m_document, &CardDocument::designReset, this, &PropertyPanel::onDesignReset);
    connect(m_document, &CardDocument::qslTextChanged, this, &PropertyPanel::onQslTextChanged);
}

void PropertyPanel::makeControls(AnchoredControls *content)
{
    using namespace Controls;
    m_textFieldName = makeTextField(QStringLiteral("TextFieldName"));
    content->place(m_textFieldName, {80, 14, 220, 22}, kLeftTop);
    connect(m_textFieldName, &QLineEdit::textChanged, this, &PropertyPanel::onNameChanged);

    content->place(makeLabel(QStringLiteral("Label1"), QStringLiteral("Name:")), {20, 15, 48, 20}, kLeftTop);
    content->place(makeLabel(QStringLiteral("Label2"), QStringLiteral("Text:")), {20, 48, 48, 20}, kLeftTop);

    m_textFieldText = makeTextField(QStringLiteral("TextFieldText"));
    content->place(m_textFieldText, {80, 47, 220, 22}, kLeftTop);
    connect(m_textFieldText, &QLineEdit::textChanged, this, &PropertyPanel::onTextChanged);

    content->place(makeLabel(QStringLiteral("Label3"), QStringLiteral("Font:")), {20, 80, 48, 20}, kLeftTop);

    m_popupMenuFont = makePopup(QStringLiteral("PopupMenuFont"));
    content->place(m_popupMenuFont, {80, 80, 220, 20}, kLeftTop);
    connect(m_popupMenuFont, &QComboBox::currentIndexChanged, this, &PropertyPanel::onFontChanged);

    m_textColorCanvas = new CanvasControl;
    m_textColorCanvas->setObjectName(QStringLiteral("TextColorCanvas"));
    content->place(m_textColorCanvas, {80, 112, 80, 20}, {});
    m_textColorCanvas->onPaint = [this](QPainter &g) { paintSwatch(g); };

    content->place(makeLabel(QStringLiteral("Label4"), QStringLiteral("Color:")), {20, 112, 48, 20}, kLeftTop);
    content->place(makeLabel(QStringLiteral("Label5"), QStringLiteral("Size:")), {20, 144, 48, 20}, kLeftTop);

    m_comboBoxTextSize = makePopup(QStringLiteral("ComboBoxTextSize"));
    content->place(m_comboBoxTextSize, {80, 143, 80, 20}, kLeftTop);
    connect(m_comboBoxTextSize, &QComboBox::currentIndexChanged, this, &PropertyPanel::onSizeChanged);

    m_checkBoxBold = makeCheckBox(QStringLiteral("CheckBoxBold"), QStringLiteral("Bold"));
    content->place(m_checkBoxBold, {20, 176, 159, 20}, kLeftTop);
    connect(m_checkBoxBold, &QCheckBox::clicked, this,
            [this] { styleBoxClicked(ObjectProperty::Bold, m_checkBoxBold); });

    m_checkBoxItalic = makeCheckBox(QStringLiteral("CheckBoxItalic"), QStringLiteral("Italic"));
    content->place(m_checkBoxItalic, {20, 208, 159, 20}, kLeftTop);
    connect(m_checkBoxItalic, &QCheckBox::clicked, this,
            [this] { styleBoxClicked(ObjectProperty::Italic, m_checkBoxItalic); });

    m_checkBoxUnderline = makeCheckBox(QStringLiteral("CheckBoxUnderline"), QStringLiteral("Underline"));
    content->place(m_checkBoxUnderline, {20, 240, 159, 20}, kLeftTop);
    connect(m_checkBoxUnderline, &QCheckBox::clicked, this,
            [this] { styleBoxClicked(ObjectProperty::Underline, m_checkBoxUnderline); });

    m_pushButtonSetColor = makeButton(QStringLiteral("PushButtonSetColor"), QStringLiteral("Set"));
    content->place(m_pushButtonSetColor, {191, 112, 109, 20}, kLeftTop);
    connect(m_pushButtonSetColor, &QPushButton::clicked, this, &PropertyPanel::onSetColorClicked);

    m_pushButtonAddText = makeButton(QStringLiteral("PushButtonAddText"), QStringLiteral("Add"));
    content->place(m_pushButtonAddText, {220, 240, 80, 20}, kLeftTop);

    // The status line below the object list; the canvas reports into it.
    m_labelStatus = makeLabel(QStringLiteral("LabelStatus"), QStringLiteral("-"));
    content->place(m_labelStatus, {20, 630, 280, 20}, Edge::Left | Edge::Bottom);

    content->place(makeLabel(QStringLiteral("Label6"), QStringLiteral("QSL Number:")), {20, 272, 100, 20}, kLeftTop);

    // At most eight typed digits; a value the program sets (a ninth digit after
    // an increment, a number read from a file) is shown as it is.
    m_textFieldQSL = makeTextField(QStringLiteral("TextFieldQSL"));
    m_textFieldQSL->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), m_textFieldQSL));
    content->place(m_textFieldQSL, {113, 271, 80, 22}, kLeftTop);
    connect(m_textFieldQSL, &QLineEdit::textChanged, this, &PropertyPanel::onQslChanged);

    m_pushButtonIncQSL = makeButton(QStringLiteral("PushButtonIncQSL"), QStringLiteral("Increment"));
    content->place(m_pushButtonIncQSL, {220, 272, 80, 20}, kLeftTop);
    connect(m_pushButtonIncQSL, &QPushButton::clicked, this, &PropertyPanel::onIncrementClicked);

    // Beside the size, in the column of the Set button; the window enables it
    // while a text is current.
    m_pushButtonTextLook = makeButton(QStringLiteral("PushButtonTextLook"), tr("Look..."));
    m_pushButtonTextLook->setToolTip(tr("Alignment, rotation, outline, shadow and background of the text"));
    content->place(m_pushButtonTextLook, {191, 143, 109, 20}, kLeftTop);

    // Typing in a field is one undo step until the field loses the focus.
    for (QLineEdit *field : {m_textFieldName, m_textFieldText, m_textFieldQSL})
        field->installEventFilter(this);

    // The pop-ups are filled once and stand at their first row; filling them
    // is no edit.
    const QSignalBlocker fonts(m_popupMenuFont);
    m_popupMenuFont->addItems(QFontDatabase::families());
    m_fontRows = m_popupMenuFont->count();
    m_popupMenuFont->setCurrentIndex(m_fontRows > 0 ? 0 : -1);
    const QSignalBlocker sizes(m_comboBoxTextSize);
    m_comboBoxTextSize->addItems(textSizeRows());
    m_sizeRows = m_comboBoxTextSize->count();
    m_comboBoxTextSize->setCurrentIndex(0);
}

QList<QWidget *> PropertyPanel::tabOrder() const
{
    return {m_textFieldName,     m_textFieldText,  m_popupMenuFont,     m_comboBoxTextSize,
            m_checkBoxBold,      m_checkBoxItalic, m_checkBoxUnderline, m_pushButtonSetColor,
            m_pushButtonAddText, m_textFieldQSL,   m_pushButtonIncQSL};
}

QStringList PropertyPanel::textSizeRows()
{
    struct Run
    {
        int from, to, step;
    };
    static const Run runs[] = {{6, 24, 2}, {28, 64, 4}, {72, 152, 8}, {160, 416, 16}, {432, 944, 32}};
    QStringList rows;
    for (const Run &run : runs) {
        for (int size = run.from; size <= run.to; size += run.step)
            rows.append(QString::number(size));
    }
    return rows;
}

bool PropertyPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        m_document->endEditStep();
    return QObject::eventFilter(watched, event);
}

void PropertyPanel::showObject(ObjectRef ref)
{
    m_showing = true;
    const CardDesign &design = m_document->design();
    const TextObjectClass *object =
        ref.kind == ObjectKind::Text && design.isValidRef(ref) ? &design.textObjects.at(ref.index) : nullptr;
    enableTextControls(object || !design.isValidRef(ref));
    if (!object) {
        // An object of another kind shows its name; its own properties have their own editor.
        m_textFieldName->setText(design.isValidRef(ref) ? nameOf(design.objectAt(ref)) : QString());
        m_textFieldText->setText(QString());
        m_checkBoxItalic->setChecked(false);
        m_checkBoxBold->setChecked(false);
        m_checkBoxUnderline->setChecked(false);
        m_showing = false;
        return;
    }
    showText(m_textFieldName, object->name);
    showText(m_textFieldText, object->text);
    m_checkBoxItalic->setChecked(object->textItalic == 1);
    m_checkBoxBold->setChecked(object->textBold == 1);
    m_checkBoxUnderline->setChecked(object->textUnderline == 1);
    showValue(m_popupMenuFont, m_fontRows, object->font);
    showValue(m_comboBoxTextSize, m_sizeRows, numberText(object->textSize));
    m_currentObjectColor = textColor(*object);
    m_textColorCanvas->update();
    m_showing = false;
}

void PropertyPanel::enableTextControls(bool enabled)
{
    for (QWidget *control : QList<QWidget *>{m_textFieldText, m_popupMenuFont, m_comboBoxTextSize, m_checkBoxBold,
                                             m_checkBoxItalic, m_checkBoxUnderline, m_pushButtonSetColor})
        control->setEnabled(enabled);
}

void PropertyPanel::insertIntoText(const QString &text)
{
    if (!m_textFieldText->isEnabled())
        return;
    {
        // The inserted field is an undo step of its own.
        const CardDocument::EditStep step(*m_document);
        m_textFieldText->insert(text);
    }
    m_textFieldText->setFocus();
}

void PropertyPanel::onObjectChanged(ObjectRef ref)
{
    if (ref == m_selection->current())
        showObject(ref);
}

void PropertyPanel::onDesignReset()
{
    // The swatch takes the colour of the last object read; no object is shown.
    if (!m_document->textObjects().isEmpty()) {
        m_currentObjectColor = textColor(m_document->textObjects().constLast());
        m_textColorCanvas->update();
    }
}

void PropertyPanel::onQslTextChanged(const QString &text)
{
    m_showing = true;
    showText(m_textFieldQSL, text);
    m_showing = false;
}

void PropertyPanel::change(ObjectProperty property, const QVariant &value, EditMerge merge)
{
    if (m_showing)
        return;
    m_document->setObjectProperty(m_selection->current(), property, value, merge);
}

void PropertyPanel::onNameChanged()
{
    change(ObjectProperty::Name, m_textFieldName->text(), EditMerge::Merge);
}

void PropertyPanel::onTextChanged()
{
    change(ObjectProperty::Text, m_textFieldText->text(), EditMerge::Merge);
}

void PropertyPanel::onFontChanged()
{
    change(ObjectProperty::Font, m_popupMenuFont->currentText(), EditMerge::Merge);
}

void PropertyPanel::onSizeChanged()
{
    change(ObjectProperty::Size, leadingNumber(m_comboBoxTextSize->currentText()), EditMerge::Merge);
}

void PropertyPanel::styleBoxClicked(ObjectProperty property, const QCheckBox *box)
{
    change(property, styleValue(box), EditMerge::Separate);
}

void PropertyPanel::onSetColorClicked()
{
    if (const std::optional<QColor> chosen = CommandDialogs::instance().pickColor(
            m_pushButtonSetColor->window(), QStringLiteral("Select color"), m_currentObjectColor)) {
        m_currentObjectColor = QColor(chosen->red(), chosen->green(), chosen->blue());
        m_textColorCanvas->update();
    }
    // Also after a cancel: the object then gets the colour the panel shows.
    change(ObjectProperty::Color, QVariant::fromValue(ColorChannels::of(m_currentObjectColor)), EditMerge::Separate);
}

void PropertyPanel::paintSwatch(QPainter &g)
{
    const QRect area(0, 0, m_textColorCanvas->width(), m_textColorCanvas->height());
    g.fillRect(area, m_currentObjectColor);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::NoBrush);
    g.drawRect(area.adjusted(0, 0, -1, -1));
}

void PropertyPanel::onIncrementClicked()
{
    m_document->incrementQslNumber();
}

void PropertyPanel::onQslChanged()
{
    if (!m_showing)
        m_document->setQslText(m_textFieldQSL->text());
}
