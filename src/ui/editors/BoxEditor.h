#pragma once

#include "ui/editors/ObjectEditor.h"

// The property panel's editor of the current box: its fill with opacity,
// its outline's colour and width, and its corner radius.
class BoxEditor : public ObjectEditor
{
    Q_OBJECT
public:
    BoxEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent = nullptr);
};
