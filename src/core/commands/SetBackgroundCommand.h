#pragma once

#include <QByteArray>
#include <QImage>
#include <QUndoCommand>

class CardDocument;

// Replaces the background picture and its kept JPEG bytes. It holds the old
// and the new picture as shared Qt values, never a copy of their pixels.
class SetBackgroundCommand : public QUndoCommand
{
public:
    SetBackgroundCommand(CardDocument *document, const QImage &picture, const QByteArray &jpegData);

    void redo() override;
    void undo() override;

private:
    CardDocument *m_document;
    QImage m_oldPicture, m_newPicture;
    QByteArray m_oldJpegData, m_newJpegData;
};
