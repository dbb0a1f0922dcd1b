#include "core/commands/SetCardSizeCommand.h"

#include "core/CardDocument.h"

SetCardSizeCommand::SetCardSizeCommand(CardDocument *document, const std::optional<CardSize> &size)
    : QUndoCommand(QStringLiteral("Card Size"))
    , m_document(document)
    , m_oldSize(document->design().cardSize)
    , m_newSize(size)
{
}

void SetCardSizeCommand::redo()
{
    m_document->applyCardSize(m_newSize);
}

void SetCardSizeCommand::undo()
{
    m_document->applyCardSize(m_oldSize);
}
