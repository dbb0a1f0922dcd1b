#include "ui/UndoKeysToDocument.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

// The line edit that takes the keys for a focus widget, if any.
QLineEdit *lineEditOf(QObject *object)
{
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return edit;
    if (auto *box = qobject_cast<QComboBox *>(object))
        return box->lineEdit();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(object))
        return spin->findChild<QLineEdit *>();
    return nullptr;
}

} // namespace

void UndoKeysToDocument::install()
{
    // Guarded: a later application object (as in tests) gets a filter anew.
    static QPointer<UndoKeysToDocument> filter;
    if (filter || !qApp)
        return;
    filter = new UndoKeysToDocument(qApp);
    qApp->installEventFilter(filter);
}

bool UndoKeysToDocument::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = key->matches(QKeySequence::Redo);
    if (!undo && !redo)
        return false;
    const QLineEdit *edit = lineEditOf(watched);
    if (!edit || (undo ? edit->isUndoAvailable() : edit->isRedoAvailable()))
        return false;
    // Not taken by the field: the shortcut goes on to the Edit menu.
    event->ignore();
    return true;
}
