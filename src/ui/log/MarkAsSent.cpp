#include "ui/log/MarkAsSent.h"

#include "core/log/AdifReader.h"
#include "core/log/AdifSentMarker.h"
#include "ui/CommandDialogs.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include <optional>

namespace {

QString title()
{
    return MarkAsSent::tr("Mark as Sent");
}

// Whether to mark, and whether to mark the QSOs sent already again; nothing
// when the user declines.
std::optional<bool> askMarkAgain(QWidget *parent, qsizetype total, qsizetype already, const QString &logName)
{
    CommandDialogs &dialogs = CommandDialogs::instance();
    if (already == 0) {
        const QString question =
            MarkAsSent::tr("Mark %Ln QSO(s) as sent in %1?", nullptr, static_cast<int>(total)).arg(logName);
        if (!dialogs.ask(parent, title(), question, MarkAsSent::tr("Yes"), MarkAsSent::tr("No")))
            return std::nullopt;
        return false;
    }
    const QLocale locale;
    if (already == total) {
        const QString question =
            MarkAsSent::tr("All QSOs on these cards are marked as sent already (%1). Mark them again in %2, "
                           "with today's date?")
                .arg(locale.toString(total), logName);
        if (!dialogs.ask(parent, title(), question, MarkAsSent::tr("Mark Again"), MarkAsSent::tr("No")))
            return std::nullopt;
        return true;
    }
    const QString question =
        MarkAsSent::tr("QSOs on these cards: %1. Marked as sent already: %2 (these keep their date and route).\n\n"
                       "Mark the other %3 as sent in %4?")
            .arg(locale.toString(total), locale.toString(already), locale.toString(total - already), logName);
    const int choice =
        dialogs.choose(parent, title(), question, {MarkAsSent::tr("Mark New Ones"), MarkAsSent::tr("Mark All Again")},
                       MarkAsSent::tr("Don't Mark"));
    if (choice < 0)
        return std::nullopt;
    return choice == 1;
}

} // namespace

std::shared_ptr<AdifLog> MarkAsSent::offer(QWidget *parent, const AdifLog &log, const QList<qsizetype> &records,
                                           const QString &via)
{
    const qsizetype already = std::count_if(records.cbegin(), records.cend(), [&log](qsizetype index) {
        return index >= 0 && index < log.records.size() && isMarkedSent(log.records.at(index));
    });
    const QString logName = QFileInfo(log.path).fileName();
    const std::optional<bool> markAgain = askMarkAgain(parent, records.size(), already, logName);
    if (!markAgain)
        return nullptr;

    const SentMark mark{QDateTime::currentDateTimeUtc().date(), via, *markAgain};
    if (const Result marked = markQslSent(log, records, mark); !marked) {
        CommandDialogs::instance().showError(parent, title(), marked.message());
        return nullptr;
    }
    // The table shows the log as it is now.
    auto reread = std::make_shared<AdifLog>();
    if (const Result read = readAdifFile(log.path, *reread); !read) {
        CommandDialogs::instance().showError(parent, title(), read.message());
        return nullptr;
    }
    return reread;
}
