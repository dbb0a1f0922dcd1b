#include "core/commands/AddObjectCommand.h"

#include "core/CardDocument.h"

AddObjectCommand::AddObjectCommand(CardDocument *document, qint64 index, const TextObjectClass &object)
    : QUndoCommand(QStringLiteral("Add Text Object"))
    , m_document(document)
    , m_index(index)
    , m_object(object)
{
}

void AddObjectCommand::redo()
{
    m_document->applyInsert(m_index, m_object);
}

void AddObjectCommand::undo()
{
    m_document->applyRemove(m_index);
}
