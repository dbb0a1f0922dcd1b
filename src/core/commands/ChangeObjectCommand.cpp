#include "core/commands/ChangeObjectCommand.h"

#include "core/commands/CommandIds.h"

ChangeObjectCommand::ChangeObjectCommand(CardDocument *document, qint64 index, ObjectProperty property,
                                         const TextObjectClass &after)
    : QUndoCommand(textFor(property))
    , m_document(document)
    , m_index(index)
    , m_property(property)
    , m_serial(document->mergeSerial())
    , m_before(document->textObjects().at(index))
    , m_after(after)
{
}

QString ChangeObjectCommand::textFor(ObjectProperty property)
{
    switch (property) {
    case ObjectProperty::Name: return QStringLiteral("Rename");
    case ObjectProperty::Text: return QStringLiteral("Edit Text");
    case ObjectProperty::Font: return QStringLiteral("Change Font");
    case ObjectProperty::Size: return QStringLiteral("Change Size");
    case ObjectProperty::Bold: return QStringLiteral("Bold");
    case ObjectProperty::Italic: return QStringLiteral("Italic");
    case ObjectProperty::Underline: return QStringLiteral("Underline");
    case ObjectProperty::Color: return QStringLiteral("Set Color");
    }
    return QString();
}

void ChangeObjectCommand::redo()
{
    m_document->applyObject(m_index, m_after);
}

void ChangeObjectCommand::undo()
{
    m_document->applyObject(m_index, m_before);
}

int ChangeObjectCommand::id() const
{
    return CommandIds::ChangeObject;
}

bool ChangeObjectCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const ChangeObjectCommand *>(other);
    if (next->m_index != m_index || next->m_property != m_property || next->m_serial != m_serial)
        return false;
    m_after = next->m_after;
    setObsolete(m_after == m_before);
    return true;
}
