#include "core/commands/ChangeObjectCommand.h"

#include "core/CardDocument.h"
#include "core/commands/CommandIds.h"

ChangeObjectCommand::ChangeObjectCommand(CardDocument *document, ObjectRef ref, ObjectProperty property,
                                         const QVariant &value)
    : QUndoCommand(changeText(property))
    , m_document(document)
    , m_ref(ref)
    , m_property(property)
    , m_editStep(document->editStep())
    , m_before(document->objectProperty(ref, property))
    , m_after(value)
{
}

void ChangeObjectCommand::redo()
{
    m_document->applyObjectProperty(m_ref, m_property, m_after);
}

void ChangeObjectCommand::undo()
{
    m_document->applyObjectProperty(m_ref, m_property, m_before);
}

int ChangeObjectCommand::id() const
{
    return CommandIds::ChangeObject;
}

bool ChangeObjectCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const ChangeObjectCommand *>(other);
    if (next->m_ref != m_ref || next->m_property != m_property || next->m_editStep != m_editStep)
        return false;
    m_after = next->m_after;
    setObsolete(m_after == m_before);
    return true;
}
