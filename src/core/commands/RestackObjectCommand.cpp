#include "core/commands/RestackObjectCommand.h"

#include "core/CardDocument.h"

#include <QCoreApplication>

RestackObjectCommand::RestackObjectCommand(CardDocument *document, qsizetype from, qsizetype to)
    : QUndoCommand(to > from ? QCoreApplication::translate("RestackObjectCommand", "Bring Forward")
                             : QCoreApplication::translate("RestackObjectCommand", "Send Backward"))
    , m_document(document)
    , m_from(from)
    , m_to(to)
{
}

void RestackObjectCommand::redo()
{
    m_document->applyStackMove(m_from, m_to);
}

void RestackObjectCommand::undo()
{
    m_document->applyStackMove(m_to, m_from);
}
