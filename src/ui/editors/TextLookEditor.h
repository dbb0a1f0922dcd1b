#pragma once

#include "ui/editors/ObjectEditor.h"

// A small tool window with the current text's look: its alignment about its
// anchor, its rotation, outline, drop shadow and background box. It stays
// open while the user goes from text to text, and is greyed while no text
// is current.
class TextLookEditor : public ObjectEditor
{
    Q_OBJECT
public:
    TextLookEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent);

    // Shows the window in front, at its parent's top right the first time.
    void open();

protected:
    void kindCurrent(bool isCurrent) override;

private:
    bool m_placed = false;
};
