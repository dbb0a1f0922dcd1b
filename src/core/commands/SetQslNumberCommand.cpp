#include "core/commands/SetQslNumberCommand.h"

#include "core/CardDocument.h"
#include "core/commands/CommandIds.h"

SetQslNumberCommand::SetQslNumberCommand(CardDocument *document, const QString &text, Kind kind)
    : QUndoCommand(kind == Typed ? QStringLiteral("Change QSL Number") : QStringLiteral("Increment QSL Number"))
    , m_document(document)
    , m_kind(kind)
    , m_editStep(document->editStep())
    , m_before(document->qslText())
    , m_after(text)
{
}

void SetQslNumberCommand::redo()
{
    m_document->applyQslText(m_after);
}

void SetQslNumberCommand::undo()
{
    m_document->applyQslText(m_before);
}

int SetQslNumberCommand::id() const
{
    return m_kind == Typed ? CommandIds::TypeQslNumber : -1;
}

bool SetQslNumberCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const SetQslNumberCommand *>(other);
    if (next->m_editStep != m_editStep)
        return false;
    m_after = next->m_after;
    setObsolete(m_after == m_before);
    return true;
}
