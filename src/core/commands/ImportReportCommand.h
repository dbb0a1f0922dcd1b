#pragma once

#include <QStringList>
#include <QUndoCommand>

class CardDocument;

// Replaces the macro table with one imported from a report.
class ImportReportCommand : public QUndoCommand
{
public:
    ImportReportCommand(CardDocument *document, const QStringList &names, const QStringList &values);

    void redo() override;
    void undo() override;

private:
    CardDocument *m_document;
    QStringList m_oldNames, m_oldValues;
    QStringList m_newNames, m_newValues;
};
