#pragma once

#include "core/log/AdifLog.h"
#include "core/log/QslCard.h"
#include "core/sending/BureauTable.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The routes ADIF names in QSL_SENT_VIA, as one letter each.
namespace CardRoutes {
inline const QString kBureau = QStringLiteral("B");
inline const QString kDirect = QStringLiteral("D");
inline const QString kElectronic = QStringLiteral("E");
inline const QString kManager = QStringLiteral("M");

// Whether text is one of B, D, E, M (upper case).
bool isRoute(const QString &text);
// The route of the card of these records: the first QSL_SENT_VIA among them
// that names one, else fallback.
QString routeOf(const AdifLog &log, const QList<qsizetype> &records, const QString &fallback);
} // namespace CardRoutes

// What a run of cards is asked to send.
struct SendingChoice
{
    QString via; // only cards of this route; empty: every card
    QString defaultRoute = CardRoutes::kBureau; // for cards whose QSOs name none
    bool bureauOrder = false; // sorted by bureau key, then routing call
    bool includeNoBureau = false; // keep bureau cards for countries without a bureau
    // Word the problems of the cards' destinations; a caller that shows
    // none leaves their checks out.
    bool wordProblems = true;
};

// One bundle for the bureau: the cards under one key.
struct BureauBundle
{
    QString key;
    QString country;
    qsizetype cards = 0;
};

// The cards of a run as they are sent: each with its route and bureau key,
// only those of the route asked for, in bureau order when asked (numbered
// again in that order from the first number), and what a person should know
// about them.
struct SendingPlan
{
    Q_DECLARE_TR_FUNCTIONS(SendingPlan)

public:
    // Every field that planning reads: the route each QSO names, and what
    // the cards' destinations read.
    static constexpr std::array<QLatin1StringView, 6> kFieldsRead{
        QLatin1StringView("QSL_SENT_VIA"), QLatin1StringView("CALL"), QLatin1StringView("SWL"),
        QLatin1StringView("QSL_VIA"),      QLatin1StringView("DXCC"), QLatin1StringView("COUNTRY")};

    QList<QslCard> cards;
    bool bureauOrder = false; // the cards are in the bureau's order
    // Bureau cards for countries without a bureau: left out of a bureau run
    // unless asked for, and named in a warning either way.
    QList<QslCard> noBureau;
    bool noBureauIncluded = false;
    QStringList problems; // from the cards' destinations, one sentence each
    QList<BureauBundle> bundles; // one per key of the cards, in card order

    // cards: moved in where the caller has no more use for them.
    static SendingPlan make(const AdifLog &log, QList<QslCard> cards, const BureauTable &table,
                            const SendingChoice &choice);

    // The warning about cards for countries without a bureau; empty when
    // there are none.
    QString noBureauWarning() const;
    // "key,country,cards" lines with a header, for a CSV file.
    QByteArray bundlesCsv() const;
    // One line per bundle, to stick on it: "DL (Germany): 12 cards".
    QStringList bundleLines() const;

private:
    static QString cardCount(qsizetype count); // "1 card", "2 cards"
};
