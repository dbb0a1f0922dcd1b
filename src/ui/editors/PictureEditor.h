#pragma once

#include "core/objects/PictureObject.h"
#include "ui/editors/ObjectEditor.h"

#include <optional>

// The property panel's editor of the current picture: its opacity, whether a
// resize keeps its aspect, and the picture itself (Replace...). Shown only
// while a picture is current; every change is an undo step of the document.
class PictureEditor : public ObjectEditor
{
    Q_OBJECT
public:
    PictureEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent = nullptr);

    // Reads the picture file at path (PNG, JPEG or SVG within the bounds);
    // shows why it cannot be used, over parent, and returns nothing then.
    static std::optional<PictureData> readPictureFile(const QString &path, QWidget *parent);
    // Puts the picture file at path on the card at (50, 50) in its own size,
    // scaled down to fit the card; one undo step. A null ref when the file
    // cannot be used (the reason was shown).
    static ObjectRef insertPicture(CardDocument &document, const QString &path, QWidget *parent);
    // Insert > Picture...: asks for a picture file and inserts it.
    static ObjectRef choosePicture(CardDocument &document, QWidget *parent);

private:
    void replacePicture();
};
