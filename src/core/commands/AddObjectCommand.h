#pragma once

#include "core/TextObjectClass.h"

#include <QUndoCommand>

class CardDocument;

// Adds a text object at an index; undo removes it again.
class AddObjectCommand : public QUndoCommand
{
public:
    AddObjectCommand(CardDocument *document, qint64 index, const TextObjectClass &object);

    void redo() override;
    void undo() override;

private:
    CardDocument *m_document;
    qint64 m_index;
    TextObjectClass m_object;
};
