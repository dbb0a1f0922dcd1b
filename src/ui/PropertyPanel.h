#pragma once

#include "core/TextObjectClass.h"
#include "core/objects/ObjectKind.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QStringList>

class AnchoredControls;
class CanvasControl;
class CardDocument;
class ObjectSelection;
class QPainter;
enum class EditMerge;
enum class ObjectProperty;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVariant;
class QWidget;

// The left column's controls that show and edit the current text object,
// the QSL number, and the status line. It shows what the document holds and sends every
// change to it as a command; it never writes the design itself.
class PropertyPanel : public QObject
{
    Q_OBJECT
public:
    // Makes the controls and places them in content.
    PropertyPanel(CardDocument *document, ObjectSelection *selection, AnchoredControls *content,
                  QObject *parent = nullptr);

    // Shows object n's values (clears the texts and check boxes when there
    // is no object n; the pop-ups and the colour then stay).
    void showObject(ObjectRef ref);

    // The colour the swatch shows and the colour command edits.
    QColor currentObjectColor() const { return m_currentObjectColor; }

    // The controls in their tab order, the QSL field and its button last.
    QList<QWidget *> tabOrder() const;
    QPushButton *addButton() const { return m_pushButtonAddText; }
    QLabel *statusLabel() const { return m_labelStatus; }
    // Opens the text's look (alignment, rotation, outline, shadow, background).
    QPushButton *lookButton() const { return m_pushButtonTextLook; }

    // Puts text into the current object's Text field at the cursor, as one
    // undo step of its own, and gives the field the focus.
    void insertIntoText(const QString &text);

    // The 65 sizes of the size pop-up, as their texts.
    static QStringList textSizeRows();

    void onNameChanged();
    void onTextChanged();
    void onFontChanged();
    void onSizeChanged();
    void onSetColorClicked();
    void onIncrementClicked();
    void onQslChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeControls(AnchoredControls *content);
    // The controls that only a text has: greyed while an object of another
    // kind is current, so that they show no values of a text shown before.
    void enableTextControls(bool enabled);
    void onObjectChanged(ObjectRef ref);
    void onDesignReset();
    void onQslTextChanged(const QString &text);
    void styleBoxClicked(ObjectProperty property, const QCheckBox *box);
    void change(ObjectProperty property, const QVariant &value, EditMerge merge);
    void paintSwatch(QPainter &g);

    CardDocument *m_document;
    ObjectSelection *m_selection;
    QColor m_currentObjectColor = QColor(0, 0, 0);
    // Set while the panel shows values: the controls' change signals are then
    // no edits by the user.
    bool m_showing = false;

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
    QPushButton *m_pushButtonTextLook = nullptr;
    // The pop-ups' own rows; one row after them shows a value not in the list.
    int m_fontRows = 0;
    int m_sizeRows = 0;
};
