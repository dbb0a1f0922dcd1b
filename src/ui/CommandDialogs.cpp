/*
 * Supplies the Qt implementation of CommandDialogs and the switch that lets a test put another in
 * its place. Each method builds a modal Qt dialog, runs it, and turns a cancel into an empty
 * optional, -1 or false. instance() returns whatever setInstance last set, or otherwise a
 * function-static QtCommandDialogs made on first use.
 */
#include "ui/CommandDialogs.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Qt's own dialogs, shown modally.
class QtCommandDialogs final : public CommandDialogs
{
public:
    // AcceptSave with AnyFile accepts a name that does not exist yet. An empty prompt keeps Qt's
    // own label on the accept button. Only the first selected file is returned.
    std::optional<QString> saveFile(QWidget *parent, const QString &title, const QString &prompt,
                                    const QString &suggestedName, const QString &filter) override
    {
        QFileDialog dialog(parent, title);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The dialog itself asks before an existing file is replaced.
        if (!prompt.isEmpty())
            dialog.setLabelText(QFileDialog::Accept, prompt);
        if (!filter.isEmpty())
            dialog.setNameFilter(filter);
        dialog.selectFile(suggestedName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QString> openFile(QWidget *parent, const QString &filter) override
    {
        // An empty path from getOpenFileName means the dialog was cancelled.
        const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    std::optional<QColor> pickColor(QWidget *parent, const QString &prompt, const QColor &initial) override
    {
        // getColor returns an invalid colour when the picker is cancelled.
        const QColor chosen = QColorDialog::getColor(initial, parent, prompt);
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    }

    void showError(QWidget *parent, const QString &title, const QString &message) override
    {
        // Messages name files and carry texts from outside: never rich text.
        QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }

    // The actions are added in caption order with AcceptRole. indexOf then gives the clicked
    // action's position, for example 1 for "Keep" in {"Replace", "Keep"}. The cancel button, which
    // Escape also presses, is not in the list, so it gives -1.
    int choose(QWidget *parent, const QString &title, const QString &message, const QStringList &actionCaptions,
               const QString &cancelCaption) override
    {
        QMessageBox box(QMessageBox::Question, title, message, QMessageBox::NoButton, parent);
        box.setTextFormat(Qt::PlainText);
        QList<QPushButton *> actions;
        for (const QString &caption : actionCaptions)
            actions.append(box.addButton(caption, QMessageBox::AcceptRole));
        QPushButton *cancel = box.addButton(cancelCaption, QMessageBox::RejectRole);
        // With no actions, no default button is set.
        if (!actions.isEmpty())
            box.setDefaultButton(actions.first());
        box.setEscapeButton(cancel);
        box.exec();
        return static_cast<int>(actions.indexOf(box.clickedButton()));
    }

    bool ask(QWidget *parent, const QString &title, const QString &message, const QString &actionCaption,
             const QString &cancelCaption) override
    {
        QMessageBox box(QMessageBox::Question, title, message, QMessageBox::NoButton, parent);
        box.setTextFormat(Qt::PlainText);
        QPushButton *action = box.addButton(actionCaption, QMessageBox::AcceptRole);
        QPushButton *cancel = box.addButton(cancelCaption, QMessageBox::RejectRole);
        box.setDefaultButton(action);
        box.setEscapeButton(cancel);
        box.exec();
        // True only when the action button itself was pressed; Escape presses cancel.
        return box.clickedButton() == action;
    }

    SaveChoice askToSave(QWidget *parent, const QString &documentName) override
    {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Dornvale"),
                        QStringLiteral("Do you want to save the changes to “%1”?").arg(documentName),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(QStringLiteral("Your changes will be lost if you don't save them."));
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        // exec() returns the standard button pressed; any other result, such as closing the box,
        // counts as Cancel.
        switch (box.exec()) {
        case QMessageBox::Save: return SaveChoice::Save;
        case QMessageBox::Discard: return SaveChoice::Discard;
        default: return SaveChoice::Cancel;
        }
    }
};

// Not owned here; null means the Qt dialogs are in use.
CommandDialogs *g_dialogs = nullptr;

} // namespace

QString CommandDialogs::designFilter()
{
    return QCoreApplication::translate("CommandDialogs", "All Files (*);;Dornvale designs (*.dsgn)");
}

CommandDialogs &CommandDialogs::instance()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid.
    static QtCommandDialogs qtDialogs;
    return g_dialogs ? *g_dialogs : qtDialogs;
}

void CommandDialogs::setInstance(CommandDialogs *dialogs)
{
    g_dialogs = dialogs;
}
