#include "render/DirectMail.h"

#include "render/AddressPages.h"
#include "render/EnvelopeSize.h"

DirectMail::DirectMail(const AdifLog &log, const QList<QslCard> &cards, const AddressBook &book)
{
    m_addresses.reserve(cards.size());
    for (const QslCard &card : cards)
        m_addresses.append(cardAddress(log, card, book));
}

QString DirectMail::unknownWarning() const
{
    const QStringList unknown = unknownCalls();
    if (unknown.isEmpty())
        return QString();
    return tr("no address is known for %1 of the cards: %2")
        .arg(unknown.size())
        .arg(unknown.join(QStringLiteral(", ")));
}

Result DirectMail::write(PageSink &sink, const DirectMailLayout &layout) const
{
    QList<QStringList> printed;
    printed.reserve(m_addresses.size());
    for (const CardAddress &address : m_addresses)
        printed.append(address.printedLines());
    if (layout.kind == DirectMailLayout::Kind::Labels)
        return AddressPages::writeLabels(sink, layout.labels, printed);
    const EnvelopeSize *envelope = EnvelopeSize::find(layout.envelope);
    if (!envelope)
        return Result::failure(tr("There is no envelope called %1.").arg(layout.envelope));
    return AddressPages::writeEnvelopes(sink, *envelope, layout.returnAddress, printed);
}
