// The part of a dornvale-batch run that plans how the cards are sent: the
// prefix table the window uses, the route of each card, the bureau's order
// and the count per bureau key.

#include "BatchRun.h"

#include "core/SaveFile.h"
#include "core/sending/BureauTable.h"
#include "core/sending/SendingSettings.h"
#include "render/DirectMail.h"
#include "render/PdfFileSink.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Problems of the cards' destinations shown one by one; the rest are counted.
constexpr qsizetype kProblemsShown = 5;

} // namespace

SendingPlan BatchRun::planSending(const AdifLog &log, QList<QslCard> cards) const
{
    QString tableMessage;
    const BureauTable table = BureauTable::load(BureauTable::userFilePath(), tableMessage);
    if (!tableMessage.isEmpty())
        say(QStringLiteral("warning: ") + tableMessage);
    SendingChoice choice;
    choice.via = m_options.via;
    choice.defaultRoute = m_options.defaultVia;
    choice.bureauOrder = m_options.bureauOrder;
    choice.includeNoBureau = m_options.includeNoBureau;
    // Only the bureau's run shows what the log and the table disagree on.
    choice.wordProblems = m_options.bureauOrder;
    const SendingPlan plan = SendingPlan::make(log, std::move(cards), table, choice);
    // What the log and the table disagree on matters for the bureau.
    if (m_options.bureauOrder) {
        for (qsizetype i = 0; i < plan.problems.size() && i < kProblemsShown; ++i)
            say(QStringLiteral("warning: ") + plan.problems.at(i));
        if (plan.problems.size() > kProblemsShown)
            say(QStringLiteral("warning: %1 more problems with where cards go")
                    .arg(plan.problems.size() - kProblemsShown));
    }
    if (const QString warning = plan.noBureauWarning(); !warning.isEmpty())
        say(QStringLiteral("warning: ") + warning);
    return plan;
}

bool BatchRun::reportBundles(const SendingPlan &plan) const
{
    if (m_options.bureauOrder) {
        say(QStringLiteral("Bureau bundles:"));
        for (const QString &line : plan.bundleLines())
            say(QStringLiteral("  ") + line);
    }
    if (m_options.summaryCsv.isEmpty())
        return true;
    if (const Result saved = SaveFile::save(m_options.summaryCsv, plan.bundlesCsv()); !saved) {
        say(saved.message());
        return false;
    }
    return true;
}

QString BatchRun::addressesPath(const QString &cardsDestination) const
{
    if (m_options.pdf) {
        const QFileInfo pdf(cardsDestination);
        return pdf.dir().filePath(pdf.completeBaseName() + QStringLiteral("-addresses.pdf"));
    }
    return QDir(cardsDestination).filePath(QStringLiteral("addresses.pdf"));
}

bool BatchRun::writeAddresses(const AdifLog &log, const QList<QslCard> &cards, const QString &cardsDestination) const
{
    AddressBook book;
    if (!m_options.addressBook.isEmpty()) {
        if (const Result read = AddressBook::readFile(m_options.addressBook, book); !read) {
            say(read.message());
            return false;
        }
        for (qsizetype i = 0; i < book.problems().size() && i < kProblemsShown; ++i)
            say(QStringLiteral("warning: %1: %2")
                    .arg(QDir::toNativeSeparators(m_options.addressBook), book.problems().at(i)));
    }
    const DirectMail mail(log, cards, book);
    if (const QString unknown = mail.unknownWarning(); !unknown.isEmpty())
        say(QStringLiteral("warning: ") + unknown);

    DirectMailLayout layout;
    if (m_options.addresses == BatchOptions::Addresses::Envelope) {
        layout.kind = DirectMailLayout::Kind::Envelopes;
        layout.envelope = m_options.envelope;
        layout.returnAddress = SendingSettings::returnAddress();
    } else {
        layout.labels.sheet = PageSetup::Sheet::Labels;
        if (m_options.sheet == PageSetup::Sheet::Labels) {
            layout.labels.labels = m_options.labels;
            layout.labels.firstPosition = m_options.firstLabel;
        }
    }
    const QString path = addressesPath(cardsDestination);
    PdfFileSink sink(path, QStringLiteral("Addresses"));
    const Result written = mail.write(sink, layout);
    if (!written) {
        say(written.message());
        return false;
    }
    say(QStringLiteral("Wrote %1 to “%2”.")
            .arg(cards.size() == 1 ? QStringLiteral("1 address") : QStringLiteral("%1 addresses").arg(cards.size()),
                 QDir::toNativeSeparators(path)));
    return true;
}
