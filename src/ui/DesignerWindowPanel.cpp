// The property panel: the controls of the left column that show and edit the
// current text object.

#include "ui/DesignerWindow.h"

#include "ui/CanvasControl.h"
#include "ui/CommandDialogs.h"

#include "core/Macros.h"
#include "core/NumberText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>

namespace {

// Converts a check box to the 1/0 form the text object's style fields store.
qint64 styleValue(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

// Selects every row whose text equals text, so with several equal rows the
// last one stays selected; with none the selection stays as it was.
void selectMatchingRows(QComboBox *popup, const QString &text)
{
    // Example: with rows "Arial", "Times", "Arial", searching for "Arial" sets index 0 and then
    // index 2, so index 2 ends up selected.
    for (int i = 0; i < popup->count(); ++i) {
        if (popup->itemText(i) == text)
            popup->setCurrentIndex(i);
    }
}

} // namespace

// Builds the text size rows as runs whose step widens as sizes grow: 6 to 24 by 2 (10 rows), 28 to
// 64 by 4 (10 rows), 72 to 152 by 8 (11 rows), 160 to 416 by 16 (17 rows) and 432 to 944 by 32 (17
// rows), 65 rows in all.
QStringList DesignerWindow::textSizeRows()
{
    struct Run { int from, to, step; };
    static const Run runs[] = {{6, 24, 2}, {28, 64, 4}, {72, 152, 8}, {160, 416, 16}, {432, 944, 32}};
    QStringList rows;
    for (const Run &run : runs) {
        for (int size = run.from; size <= run.to; size += run.step)
            rows.append(QString::number(size));
    }
    return rows;
}

void DesignerWindow::PopupMenuFont_Open()
{
    // While the popup is refilled, the font change handler stays blocked. Otherwise it could write
    // whatever family lands first into the current object.
    const QSignalBlocker blocker(m_popupMenuFont);
    m_popupMenuFont->clear();
    m_popupMenuFont->addItems(QFontDatabase::families());
}

void DesignerWindow::ComboBoxTextSize_Open()
{
    // The rows are appended with the signals blocked, so filling the box writes no size into the
    // current object.
    const QSignalBlocker blocker(m_comboBoxTextSize);
    m_comboBoxTextSize->addItems(textSizeRows());
}

// Copies every panel control into text object n; an n outside the list does nothing. The colour is
// taken from currentObjectColor, because no control holds the colour.
void DesignerWindow::UpdateToObject(qint64 n)
{
    if (!m_design.isValidIndex(n))
        return;
    TextObjectClass &object = m_design.textObjects[n];
    object.font = m_popupMenuFont->currentText();
    object.name = m_textFieldName->text();
    object.text = m_textFieldText->text();
    // Only the number at the start of the size text is stored.
    object.textSize = leadingNumber(m_comboBoxTextSize->currentText());
    object.textItalic = styleValue(m_checkBoxItalic);
    object.textBold = styleValue(m_checkBoxBold);
    object.textUnderline = styleValue(m_checkBoxUnderline);
    object.textRed = m_design.currentObjectColor.red();
    object.textGreen = m_design.currentObjectColor.green();
    object.textBlue = m_design.currentObjectColor.blue();
}

void DesignerWindow::UpdateFromObject(qint64 n)
{
    // For an invalid n, the text fields and style boxes are cleared, while font, size and colour
    // are left showing whatever they showed before.
    if (!m_design.isValidIndex(n)) {
        m_textFieldName->setText(QString());
        m_textFieldText->setText(QString());
        m_checkBoxItalic->setChecked(false);
        m_checkBoxBold->setChecked(false);
        m_checkBoxUnderline->setChecked(false);
        return;
    }
    // The change handlers run as the controls are set; they write the values
    // just shown into this same object, which is current by now. Copy the
    // values first so those writes cannot change what is shown.
    const TextObjectClass object = m_design.textObjects[n];
    m_textFieldName->setText(object.name);
    m_textFieldText->setText(object.text);
    m_checkBoxItalic->setChecked(object.textItalic == 1);
    m_checkBoxBold->setChecked(object.textBold == 1);
    m_checkBoxUnderline->setChecked(object.textUnderline == 1);
    // Font and size change only if a row matches exactly; otherwise the popup keeps its previous
    // row.
    selectMatchingRows(m_popupMenuFont, object.font);
    selectMatchingRows(m_comboBoxTextSize, numberText(object.textSize));
    // The colour is set directly and the swatch is redrawn, since no control would do either.
    m_design.currentObjectColor = textColor(object);
    m_textColorCanvas->update();
    // The list row is moved only when it is not already selected, so a list that already matches
    // is left untouched.
    if (m_design.currentObjectNum >= 0) {
        QListWidgetItem *row = m_listboxObjects->item(static_cast<int>(m_design.currentObjectNum));
        if (row && !row->isSelected())
            m_listboxObjects->setCurrentRow(static_cast<int>(m_design.currentObjectNum));
    }
}

// Renames the current text object and its row in the list; the canvas is refreshed even when no
// object is current.
void DesignerWindow::TextFieldName_TextChange()
{
    if (m_design.hasCurrentObject()) {
        const QString name = m_textFieldName->text();
        m_design.textObjects[m_design.currentObjectNum].name = name;
        // Only the object's own row changes; the list is not rebuilt.
        if (QListWidgetItem *row = m_listboxObjects->item(static_cast<int>(m_design.currentObjectNum)))
            row->setText(name);
    }
    m_canvas1->update();
}

void DesignerWindow::TextFieldText_TextChange()
{
    if (m_design.hasCurrentObject())
        m_design.textObjects[m_design.currentObjectNum].text = m_textFieldText->text();
    // repaint() paints at once, where the other handlers call update(), which schedules a paint.
    m_canvas1->repaint();
}

void DesignerWindow::PopupMenuFont_Change()
{
    if (m_design.hasCurrentObject())
        m_design.textObjects[m_design.currentObjectNum].font = m_popupMenuFont->currentText();
    m_canvas1->update();
}

void DesignerWindow::ComboBoxTextSize_Change()
{
    if (m_design.hasCurrentObject())
        m_design.textObjects[m_design.currentObjectNum].textSize =
            leadingNumber(m_comboBoxTextSize->currentText());
    m_canvas1->update();
}

// field is a pointer to member, so Bold, Italic and Underline share this one body. With no current
// object it returns before refreshing the canvas.
void DesignerWindow::styleBoxClicked(qint64 TextObjectClass::*field, const QCheckBox *box)
{
    if (!m_design.hasCurrentObject())
        return;
    m_design.textObjects[m_design.currentObjectNum].*field = styleValue(box);
    m_canvas1->update();
}

void DesignerWindow::CheckBoxBold_Action()
{
    styleBoxClicked(&TextObjectClass::textBold, m_checkBoxBold);
}

void DesignerWindow::CheckBoxItalic_Action()
{
    styleBoxClicked(&TextObjectClass::textItalic, m_checkBoxItalic);
}

void DesignerWindow::CheckBoxUnderline_Action()
{
    styleBoxClicked(&TextObjectClass::textUnderline, m_checkBoxUnderline);
}

void DesignerWindow::PushButtonSetColor_Action()
{
    // c starts as the shown colour. A chosen colour is rebuilt from its red, green and blue parts,
    // which leaves it with full opacity.
    QColor c = m_design.currentObjectColor;
    if (const std::optional<QColor> chosen =
            CommandDialogs::instance().pickColor(this, QStringLiteral("Select color"), c)) {
        c = QColor(chosen->red(), chosen->green(), chosen->blue());
        m_design.currentObjectColor = c;
    }
    // Also after a cancel: the object then gets the colour the panel showed.
    if (m_design.hasCurrentObject()) {
        TextObjectClass &object = m_design.textObjects[m_design.currentObjectNum];
        object.textRed = c.red();
        object.textGreen = c.green();
        object.textBlue = c.blue();
    }
    m_canvas1->update();
}

void DesignerWindow::TextColorCanvas_Paint(QPainter &g)
{
    // The border rectangle is shrunk by one pixel on the right and bottom so a 1-pixel pen stays
    // inside the widget. For example, a 40×20 swatch gets a border at (0,0) sized 39×19.
    const QRect area(0, 0, m_textColorCanvas->width(), m_textColorCanvas->height());
    g.fillRect(area, m_design.currentObjectColor);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::NoBrush);
    g.drawRect(area.adjusted(0, 0, -1, -1));
}

void DesignerWindow::PushButtonIncQSL_Action()
{
    // The QSL field gets the incremented text from Macros, and the canvas is repainted at once to
    // show it.
    m_textFieldQSL->setText(Macros::incrementedQslText(m_textFieldQSL->text()));
    m_canvas1->repaint();
}

void DesignerWindow::PushButtonAddText_Action()
{
    AddTextObject();
}

void DesignerWindow::AddTextObject()
{
    // After the design gains a text object, the object list is rebuilt to show it.
    m_design.addTextObject();
    UpdateObjectListbox();
}
