#pragma once

#include "core/TextObjectClass.h"

#include <QUndoCommand>

class CardDocument;

// Deletes the text object at an index; undo puts it back at the same place.
class DeleteObjectCommand : public QUndoCommand
{
public:
    DeleteObjectCommand(CardDocument *document, qint64 index);

    void redo() override;
    void undo() override;

private:
    CardDocument *m_document;
    qint64 m_index;
    TextObjectClass m_object;
};
