#pragma once

#include "core/CardDesign.h"
#include "core/DesignFile.h"
#include "core/Result.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

class QUndoCommand;

// The parts of a text object that one edit changes.
enum class ObjectProperty { Name, Text, Font, Size, Bold, Italic, Underline, Color };

// One open card design: the design, its QSL number and file, and the undo
// history of every change made to them. It is the only code that changes the
// design; every edit is a command on its undo stack, and every change, done,
// undone or redone, is announced by a signal, so that any number of views
// stay current. The modified state is the stack's clean state.
class CardDocument : public QObject
{
    Q_OBJECT
public:
    explicit CardDocument(QObject *parent = nullptr);
    ~CardDocument() override;

    const CardDesign &design() const { return m_design; }
    const QList<TextObjectClass> &textObjects() const { return m_design.textObjects; }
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

    // ---- Edits: each is one step on the undo stack ----
    // Appends an object with the default values; returns its index.
    qint64 addTextObject();
    void deleteTextObject(qint64 index);
    // Changes one property of an object: object holds the new value (its
    // other fields are ignored). Repeated changes of the same property of the
    // same object merge into one step until endMergedEdit().
    void changeTextObject(qint64 index, ObjectProperty property, const TextObjectClass &object);
    // Moves an object's baseline start to (x, y). Moves merge into one step
    // until endMergedEdit(): a drag ends it at its press and its release.
    void moveTextObject(qint64 index, qint64 x, qint64 y);
    void setBackground(const QImage &picture, const QByteArray &jpegData = {});
    // Sets the card's size on paper; no size takes a set one away, so the
    // card prints at the standard size again.
    void setCardSize(const std::optional<CardSize> &size);
    // Replaces the macro table with the one built from report text.
    void importReport(const QString &clipboardText);
    // The QSL number typed (merged like typing in a field) or incremented.
    void setQslText(const QString &text);
    void incrementQslNumber();

    // The next edit starts an undo step of its own.
    void endMergedEdit() { ++m_mergeSerial; }
    int mergeSerial() const { return m_mergeSerial; }

    void undo();
    void redo();

    // ---- Applied by the commands only; no undo step ----
    void applyInsert(qint64 index, const TextObjectClass &object);
    void applyRemove(qint64 index);
    void applyObject(qint64 index, const TextObjectClass &object);
    void applyBackground(const QImage &picture, const QByteArray &jpegData);
    void applyCardSize(const std::optional<CardSize> &size);
    void applyMacros(const QStringList &names, const QStringList &values);
    void applyQslText(const QString &text);

signals:
    void objectAdded(qint64 index);
    void objectRemoved(qint64 index);
    void objectChanged(qint64 index);
    void backgroundChanged();
    void cardSizeChanged();
    void macrosChanged();
    void qslTextChanged(const QString &text);
    // The whole design was replaced (a file was read).
    void designReset();
    void fileNameChanged(const QString &fileName);
    void modifiedChanged(bool modified);

private:
    void push(QUndoCommand *command);

    CardDesign m_design;
    QString m_qslText;
    QUndoStack m_undoStack;
    int m_mergeSerial = 0;
};
