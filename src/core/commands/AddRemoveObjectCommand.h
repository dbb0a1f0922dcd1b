#pragma once

#include "core/TextObjectClass.h"

#include <QUndoCommand>

class CardDocument;

// Adds an object to the card or deletes one: the same change, run one way
// or the other. Adding inserts the object on redo and takes it out on undo;
// deleting takes it out on redo and puts it back at its place on undo.
class AddRemoveObjectCommand : public QUndoCommand
{
public:
    // Adds object at index.
    static AddRemoveObjectCommand *add(CardDocument *document, qint64 index, const TextObjectClass &object);
    // Deletes the object at index.
    static AddRemoveObjectCommand *remove(CardDocument *document, qint64 index);

    void redo() override;
    void undo() override;

private:
    enum class Direction { Add, Remove };

    AddRemoveObjectCommand(const QString &text, Direction direction, CardDocument *document, qint64 index,
                           const TextObjectClass &object);
    void insert();
    void takeOut();

    CardDocument *m_document;
    Direction m_direction;
    qint64 m_index;
    TextObjectClass m_object;
};
