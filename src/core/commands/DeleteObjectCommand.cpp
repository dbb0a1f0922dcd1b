#include "core/commands/DeleteObjectCommand.h"

#include "core/CardDocument.h"

DeleteObjectCommand::DeleteObjectCommand(CardDocument *document, qint64 index)
    : QUndoCommand(QStringLiteral("Delete"))
    , m_document(document)
    , m_index(index)
    , m_object(document->textObjects().at(index))
{
}

void DeleteObjectCommand::redo()
{
    m_document->applyRemove(m_index);
}

void DeleteObjectCommand::undo()
{
    m_document->applyInsert(m_index, m_object);
}
