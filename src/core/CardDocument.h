#pragma once

#include "core/CardDesign.h"
#include "core/DesignFile.h"
#include "core/ObjectProperty.h"
#include "core/Result.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoStack>
#include <QVariant>

class AddRemoveObjectCommand;
class ChangeObjectCommand;
class ImportReportCommand;
class QUndoCommand;
class RestackObjectCommand;
class SetBackgroundCommand;
class SetCardSizeCommand;
class SetQslNumberCommand;

// What the card is drawn on: a background picture (with the JPEG bytes it
// came from) or blank stock, and the card's size on paper.
struct CardGround
{
    QImage picture;
    QByteArray jpegData;
    std::optional<CardSize> cardSize;
    std::optional<BlankStock> blankStock;
};

// How an edit meets the open edit step (see CardDocument::endEditStep()).
enum class EditMerge {
    // Joins the open step when it goes on with the same change: typing on
    // in a field, a drag moving on.
    Merge,
    // Is an undo step of its own.
    Separate,
};

// A change of an object's place in the stacking order.
enum class StackMove {
    ToFront, // on top of every other object
    ToBack, // under every other object
    Forward, // one place up
    Backward, // one place down
};

// One open card design: the design, its QSL number and file, and the undo
// history of every change made to them. It is the only code that changes the
// design; every edit is a command on its undo stack, and every change, done,
// undone or redone, is announced by a signal, so that any number of views
// stay current. The modified state is the stack's clean state.
class CardDocument : public QObject
{
    Q_OBJECT
public:
    // Holds the edits made while it lives in an edit step of their own: the
    // open step ends where it is made and where it goes. A drag holds one
    // from the press to the release, so all its moves are one step.
    class EditStep
    {
    public:
        explicit EditStep(CardDocument &document);
        ~EditStep();
        EditStep(const EditStep &) = delete;
        EditStep &operator=(const EditStep &) = delete;

    private:
        QPointer<CardDocument> m_document;
    };

    explicit CardDocument(QObject *parent = nullptr);
    ~CardDocument() override;

    const CardDesign &design() const { return m_design; }
    const QList<TextObjectClass> &textObjects() const { return m_design.textObjects; }
    // One property of object ref; no value when there is no such object or
    // its kind has no such property. An index is that of a text object.
    QVariant objectProperty(ObjectRef ref, ObjectProperty property) const;
    QVariant objectProperty(qint64 index, ObjectProperty property) const
    {
        return objectProperty(ObjectRef::text(index), property);
    }
    // The QSL number as it stands in the QSL field; $$NUM shows it.
    QString qslText() const { return m_qslText; }
    // The design file that Save writes; empty = none yet.
    QString fileName() const { return m_design.ourFile; }
    bool isModified() const { return !m_undoStack.isClean(); }
    QUndoStack *undoStack() { return &m_undoStack; }
    CardSnapshot snapshot() const { return m_design.snapshot(m_qslText); }

    // Reads a design file into this document in place of its design: no undo
    // step, not modified. The objects read before a failure stay (the file
    // name is then not taken).
    DesignReadOutcome load(const QString &path);
    // Puts a whole design made elsewhere in place, as reading a file does: no
    // undo step, not modified.
    void replaceDesign(const CardDesign &design, const QString &qslText);
    // Writes the design and the QSL number to path; on success path becomes
    // the document's file and the document is no longer modified.
    Result save(const QString &path);

    // ---- Edits: each is a step on the undo stack, or merges into one ----
    // Appends a text object with the default values; returns its index.
    qint64 addTextObject();
    // Puts object on top of all others; returns where it is.
    ObjectRef addObject(const AnyObject &object);
    void deleteObject(ObjectRef ref);
    void deleteTextObject(qint64 index) { deleteObject(ObjectRef::text(index)); }
    // Sets one property of object index to value (of the type ObjectProperty
    // names). With Merge, changes of the same property of the same object
    // join into one step until the edit step ends: typing in a field, the
    // moves of a drag. A value the object has already is no edit.
    void setObjectProperty(ObjectRef ref, ObjectProperty property, const QVariant &value,
                           EditMerge merge = EditMerge::Merge);
    void setObjectProperty(qint64 index, ObjectProperty property, const QVariant &value,
                           EditMerge merge = EditMerge::Merge)
    {
        setObjectProperty(ObjectRef::text(index), property, value, merge);
    }
    // Moves object ref in the stacking order; returns where it is then (an
    // object keeps its kind's list in stacking order, so its index may
    // change). A move that changes nothing is no edit.
    ObjectRef restackObject(ObjectRef ref, StackMove move);
    void setBackground(const QImage &picture, const QByteArray &jpegData = {});
    // Sets the card's size on paper; no size takes a set one away, so the
    // card prints at the standard size again.
    void setCardSize(const std::optional<CardSize> &size);
    // Makes the card blank stock of size: takes the background away, in one
    // undo step.
    void setBlankStock(const CardSize &size, const BlankStock &blank);
    // How the QSOs' fields print ($$DATE's format, slashed zeros).
    void setFieldStyle(const FieldStyle &style);
    // Replaces the macro table with the one built from report text.
    void importReport(const QString &clipboardText);
    // The QSL number typed (merged like typing in a field) or set by the program.
    void setQslText(const QString &text, EditMerge merge = EditMerge::Merge);
    void incrementQslNumber();

    // Ends the open edit step: the next edit starts an undo step of its own
    // (a field lost the focus, another object became current).
    void endEditStep() { ++m_editStep; }

    void undo();
    void redo();

signals:
    void objectAdded(ObjectRef ref);
    void objectRemoved(ObjectRef ref);
    void objectChanged(ObjectRef ref);
    // The object from moved in the stacking order and is now to; the others
    // of its kind may have moved in their list as well.
    void objectRestacked(ObjectRef from, ObjectRef to);
    void backgroundChanged();
    void cardSizeChanged();
    void fieldStyleChanged();
    void macrosChanged();
    void qslTextChanged(const QString &text);
    // The whole design was replaced (a file was read).
    void designReset();
    void fileNameChanged(const QString &fileName);
    void modifiedChanged(bool modified);

private:
    // The commands change the design through these, without an undo step.
    friend class AddRemoveObjectCommand;
    friend class ChangeObjectCommand;
    friend class ImportReportCommand;
    friend class RestackObjectCommand;
    friend class SetBackgroundCommand;
    friend class SetCardSizeCommand;
    friend class SetQslNumberCommand;

    // The open edit step; commands that merge take only those of their own step.
    int editStep() const { return m_editStep; }
    void push(QUndoCommand *command);

    void applyInsert(ObjectRef ref, const AnyObject &object, qsizetype stackPosition);
    void applyRemove(ObjectRef ref);
    void applyObjectProperty(ObjectRef ref, ObjectProperty property, const QVariant &value);
    void applyStackMove(qsizetype from, qsizetype to);
    void applyBackground(const QImage &picture, const QByteArray &jpegData);
    void applyCardSize(const std::optional<CardSize> &size);
    // Emits backgroundChanged and cardSizeChanged.
    void applyGround(const CardGround &ground);
    void applyFieldStyle(const FieldStyle &style);
    CardGround ground() const;
    void applyMacros(const QStringList &names, const QStringList &values);
    void applyQslText(const QString &text);

    CardDesign m_design;
    QString m_qslText;
    QUndoStack m_undoStack;
    int m_editStep = 0;
};
