#include "core/CardDocument.h"

#include "core/Macros.h"
#include "core/commands/AddObjectCommand.h"
#include "core/commands/ChangeObjectCommand.h"
#include "core/commands/DeleteObjectCommand.h"
#include "core/commands/ImportReportCommand.h"
#include "core/commands/MoveObjectCommand.h"
#include "core/commands/SetBackgroundCommand.h"
#include "core/commands/SetCardSizeCommand.h"
#include "core/commands/SetQslNumberCommand.h"

CardDocument::CardDocument(QObject *parent)
    : QObject(parent)
{
    connect(&m_undoStack, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

CardDocument::~CardDocument()
{
    // The commands go while the document they point to is whole.
    m_undoStack.clear();
}

DesignReadOutcome CardDocument::load(const QString &path)
{
    CardDesign design;
    const DesignReadOutcome outcome = ::ReadDataFile(path, design);
    replaceDesign(design, outcome.qslText.isEmpty() ? m_qslText : outcome.qslText);
    return outcome;
}

void CardDocument::replaceDesign(const CardDesign &design, const QString &qslText)
{
    m_design = design;
    m_qslText = qslText;
    m_undoStack.clear();
    emit designReset();
    emit qslTextChanged(m_qslText);
    emit fileNameChanged(m_design.ourFile);
}

Result CardDocument::save(const QString &path)
{
    const Result result = ::SaveDataFile(path, m_design, m_qslText);
    if (!result)
        return result;
    if (m_design.ourFile != path) {
        m_design.ourFile = path;
        emit fileNameChanged(path);
    }
    m_undoStack.setClean();
    return result;
}

void CardDocument::push(QUndoCommand *command)
{
    m_undoStack.push(command);
}

qint64 CardDocument::addTextObject()
{
    endMergedEdit();
    const qint64 index = m_design.textObjects.size();
    push(new AddObjectCommand(this, index, CardDesign::defaultTextObject()));
    endMergedEdit();
    return index;
}

void CardDocument::deleteTextObject(qint64 index)
{
    if (!m_design.isValidIndex(index))
        return;
    endMergedEdit();
    push(new DeleteObjectCommand(this, index));
    endMergedEdit();
}

void CardDocument::changeTextObject(qint64 index, ObjectProperty property, const TextObjectClass &object)
{
    if (!m_design.isValidIndex(index))
        return;
    TextObjectClass changed = m_design.textObjects.at(index);
    switch (property) {
    case ObjectProperty::Name: changed.name = object.name; break;
    case ObjectProperty::Text: changed.text = object.text; break;
    case ObjectProperty::Font: changed.font = object.font; break;
    case ObjectProperty::Size: changed.textSize = object.textSize; break;
    case ObjectProperty::Bold: changed.textBold = object.textBold; break;
    case ObjectProperty::Italic: changed.textItalic = object.textItalic; break;
    case ObjectProperty::Underline: changed.textUnderline = object.textUnderline; break;
    case ObjectProperty::Color:
        changed.textRed = object.textRed;
        changed.textGreen = object.textGreen;
        changed.textBlue = object.textBlue;
        break;
    }
    if (changed == m_design.textObjects.at(index))
        return;
    push(new ChangeObjectCommand(this, index, property, changed));
}

void CardDocument::moveTextObject(qint64 index, qint64 x, qint64 y)
{
    if (!m_design.isValidIndex(index))
        return;
    const TextObjectClass &object = m_design.textObjects.at(index);
    if (object.xPos == x && object.yPos == y)
        return;
    push(new MoveObjectCommand(this, index, x, y));
}

void CardDocument::setBackground(const QImage &picture, const QByteArray &jpegData)
{
    endMergedEdit();
    push(new SetBackgroundCommand(this, picture, picture.isNull() ? QByteArray() : jpegData));
    endMergedEdit();
}

void CardDocument::setCardSize(const std::optional<CardSize> &size)
{
    if (size == m_design.cardSize)
        return;
    endMergedEdit();
    push(new SetCardSizeCommand(this, size));
    endMergedEdit();
}

void CardDocument::importReport(const QString &clipboardText)
{
    CardDesign table;
    table.importReport(clipboardText);
    endMergedEdit();
    push(new ImportReportCommand(this, table.macroName, table.macroString));
    endMergedEdit();
}

void CardDocument::setQslText(const QString &text)
{
    if (text == m_qslText)
        return;
    push(new SetQslNumberCommand(this, text, SetQslNumberCommand::Typed));
}

void CardDocument::incrementQslNumber()
{
    endMergedEdit();
    push(new SetQslNumberCommand(this, Macros::incrementedQslText(m_qslText), SetQslNumberCommand::Incremented));
    endMergedEdit();
}

void CardDocument::undo()
{
    endMergedEdit();
    m_undoStack.undo();
}

void CardDocument::redo()
{
    endMergedEdit();
    m_undoStack.redo();
}

void CardDocument::applyInsert(qint64 index, const TextObjectClass &object)
{
    m_design.textObjects.insert(index, object);
    emit objectAdded(index);
}

void CardDocument::applyRemove(qint64 index)
{
    m_design.textObjects.removeAt(index);
    emit objectRemoved(index);
}

void CardDocument::applyObject(qint64 index, const TextObjectClass &object)
{
    m_design.textObjects[index] = object;
    emit objectChanged(index);
}

void CardDocument::applyBackground(const QImage &picture, const QByteArray &jpegData)
{
    m_design.setBackground(picture, jpegData);
    emit backgroundChanged();
}

void CardDocument::applyCardSize(const std::optional<CardSize> &size)
{
    m_design.cardSize = size;
    emit cardSizeChanged();
}

void CardDocument::applyMacros(const QStringList &names, const QStringList &values)
{
    m_design.macroName = names;
    m_design.macroString = values;
    emit macrosChanged();
}

void CardDocument::applyQslText(const QString &text)
{
    m_qslText = text;
    emit qslTextChanged(text);
}
