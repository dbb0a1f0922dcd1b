#pragma once

#include "core/CardSize.h"

#include <QUndoCommand>

#include <optional>

class CardDocument;

// Sets the card's size on paper, or takes a set size away (the card then
// prints at the standard size).
class SetCardSizeCommand : public QUndoCommand
{
public:
    SetCardSizeCommand(CardDocument *document, const std::optional<CardSize> &size);

    void redo() override;
    void undo() override;

private:
    CardDocument *m_document;
    std::optional<CardSize> m_oldSize, m_newSize;
};
