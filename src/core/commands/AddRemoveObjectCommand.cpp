#include "core/commands/AddRemoveObjectCommand.h"

#include "core/CardDocument.h"

#include <QCoreApplication>

namespace {

// The Edit menu's name of adding an object of kind.
QString addText(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text: break;
    case ObjectKind::Box: return QCoreApplication::translate("AddRemoveObjectCommand", "Add Box");
    case ObjectKind::Line: return QCoreApplication::translate("AddRemoveObjectCommand", "Add Line");
    case ObjectKind::QsoTable: return QCoreApplication::translate("AddRemoveObjectCommand", "Add QSO Table");
    case ObjectKind::Picture: return QCoreApplication::translate("AddRemoveObjectCommand", "Add Picture");
    case ObjectKind::QrCode: return QCoreApplication::translate("AddRemoveObjectCommand", "Add QR Code");
    }
    return QStringLiteral("Add Text Object");
}

} // namespace

AddRemoveObjectCommand *AddRemoveObjectCommand::add(CardDocument *document, ObjectRef ref, const AnyObject &object,
                                                    qsizetype stackPosition)
{
    return new AddRemoveObjectCommand(addText(ref.kind), Direction::Add, document, ref, object, stackPosition);
}

AddRemoveObjectCommand *AddRemoveObjectCommand::remove(CardDocument *document, ObjectRef ref)
{
    return new AddRemoveObjectCommand(QStringLiteral("Delete"), Direction::Remove, document, ref,
                                      document->design().objectAt(ref), document->design().stackPosition(ref));
}

AddRemoveObjectCommand::AddRemoveObjectCommand(const QString &text, Direction direction, CardDocument *document,
                                               ObjectRef ref, const AnyObject &object, qsizetype stackPosition)
    : QUndoCommand(text)
    , m_document(document)
    , m_direction(direction)
    , m_ref(ref)
    , m_object(object)
    , m_stackPosition(stackPosition)
{
}

void AddRemoveObjectCommand::redo()
{
    if (m_direction == Direction::Add)
        insert();
    else
        takeOut();
}

void AddRemoveObjectCommand::undo()
{
    if (m_direction == Direction::Add)
        takeOut();
    else
        insert();
}

void AddRemoveObjectCommand::insert()
{
    m_document->applyInsert(m_ref, m_object, m_stackPosition);
}

void AddRemoveObjectCommand::takeOut()
{
    m_document->applyRemove(m_ref);
}
