#include "core/commands/ImportReportCommand.h"

#include "core/CardDocument.h"

ImportReportCommand::ImportReportCommand(CardDocument *document, const QStringList &names, const QStringList &values)
    : QUndoCommand(QStringLiteral("Import Report"))
    , m_document(document)
    , m_oldNames(document->design().macroName)
    , m_oldValues(document->design().macroString)
    , m_newNames(names)
    , m_newValues(values)
{
}

void ImportReportCommand::redo()
{
    m_document->applyMacros(m_newNames, m_newValues);
}

void ImportReportCommand::undo()
{
    m_document->applyMacros(m_oldNames, m_oldValues);
}
