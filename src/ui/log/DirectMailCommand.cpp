/*
 * Carries out the address command. It asks the dialog for a request, groups the chosen QSOs into
 * cards, reads the optional address book, writes the addresses through one page sink (the chosen
 * printer or a PDF file) and shows a summary. Any failure shows an error and stops every later
 * step. The last request is kept between runs, so the dialog opens with the previous choices.
 */
#include "ui/log/DirectMailCommand.h"

#include "core/CardDocument.h"
#include "core/OutputGuard.h"
#include "core/log/CardGrouping.h"
#include "core/sending/SendingSettings.h"
#include "render/PdfFileSink.h"
#include "ui/CommandDialogs.h"
#include "ui/PaperDialogs.h"
#include "ui/PrintSettings.h"
#include "ui/PrinterSink.h"
#include "ui/log/LogDialogs.h"
#include "ui/log/LogSession.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPrinter>

#include <memory>

namespace {

// The label sheet of Page Setup from its first free label, or the first
// preset from its first label when Page Setup has none.
PageSetup labelPages(const PrintSettings &settings, const QString &printerName)
{
    // Without a printer name the general page setup is used; otherwise the setup stored for that
    // printer.
    PageSetup page = printerName.isEmpty() ? settings.page : settings.pageFor(printerName);
    if (page.sheet != PageSetup::Sheet::Labels) {
        page.sheet = PageSetup::Sheet::Labels;
        // A setup that is not for labels is replaced by a default LabelSheet starting at position
        // 0.
        page.labels = LabelSheet();
        page.firstPosition = 0;
    }
    return page;
}

} // namespace

DirectMailCommand::DirectMailCommand(QMainWindow *window, const CardDocument *document, LogSession &session)
    : m_window(window)
    , m_document(document)
    , m_session(session)
{
    m_lastRequest.pdfPath = QDir::homePath() + QStringLiteral("/QSL addresses.pdf");
}

void DirectMailCommand::run(const QList<qsizetype> &selected, const QString &logPath)
{
    const std::shared_ptr<const AdifLog> log = m_session.log();
    if (!log)
        return;
    // The address book path is read from the settings on each run, so the dialog shows the current
    // one.
    m_lastRequest.addressBook = SendingSettings::addressBookPath();
    const std::optional<DirectMailRequest> asked =
        LogDialogs::instance().directMail(m_window, m_lastRequest, m_session.grouping().cards.size(), selected.size());
    if (!asked)
        return;
    m_lastRequest = *asked;
    // The choice is saved before any work, so it is kept even if printing fails later.
    SendingSettings::setAddressBookPath(asked->addressBook);

    // The Selected scope passes the table's selected rows through the model; otherwise every
    // chosen record is used.
    const QList<qsizetype> chosen = asked->scope == DirectMailRequest::Scope::Selected
        ? m_session.model().chosenOf(selected)
        : m_session.model().chosen();
    // Cards are grouped with the session's QSOs per card and first number; an empty list means
    // none of the chosen QSOs could be placed.
    const QList<QslCard> cards = CardGrouping::group(*log, chosen, m_session.perCard(), m_session.firstNumber()).cards;
    if (cards.isEmpty()) {
        showError(tr("None of these QSOs can go on a card."));
        return;
    }
    AddressBook book;
    // An empty path skips reading, and the book stays empty.
    if (!asked->addressBook.isEmpty()) {
        if (const Result read = AddressBook::readFile(asked->addressBook, book); !read) {
            showError(read.message());
            return;
        }
    }
    const DirectMail mail(*log, cards, book);

    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<PageSink> sink;
    if (asked->target == DirectMailRequest::Target::Printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Cancelling the printer choice ends the command without a message.
        if (!PaperDialogs::instance().choosePrinter(m_window, *printer))
            return;
        sink = std::make_unique<PrinterSink>(*printer);
    } else {
        const QList<InputFile> inputs = {{tr("the design"), m_document->fileName(), false},
                                         {tr("the log"), logPath, true}};
        // The PDF may not be written over the design file or the log file.
        if (const Result safe = refuseOutputOntoInput(asked->pdfPath, inputs); !safe) {
            showError(safe.message());
            return;
        }
        sink = std::make_unique<PdfFileSink>(asked->pdfPath, tr("Addresses"));
    }
    DirectMailLayout layout;
    layout.kind = asked->kind;
    // Labels follow the page setup of the printer chosen, or the general setup when writing a PDF.
    layout.labels = labelPages(PrintSettings::load(), printer ? printer->printerName() : QString());
    layout.envelope = asked->envelope;
    layout.returnAddress = SendingSettings::returnAddress();
    if (const Result written = mail.write(*sink, layout); !written) {
        showError(written.message());
        return;
    }

    const QString count = cards.size() == 1 ? tr("1 address") : tr("%1 addresses").arg(cards.size());
    QString summary = asked->target == DirectMailRequest::Target::Pdf
        ? tr("%1 written to “%2”.").arg(count, QFileInfo(asked->pdfPath).fileName())
        : tr("%1 sent to the printer.").arg(count);
    for (const QString &problem : book.problems())
        summary += QStringLiteral("\n") + QFileInfo(asked->addressBook).fileName() + QStringLiteral(": ") + problem;
    if (QString unknown = mail.unknownWarning(); !unknown.isEmpty()) {
        // The first letter is capitalised because the warning starts its own sentence.
        unknown[0] = unknown.at(0).toUpper();
        summary += QStringLiteral("\n\n") + unknown + QStringLiteral(".");
    }
    LogDialogs::instance().showSummary(m_window, tr("Address Labels and Envelopes"), summary);
}

void DirectMailCommand::showError(const QString &message) const
{
    CommandDialogs::instance().showError(m_window, tr("Address Labels and Envelopes"), message);
}
