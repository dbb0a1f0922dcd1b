/*
 * Provides the Qt implementation of LogDialogs, and the switch that lets another implementation
 * take its place. Each method opens a modal dialog and returns nothing when it is cancelled.
 * instance() gives the set passed to setInstance when there is one, else a single QtLogDialogs
 * made on first use.
 */
#include "ui/log/LogDialogs.h"

#include "ui/log/DirectMailDialog.h"
#include "ui/log/MakeCardsDialog.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

// What a dialog asked for was answered with; nothing when cancelled.
template <typename Dialog> auto answerOf(Dialog &dialog) -> std::optional<decltype(dialog.request())>
{
    // Works for any dialog with exec() and request(); request() is read only after the dialog is
    // accepted.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.request();
}

class QtLogDialogs final : public LogDialogs
{
public:
    std::optional<QString> openLog(QWidget *parent) override
    {
        const QString path =
            QFileDialog::getOpenFileName(parent, QStringLiteral("Open Log"), QString(),
                                         QStringLiteral("ADIF logs (*.adi *.adif *.ADI *.ADIF);;All files (*)"));
        // getOpenFileName gives an empty path when cancelled.
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }

    std::optional<MakeCardsRequest> makeCards(QWidget *parent, const MakeCardsRequest &last, qsizetype shownCards,
                                              qsizetype selectedQsos) override
    {
        MakeCardsDialog dialog(last, shownCards, selectedQsos, parent);
        return answerOf(dialog);
    }

    std::optional<DirectMailRequest> directMail(QWidget *parent, const DirectMailRequest &last, qsizetype shownCards,
                                                qsizetype selectedQsos) override
    {
        DirectMailDialog dialog(last, shownCards, selectedQsos, parent);
        return answerOf(dialog);
    }

    void showSummary(QWidget *parent, const QString &title, const QString &text) override
    {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
        // Plain text, so the summary is never read as rich text.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

LogDialogs *g_dialogs = nullptr;

} // namespace

LogDialogs &LogDialogs::instance()
{
    static QtLogDialogs qtDialogs;
    // g_dialogs is not owned here; whoever passed it to setInstance keeps it alive.
    return g_dialogs ? *g_dialogs : qtDialogs;
}

void LogDialogs::setInstance(LogDialogs *dialogs)
{
    g_dialogs = dialogs;
}
