#pragma once

#include <QString>
#include <QUndoCommand>

class CardDocument;

// Sets one value of the design that is changed as a whole (the card's
// ground, the field style): redo applies the new value, undo the old one,
// each through the document's apply method for that value.
template <typename Value> class SetDesignValueCommand : public QUndoCommand
{
public:
    using Apply = void (CardDocument::*)(const Value &);

    SetDesignValueCommand(CardDocument *document, const QString &text, Apply apply, Value oldValue, Value newValue)
        : QUndoCommand(text)
        , m_document(document)
        , m_apply(apply)
        , m_oldValue(std::move(oldValue))
        , m_newValue(std::move(newValue))
    {
    }

    void redo() override { (m_document->*m_apply)(m_newValue); }
    void undo() override { (m_document->*m_apply)(m_oldValue); }

private:
    CardDocument *m_document;
    Apply m_apply;
    Value m_oldValue, m_newValue;
};
