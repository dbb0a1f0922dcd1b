#pragma once

#include "ui/editors/ObjectEditor.h"

// The property panel's editor of the current line: its colour and width.
class LineEditor : public ObjectEditor
{
    Q_OBJECT
public:
    LineEditor(CardDocument *document, ObjectSelection *selection, QWidget *parent = nullptr);
};
