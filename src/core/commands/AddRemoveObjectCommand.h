#pragma once

#include "core/objects/AnyObject.h"

#include <QUndoCommand>

class CardDocument;

// Adds an object of any kind to the card or deletes one: the same change,
// run one way or the other. Adding inserts the object on redo and takes it
// out on undo; deleting takes it out on redo and puts it back at its place,
// in its list and in the stacking order, on undo.
class AddRemoveObjectCommand : public QUndoCommand
{
public:
    // Adds object as ref at stackPosition in the stacking order.
    static AddRemoveObjectCommand *add(CardDocument *document, ObjectRef ref, const AnyObject &object,
                                       qsizetype stackPosition);
    // Deletes the object ref.
    static AddRemoveObjectCommand *remove(CardDocument *document, ObjectRef ref);

    void redo() override;
    void undo() override;

private:
    enum class Direction { Add, Remove };

    AddRemoveObjectCommand(const QString &text, Direction direction, CardDocument *document, ObjectRef ref,
                           const AnyObject &object, qsizetype stackPosition);
    void insert();
    void takeOut();

    CardDocument *m_document;
    Direction m_direction;
    ObjectRef m_ref;
    AnyObject m_object;
    qsizetype m_stackPosition;
};
