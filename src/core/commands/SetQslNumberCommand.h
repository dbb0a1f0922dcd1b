#pragma once

#include <QString>
#include <QUndoCommand>

class CardDocument;

// Sets the QSL number. Typed digits merge into one step while the document's
// edit step stays open; each increment is a step of its own.
class SetQslNumberCommand : public QUndoCommand
{
public:
    enum Kind { Typed, Incremented };

    SetQslNumberCommand(CardDocument *document, const QString &text, Kind kind);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    CardDocument *m_document;
    Kind m_kind;
    int m_editStep;
    QString m_before;
    QString m_after;
};
