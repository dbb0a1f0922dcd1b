#pragma once

#include <QUndoCommand>

class CardDocument;

// Moves a text object's baseline start. The moves of one drag merge into one
// step (while the document's merge serial stays the same).
class MoveObjectCommand : public QUndoCommand
{
public:
    MoveObjectCommand(CardDocument *document, qint64 index, qint64 x, qint64 y);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    CardDocument *m_document;
    qint64 m_index;
    int m_serial;
    qint64 m_fromX, m_fromY;
    qint64 m_toX, m_toY;
};
