#pragma once

#include "core/ObjectProperty.h"
#include "core/objects/ObjectKind.h"

#include <QUndoCommand>
#include <QVariant>

class CardDocument;

// Changes one property of one object of the card, whatever kind of object
// it is: it keeps the value before and after. Typing in a field makes one
// change per key, a drag one per move; changes of the same property of the
// same object merge into one step while the document's edit step stays
// open, and a step that ends where it began drops out of the history.
class ChangeObjectCommand : public QUndoCommand
{
public:
    // value: the new value, as the object holds it.
    ChangeObjectCommand(CardDocument *document, ObjectRef ref, ObjectProperty property, const QVariant &value);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    CardDocument *m_document;
    ObjectRef m_ref;
    ObjectProperty m_property;
    int m_editStep;
    QVariant m_before;
    QVariant m_after;
};
