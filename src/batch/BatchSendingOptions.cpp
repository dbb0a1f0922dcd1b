#include "BatchSendingOptions.h"

#include "core/sending/SendingPlan.h"
#include "render/EnvelopeSize.h"

#include <QCommandLineParser>

namespace {

enum Option { Via, DefaultVia, Sort, IncludeNoBureau, SummaryCsv, Addresses, AddressBook, Envelope };

// A route letter, or an empty string.
QString routeOption(const QString &text)
{
    const QString route = text.trimmed().toUpper();
    return CardRoutes::isRoute(route) ? route : QString();
}

} // namespace

BatchSendingOptions::BatchSendingOptions()
{
    m_options = {
        QCommandLineOption(
            QStringLiteral("via"),
            QStringLiteral("Only the cards sent via B (bureau), D (direct), E (electronic) or M (manager), and "
                           "the route marked as QSL_SENT_VIA. A card's route is the QSL_SENT_VIA of its QSOs, "
                           "else --default-via. With B: sorted for the bureau, without the cards for countries "
                           "that have no bureau."),
            QStringLiteral("B|D|E|M")),
        QCommandLineOption(QStringLiteral("default-via"),
                           QStringLiteral("The route of cards whose QSOs name none (default B)."),
                           QStringLiteral("B|D|E|M")),
        QCommandLineOption(QStringLiteral("sort"),
                           QStringLiteral("The order of the cards: log, or bureau: by bureau key (the country's "
                                          "prefix), then by the call the card is sent to. Bureau with --via B, "
                                          "else log."),
                           QStringLiteral("log|bureau")),
        QCommandLineOption(QStringLiteral("include-no-bureau"),
                           QStringLiteral("With --via B: keep the cards for countries without a QSL bureau.")),
        QCommandLineOption(QStringLiteral("summary-csv"),
                           QStringLiteral("Write the count of cards per bureau key into FILE (CSV)."),
                           QStringLiteral("FILE")),
        QCommandLineOption(QStringLiteral("addresses"),
                           QStringLiteral("Also write the address of every card, in card order, beside the cards: "
                                          "labels (on the --sheet label sheet, default L7160) or envelope (a page "
                                          "each, --envelope)."),
                           QStringLiteral("labels|envelope")),
        QCommandLineOption(QStringLiteral("address-book"),
                           QStringLiteral("Addresses for calls whose QSOs have no ADDRESS: a CSV file, the call "
                                          "then the address lines."),
                           QStringLiteral("FILE")),
        QCommandLineOption(QStringLiteral("envelope"),
                           QStringLiteral("The envelope for --addresses envelope: DL (default), C6, C5 or US10."),
                           QStringLiteral("DL|C6|C5|US10")),
    };
}

QString BatchSendingOptions::read(const QCommandLineParser &parser, BatchOptions &o) const
{
    const auto isSet = [&](Option option) { return parser.isSet(m_options.at(option)); };
    const auto value = [&](Option option) { return parser.value(m_options.at(option)); };
    if (isSet(Via)) {
        o.via = routeOption(value(Via));
        if (o.via.isEmpty())
            return QStringLiteral("--via wants B, D, E or M, not '%1'").arg(value(Via));
    }
    if (isSet(DefaultVia)) {
        o.defaultVia = routeOption(value(DefaultVia));
        if (o.defaultVia.isEmpty())
            return QStringLiteral("--default-via wants B, D, E or M, not '%1'").arg(value(DefaultVia));
    }
    // The route chooses QSOs as the other filters do.
    o.filter.route = o.via;
    o.filter.defaultRoute = o.defaultVia;
    o.bureauOrder = o.via == CardRoutes::kBureau;
    if (isSet(Sort)) {
        const QString sort = value(Sort).trimmed().toLower();
        if (sort != u"log" && sort != u"bureau")
            return QStringLiteral("--sort wants log or bureau, not '%1'").arg(value(Sort));
        o.bureauOrder = sort == u"bureau";
    }
    o.includeNoBureau = isSet(IncludeNoBureau);
    if (o.includeNoBureau && o.via != CardRoutes::kBureau)
        return QStringLiteral("--include-no-bureau goes with --via B");
    o.summaryCsv = value(SummaryCsv);
    if (isSet(SummaryCsv) && o.summaryCsv.isEmpty())
        return QStringLiteral("--summary-csv wants a file name");
    if (isSet(Addresses)) {
        const QString kind = value(Addresses).trimmed().toLower();
        if (kind == u"labels")
            o.addresses = BatchOptions::Addresses::Labels;
        else if (kind == u"envelope" || kind == u"envelopes")
            o.addresses = BatchOptions::Addresses::Envelope;
        else
            return QStringLiteral("--addresses wants labels or envelope, not '%1'").arg(value(Addresses));
    }
    o.addressBook = value(AddressBook);
    if (isSet(Envelope)) {
        const EnvelopeSize *envelope = EnvelopeSize::find(value(Envelope));
        if (!envelope)
            return QStringLiteral("--envelope wants DL, C6, C5 or US10, not '%1'").arg(value(Envelope));
        o.envelope = envelope->name;
        if (o.addresses != BatchOptions::Addresses::Envelope)
            return QStringLiteral("--envelope goes with --addresses envelope");
    }
    if ((isSet(AddressBook)) && o.addresses == BatchOptions::Addresses::None)
        return QStringLiteral("--address-book goes with --addresses");
    return QString();
}
