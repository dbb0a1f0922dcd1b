#pragma once

#include <QObject>

// Lets Ctrl+Z and Ctrl+Shift+Z reach the window's Edit menu from a text
// field that has nothing of its own to undo or redo. A field takes these
// keys for itself whether or not it has anything to undo, so without this a
// move made on the card could not be undone while the cursor is in a field.
class UndoKeysToDocument : public QObject
{
    Q_OBJECT

public:
    // Watches the whole application, once.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
