#pragma once

#include "core/Result.h"
#include "core/log/AdifLog.h"
#include "core/log/QslCard.h"
#include "core/sending/AddressBook.h"
#include "core/sending/CardAddress.h"
#include "render/PageSetup.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class PageSink;

// How the addresses of direct mail are printed: on the labels of a label
// sheet from its first free label, or each on an envelope with the sender's
// address.
struct DirectMailLayout
{
    enum class Kind { Labels, Envelopes };

    Kind kind = Kind::Labels;
    PageSetup labels; // with Labels: the sheet, its first free label and the offset
    QString envelope = QStringLiteral("DL"); // with Envelopes: a name EnvelopeSize knows
    QStringList returnAddress;
};

// The direct mail of a run of cards, for dornvale-batch and the window
// alike: the address of each card in card order (so that card and label stay
// together), the cards whose address is not known, and the pages that carry
// the addresses.
class DirectMail
{
    Q_DECLARE_TR_FUNCTIONS(DirectMail)

public:
    DirectMail(const AdifLog &log, const QList<QslCard> &cards, const AddressBook &book);

    const QList<CardAddress> &addresses() const { return m_addresses; }
    // The calls of the cards whose address is not known, in card order.
    QStringList unknownCalls() const { return callsWithoutAddress(m_addresses); }
    // "no address is known for 2 of the cards: DL1ABC, JA1XYZ"; empty when
    // every address is known.
    QString unknownWarning() const;

    // The addresses as layout says, into sink (a PDF file or a printer),
    // which is finished. An unknown address leaves its label or envelope
    // blank, so the order holds.
    Result write(PageSink &sink, const DirectMailLayout &layout) const;

private:
    QList<CardAddress> m_addresses;
};
