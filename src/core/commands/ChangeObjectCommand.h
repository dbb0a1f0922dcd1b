#pragma once

#include "core/CardDocument.h"
#include "core/TextObjectClass.h"

#include <QUndoCommand>

// Changes one property of a text object. Typing in a field makes one change
// per key; those merge into one step while the document's merge serial stays
// the same, and a step that ends where it began drops out of the history.
class ChangeObjectCommand : public QUndoCommand
{
public:
    // after: the whole object with the property changed.
    ChangeObjectCommand(CardDocument *document, qint64 index, ObjectProperty property, const TextObjectClass &after);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

    static QString textFor(ObjectProperty property);

private:
    CardDocument *m_document;
    qint64 m_index;
    ObjectProperty m_property;
    int m_serial;
    TextObjectClass m_before;
    TextObjectClass m_after;
};
