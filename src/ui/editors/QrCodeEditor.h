#pragma once

#include "ui/editors/ObjectEditor.h"

// The property panel's editor of the current QR code: its content (a text
// with macros, or one of the presets), error correction, size, colours and
// quiet zone. Shown only while a QR code is current; every change is an
// undo step of the document.
class QrCodeEditor : public ObjectEditor
{
    Q_OBJECT
public:
    QrCodeEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent = nullptr);

    // Puts a QR code of the station's page on the card at (50, 50); returns
    // where it is.
    static ObjectRef insertCode(CardDocument &document);

private:
    // The content field and the presets under it, bound, as rows of form.
    void addContentRows(QFormLayout *form);
    // The dark and light colours and the light one's "None", bound.
    QWidget *colorControls();
};
