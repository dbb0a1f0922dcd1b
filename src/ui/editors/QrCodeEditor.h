#pragma once

#include "core/objects/ObjectKind.h"
#include "core/objects/QrCodeObject.h"

#include <QWidget>

class CardDocument;
class ObjectSelection;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
enum class ObjectProperty;

// The property panel's editor of the current QR code: its content (a text
// with macros, or one of the presets), error correction, size, colours and
// quiet zone. Shown only while a QR code is current; every change is an
// undo step of the document.
class QrCodeEditor : public QWidget
{
    Q_OBJECT
public:
    QrCodeEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent = nullptr);

    // Puts a QR code of the station's page on the card at (50, 50); returns
    // where it is.
    static ObjectRef insertCode(CardDocument &document);

private:
    void showCode();
    void change(ObjectProperty property, const QVariant &value);
    void presetChosen(int index);
    void pickColor(ObjectProperty property);
    const QrCodeObject *currentCode() const;

    CardDocument *m_document;
    ObjectSelection *m_selection;
    bool m_showing = false;
    QLineEdit *m_content = nullptr;
    QComboBox *m_preset = nullptr;
    QComboBox *m_level = nullptr;
    QSpinBox *m_size = nullptr;
    QSpinBox *m_quietZone = nullptr;
    QPushButton *m_dark = nullptr;
    QPushButton *m_light = nullptr;
    QCheckBox *m_transparent = nullptr;
};
