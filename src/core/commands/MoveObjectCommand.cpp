#include "core/commands/MoveObjectCommand.h"

#include "core/CardDocument.h"
#include "core/commands/CommandIds.h"

namespace {

void moveTo(CardDocument *document, qint64 index, qint64 x, qint64 y)
{
    TextObjectClass object = document->textObjects().at(index);
    object.xPos = x;
    object.yPos = y;
    document->applyObject(index, object);
}

} // namespace

MoveObjectCommand::MoveObjectCommand(CardDocument *document, qint64 index, qint64 x, qint64 y)
    : QUndoCommand(QStringLiteral("Move"))
    , m_document(document)
    , m_index(index)
    , m_serial(document->mergeSerial())
    , m_fromX(document->textObjects().at(index).xPos)
    , m_fromY(document->textObjects().at(index).yPos)
    , m_toX(x)
    , m_toY(y)
{
}

void MoveObjectCommand::redo()
{
    moveTo(m_document, m_index, m_toX, m_toY);
}

void MoveObjectCommand::undo()
{
    moveTo(m_document, m_index, m_fromX, m_fromY);
}

int MoveObjectCommand::id() const
{
    return CommandIds::MoveObject;
}

bool MoveObjectCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const MoveObjectCommand *>(other);
    if (next->m_index != m_index || next->m_serial != m_serial)
        return false;
    m_toX = next->m_toX;
    m_toY = next->m_toY;
    setObsolete(m_toX == m_fromX && m_toY == m_fromY);
    return true;
}
