#pragma once

#include <QUndoCommand>

class CardDocument;

// Moves one object to another place in the stacking order (Bring to Front,
// Send to Back, Forward, Backward); undo moves it back. The places are
// positions in the document's drawing order, bottom first.
class RestackObjectCommand : public QUndoCommand
{
public:
    RestackObjectCommand(CardDocument *document, qsizetype from, qsizetype to);

    void redo() override;
    void undo() override;

private:
    CardDocument *m_document;
    qsizetype m_from;
    qsizetype m_to;
};
