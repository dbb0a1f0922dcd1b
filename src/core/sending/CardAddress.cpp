/*
 * Works out where a direct card is mailed and what its label shows. A QSL_VIA manager named in any
 * of the card's QSOs wins; after that comes the first usable ADDRESS field, then the address book
 * by the call, then by its home call. callsWithoutAddress() collects the calls still left without
 * lines.
 */
#include "core/sending/CardAddress.h"

#include "core/sending/CallSign.h"

QStringList CardAddress::printedLines() const
{
    QStringList printed = lines;
    // The call goes on top unless the first line already equals it regardless of case: the lines
    // {"dl1abc", "Main St"} with call DL1ABC print unchanged.
    if (printed.isEmpty() || printed.first().compare(call, Qt::CaseInsensitive) != 0)
        printed.prepend(call);
    return printed;
}

CardAddress cardAddress(const AdifLog &log, const QslCard &card, const AddressBook &book)
{
    CardAddress address;
    address.call = card.call;
    for (qsizetype index : card.records) {
        const QString via = log.records.at(index).value(QLatin1StringView("QSL_VIA")).trimmed();
        // A manager's card returns here even when the book has no lines for that manager, so the
        // QSOs' ADDRESS is never tried for it.
        if (const QslVia manager = readQslVia(via); !via.isEmpty() && manager.understood && !manager.call.isEmpty()) {
            address.call = manager.call;
            address.lines = book.address(manager.call);
            return address;
        }
    }
    for (qsizetype index : card.records) {
        address.lines = addressLines(log.records.at(index).value(QLatin1StringView("ADDRESS")));
        if (address.isKnown())
            return address;
    }
    address.lines = book.address(card.call);
    if (!address.isKnown())
        address.lines = book.address(splitPortableCall(card.call).home);
    return address;
}

QStringList callsWithoutAddress(const QList<CardAddress> &addresses)
{
    QStringList calls;
    for (const CardAddress &address : addresses) {
        if (!address.isKnown())
            calls << address.call;
    }
    return calls;
}
