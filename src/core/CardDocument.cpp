/*
 * Carries out every change to a card design as a command on the undo stack. A public edit checks
 * that it would change something, wraps itself in an EditStep where it must be a step of its own,
 * and pushes a command. The command then calls back into the apply functions, which change the
 * design and emit the signal the views listen to. The edit-step counter decides which pushes may
 * merge. Loading and replacing a design bypass the stack and clear it.
 */
#include "core/CardDocument.h"

#include "core/Macros.h"
#include "core/TextObjectProperties.h"
#include "core/commands/AddRemoveObjectCommand.h"
#include "core/commands/ChangeObjectCommand.h"
#include "core/commands/ImportReportCommand.h"
#include "core/commands/RestackObjectCommand.h"
#include "core/commands/SetBackgroundCommand.h"
#include "core/commands/SetCardSizeCommand.h"
#include "core/commands/SetDesignValueCommand.h"
#include "core/commands/SetQslNumberCommand.h"

CardDocument::EditStep::EditStep(CardDocument &document)
    : m_document(&document)
{
    // Ending the step on entry keeps the edits made inside from merging with one made before.
    document.endEditStep();
}

CardDocument::EditStep::~EditStep()
{
    // Ending it again on exit keeps the next edit from merging into this step; the QPointer is
    // null if the document was destroyed first.
    if (m_document)
        m_document->endEditStep();
}

CardDocument::CardDocument(QObject *parent)
    : QObject(parent)
{
    // The modified state is the negation of the stack's clean state, passed on as it changes.
    connect(&m_undoStack, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

CardDocument::~CardDocument()
{
    // The commands go while the document they point to is whole.
    m_undoStack.clear();
}

QVariant CardDocument::objectProperty(ObjectRef ref, ObjectProperty property) const
{
    // An invalid ref gives an empty QVariant instead of reading out of range.
    if (!m_design.isValidRef(ref))
        return {};
    return propertyValue(m_design.objectAt(ref), property);
}

DesignReadOutcome CardDocument::load(const QString &path)
{
    CardDesign design;
    const DesignReadOutcome outcome = ::ReadDataFile(path, design);
    // The design read is put in place even when reading failed; a file without a QSL number keeps
    // the number the document already has.
    replaceDesign(design, outcome.qslText.isEmpty() ? m_qslText : outcome.qslText);
    return outcome;
}

void CardDocument::replaceDesign(const CardDesign &design, const QString &qslText)
{
    m_design = design;
    m_qslText = qslText;
    // Clearing the stack drops the old design's history and leaves the document unmodified.
    m_undoStack.clear();
    emit designReset();
    emit qslTextChanged(m_qslText);
    emit fileNameChanged(m_design.ourFile);
}

Result CardDocument::save(const QString &path)
{
    const Result result = ::SaveDataFile(path, m_design, m_qslText);
    // A failed save leaves the file name and the modified state as they were.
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
    return addObject(CardDesign::defaultTextObject()).index;
}

ObjectRef CardDocument::addObject(const AnyObject &object)
{
    // The new object's index is the count of its kind, which is the end of its list, and its stack
    // position is the count of all objects, which is the top. For example, with two texts and one
    // box, adding a box gives box 1 at position 3.
    const ObjectRef ref{kindOf(object), objectCount(m_design, kindOf(object))};
    const EditStep ownStep(*this);
    push(AddRemoveObjectCommand::add(this, ref, object, m_design.drawingOrder().size()));
    return ref;
}

void CardDocument::deleteObject(ObjectRef ref)
{
    if (!m_design.isValidRef(ref))
        return;
    const EditStep ownStep(*this);
    push(AddRemoveObjectCommand::remove(this, ref));
}

void CardDocument::setObjectProperty(ObjectRef ref, ObjectProperty property, const QVariant &value, EditMerge merge)
{
    // A separate edit is the merging one run inside a step of its own, so it cannot join the edit
    // before or after it.
    if (merge == EditMerge::Separate) {
        const EditStep ownStep(*this);
        setObjectProperty(ref, property, value, EditMerge::Merge);
        return;
    }
    if (!m_design.isValidRef(ref))
        return;
    // The value as the object holds it, so that the steps compare and merge
    // whatever type the caller handed in.
    AnyObject changed = m_design.objectAt(ref);
    // setPropertyValue reports false when the object already has the value, and then nothing is
    // pushed.
    if (!setPropertyValue(changed, property, value))
        return;
    push(new ChangeObjectCommand(this, ref, property, propertyValue(changed, property)));
}

ObjectRef CardDocument::restackObject(ObjectRef ref, StackMove move)
{
    const qsizetype from = m_design.stackPosition(ref);
    if (from < 0)
        return ref;
    const qsizetype top = m_design.drawingOrder().size() - 1;
    qsizetype to = from;
    switch (move) {
    case StackMove::ToFront: to = top; break;
    case StackMove::ToBack: to = 0; break;
    // Forward and Backward are clamped to the ends: Backward from 0 stays at 0, equals from, and
    // makes no edit.
    case StackMove::Forward: to = std::min(from + 1, top); break;
    case StackMove::Backward: to = std::max<qsizetype>(from - 1, 0); break;
    }
    if (to == from)
        return ref;
    const EditStep ownStep(*this);
    push(new RestackObjectCommand(this, from, to));
    // Pushing runs the command's move, so the ref at to is where the object now is, possibly under
    // a new index.
    return m_design.drawingOrder().at(to);
}

void CardDocument::setBackground(const QImage &picture, const QByteArray &jpegData)
{
    const EditStep ownStep(*this);
    push(new SetBackgroundCommand(this, picture, picture.isNull() ? QByteArray() : jpegData));
}

void CardDocument::setCardSize(const std::optional<CardSize> &size)
{
    if (size == m_design.cardSize)
        return;
    const EditStep ownStep(*this);
    push(new SetCardSizeCommand(this, size));
}

void CardDocument::setBlankStock(const CardSize &size, const BlankStock &blank)
{
    // The ground is replaced whole, with picture, size and stock in one command, so a single undo
    // brings back the old background together with the old size.
    const CardGround blankGround{QImage(), QByteArray(), size, blank};
    const EditStep ownStep(*this);
    push(new SetDesignValueCommand<CardGround>(this, tr("Blank Stock"), &CardDocument::applyGround, ground(),
                                               blankGround));
}

void CardDocument::setFieldStyle(const FieldStyle &style)
{
    if (style == m_design.fieldStyle)
        return;
    const EditStep ownStep(*this);
    push(new SetDesignValueCommand<FieldStyle>(this, tr("Field Style"), &CardDocument::applyFieldStyle,
                                               m_design.fieldStyle, style));
}

void CardDocument::importReport(const QString &clipboardText)
{
    // The new table is built in a scratch design, so the document's own table stays untouched
    // until the command runs.
    CardDesign table;
    table.importReport(clipboardText);
    const EditStep ownStep(*this);
    push(new ImportReportCommand(this, table.macroName, table.macroString));
}

void CardDocument::setQslText(const QString &text, EditMerge merge)
{
    if (merge == EditMerge::Separate) {
        const EditStep ownStep(*this);
        setQslText(text, EditMerge::Merge);
        return;
    }
    if (text == m_qslText)
        return;
    push(new SetQslNumberCommand(this, text, SetQslNumberCommand::Typed));
}

void CardDocument::incrementQslNumber()
{
    const EditStep ownStep(*this);
    // Each increment is an undo step of its own.
    push(new SetQslNumberCommand(this, Macros::incrementedQslText(m_qslText), SetQslNumberCommand::Incremented));
}

void CardDocument::undo()
{
    // The open step ends first, so an edit after undo or redo does not merge into a command that
    // was just undone or redone.
    endEditStep();
    m_undoStack.undo();
}

void CardDocument::redo()
{
    endEditStep();
    m_undoStack.redo();
}

void CardDocument::applyInsert(ObjectRef ref, const AnyObject &object, qsizetype stackPosition)
{
    m_design.insertObject(ref, object, stackPosition);
    emit objectAdded(ref);
}

void CardDocument::applyRemove(ObjectRef ref)
{
    m_design.removeObject(ref);
    emit objectRemoved(ref);
}

void CardDocument::applyObjectProperty(ObjectRef ref, ObjectProperty property, const QVariant &value)
{
    m_design.setObjectProperty(ref, property, value);
    emit objectChanged(ref);
}

void CardDocument::applyStackMove(qsizetype from, qsizetype to)
{
    // The moving ref is read before the move, since its index may differ afterwards; both refs are
    // announced.
    const ObjectRef moving = m_design.drawingOrder().at(from);
    const ObjectRef placed = m_design.moveInStack(from, to);
    emit objectRestacked(moving, placed);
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

CardGround CardDocument::ground() const
{
    return {m_design.backgroundImage, m_design.backgroundJpegData, m_design.cardSize, m_design.blankStock};
}

void CardDocument::applyGround(const CardGround &ground)
{
    // Each part of the ground is set, and then both signals go out, since a change of picture can
    // also change the card's size.
    m_design.setBackground(ground.picture, ground.jpegData);
    m_design.cardSize = ground.cardSize;
    m_design.blankStock = ground.blankStock;
    emit backgroundChanged();
    emit cardSizeChanged();
}

void CardDocument::applyFieldStyle(const FieldStyle &style)
{
    m_design.fieldStyle = style;
    emit fieldStyleChanged();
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
