#include "core/commands/AddRemoveObjectCommand.h"

#include "core/CardDocument.h"

AddRemoveObjectCommand *AddRemoveObjectCommand::add(CardDocument *document, qint64 index, const TextObjectClass &object)
{
    return new AddRemoveObjectCommand(QStringLiteral("Add Text Object"), Direction::Add, document, index, object);
}

AddRemoveObjectCommand *AddRemoveObjectCommand::remove(CardDocument *document, qint64 index)
{
    return new AddRemoveObjectCommand(QStringLiteral("Delete"), Direction::Remove, document, index,
                                      document->textObjects().at(index));
}

AddRemoveObjectCommand::AddRemoveObjectCommand(const QString &text, Direction direction, CardDocument *document,
                                               qint64 index, const TextObjectClass &object)
    : QUndoCommand(text)
    , m_document(document)
    , m_direction(direction)
    , m_index(index)
    , m_object(object)
{
}

void AddRemoveObjectCommand::redo()
{
    if (m_direction == Direction::Add)
        insert();
    else
        takeOut();
}

void AddRemoveObjectCommand::undo()
{
    if (m_direction == Direction::Add)
        takeOut();
    else
        insert();
}

void AddRemoveObjectCommand::insert()
{
    m_document->applyInsert(m_index, m_object);
}

void AddRemoveObjectCommand::takeOut()
{
    m_document->applyRemove(m_index);
}
