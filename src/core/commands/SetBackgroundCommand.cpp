#include "core/commands/SetBackgroundCommand.h"

#include "core/CardDocument.h"

SetBackgroundCommand::SetBackgroundCommand(CardDocument *document, const QImage &picture, const QByteArray &jpegData)
    : QUndoCommand(QStringLiteral("Set Background Image"))
    , m_document(document)
    , m_oldPicture(document->design().backgroundImage)
    , m_newPicture(picture)
    , m_oldJpegData(document->design().backgroundJpegData)
    , m_newJpegData(jpegData)
{
}

void SetBackgroundCommand::redo()
{
    m_document->applyBackground(m_newPicture, m_newJpegData);
}

void SetBackgroundCommand::undo()
{
    m_document->applyBackground(m_oldPicture, m_oldJpegData);
}
