#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Every dialog that a command shows goes through this interface, so tests can
// answer it without a person. The default implementation uses Qt's dialogs.
class CommandDialogs
{
public:
    virtual ~CommandDialogs() = default;

    enum class SaveChoice { Save, Discard, Cancel };

    // A save dialog; returns the chosen path or nothing when cancelled.
    // filter is a Qt name filter, empty for none.
    virtual std::optional<QString> saveFile(QWidget *parent, const QString &title, const QString &prompt,
                                            const QString &suggestedName, const QString &filter) = 0;
    // An open dialog; filter is a Qt name filter ("A (*.a);;B (*)"), the
    // first one chosen, empty for none.
    virtual std::optional<QString> openFile(QWidget *parent, const QString &filter = QString()) = 0;
    // The colour picker; returns the chosen colour or nothing when cancelled.
    virtual std::optional<QColor> pickColor(QWidget *parent, const QString &prompt, const QColor &initial) = 0;
    // A message box with plain text.
    virtual void showError(QWidget *parent, const QString &title, const QString &message) = 0;
    // A question with an action and a cancel button; returns true for the action.
    virtual bool ask(QWidget *parent, const QString &title, const QString &message, const QString &actionCaption,
                     const QString &cancelCaption) = 0;

    // A question with several actions (the first is the default) and a
    // cancel button; returns the index of the action, or -1 for cancel.
    virtual int choose(QWidget *parent, const QString &title, const QString &message, const QStringList &actionCaptions,
                       const QString &cancelCaption) = 0;

    // The question before a window with unsaved changes closes: Save,
    // Discard (close without saving) or Cancel (keep the window open).
    virtual SaveChoice askToSave(QWidget *parent, const QString &documentName) = 0;

    // The filter of the dialogs that open and save designs: all files first,
    // so that designs saved without an extension show, then ".dsgn" ones.
    static QString designFilter();

    // The dialogs in use; Qt's own unless a test has set others.
    static CommandDialogs &instance();
    // Sets the dialogs in use (nullptr restores Qt's); the caller keeps ownership.
    static void setInstance(CommandDialogs *dialogs);
};
