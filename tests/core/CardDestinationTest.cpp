#include "QsoFixture.h"

#include "core/log/CardGrouping.h"
#include "core/log/QsoFilter.h"
#include "core/sending/BureauOrder.h"
#include "core/sending/CardDestination.h"

#include <gtest/gtest.h>

namespace {

CardDestination destinationOf(const AdifLog &log)
{
    QList<qsizetype> all;
    for (qsizetype i = 0; i < log.records.size(); ++i)
        all << i;
    return cardDestination(log, all, BureauTable::shipped());
}

CardDestination destinationOfQso(std::initializer_list<std::pair<const char *, const char *>> fields)
{
    return destinationOf(logOf({qso(fields)}));
}

} // namespace

TEST(CardDestination, AManagerInQslViaTakesTheCard)
{
    const struct
    {
        const char *via;
        const char *routing;
        const char *key;
        bool viaManager;
        bool problem;
    } cases[] = {
        {"via DL1MGR", "DL1MGR", "DL", true, false},
        {"QSL VIA M0MGR", "M0MGR", "G", true, false},
        {"DL1MGR (direct)", "DL1MGR", "DL", true, false},
        {"", "3B8ABC", "3B8", false, false},
        {"BURO", "3B8ABC", "3B8", false, false},
        {"see QRZ.com", "3B8ABC", "3B8", false, true},
        {"DL1MGR or DK2MGR", "3B8ABC", "3B8", false, true},
    };
    for (const auto &c : cases) {
        const CardDestination destination = destinationOfQso({{"CALL", "3b8abc"}, {"QSL_VIA", c.via}});
        EXPECT_EQ(destination.routingCall, QString::fromLatin1(c.routing)) << c.via;
        EXPECT_EQ(destination.bureauKey, QString::fromLatin1(c.key)) << c.via;
        EXPECT_EQ(destination.viaManager, c.viaManager) << c.via;
        // Mauritius has no bureau; the managers' countries have one.
        EXPECT_EQ(destination.hasBureau, c.viaManager) << c.via;
        EXPECT_EQ(destination.problems.size(), c.problem ? 1 : 0) << c.via;
    }
    const CardDestination unread = destinationOfQso({{"CALL", "3B8ABC"}, {"QSL_VIA", "see QRZ.com"}});
    EXPECT_EQ(unread.problems, QStringList({"3B8ABC: QSL_VIA “see QRZ.com” does not name one call; it is not used."}));
}

TEST(CardDestination, TheFirstManagerOfACardsQsosIsUsed)
{
    const AdifLog log = logOf({qso({{"CALL", "ZL2ABC"}}), qso({{"CALL", "ZL2ABC"}, {"QSL_VIA", "M0MGR"}}),
                               qso({{"CALL", "ZL2ABC"}, {"QSL_VIA", "DL1MGR"}})});
    const CardDestination destination = destinationOf(log);
    EXPECT_EQ(destination.routingCall, "M0MGR");
    EXPECT_EQ(destination.problems,
              QStringList({"ZL2ABC: the QSOs name different managers, M0MGR and DL1MGR; the card goes to M0MGR."}));
}

TEST(CardDestination, AListenersCardIsMarked)
{
    const struct
    {
        const char *call;
        const char *swl;
        const char *key;
        bool isSwl;
    } cases[] = {
        {"DE1234", "", "DL", true},  {"ONL-4000", "", "ON", true}, {"DK5AA", "y", "DL", true},
        {"DK5AA", "N", "DL", false}, {"DK5AA", "", "DL", false},
    };
    for (const auto &c : cases) {
        const CardDestination destination = destinationOfQso({{"CALL", c.call}, {"SWL", c.swl}});
        EXPECT_EQ(destination.swl, c.isSwl) << c.call << ' ' << c.swl;
        EXPECT_EQ(destination.bureauKey, QString::fromLatin1(c.key)) << c.call;
    }
}

TEST(CardDestination, TheLogsDxccOrCountryIsCheckedAndTheTableWins)
{
    const struct
    {
        const char *call;
        const char *dxcc;
        const char *country;
        const char *problem; // empty: none
    } cases[] = {
        {"DL1ABC", "230", "", ""},
        {"DL1ABC", "227", "", "DL1ABC: the log gives DXCC 227, the prefix table DL (Germany, DXCC 230)."},
        // the place the station was in, not the home call
        {"EA8/DL1ABC", "29", "", ""},
        {"EA8/DL1ABC", "230", "",
         "EA8/DL1ABC: the log gives DXCC 230, the prefix table EA8 (Canary Islands, DXCC 29)."},
        {"UA9ABC", "15", "", ""},
        {"KG4AB", "105", "", ""},
        {"DL1ABC", "0", "", ""}, // no entity: nothing to check
        {"DL1ABC", "", "Spain", "DL1ABC: the log gives the country Spain, the prefix table DL (Germany)."},
        {"DL1ABC", "", "GERMANY", ""},
        {"DL1ABC", "", "Fed. Rep. of Germany", ""}, // a spelling the table does not know
        {"DL1ABC", "230", "Spain", ""}, // DXCC is asked first
    };
    for (const auto &c : cases) {
        const CardDestination destination =
            destinationOfQso({{"CALL", c.call}, {"DXCC", c.dxcc}, {"COUNTRY", c.country}});
        EXPECT_EQ(destination.problems.join(u'\n'), QString::fromUtf8(c.problem)) << c.call << ' ' << c.dxcc;
    }
    const CardDestination checked = destinationOfQso({{"CALL", "DL1ABC"}, {"DXCC", "227"}});
    EXPECT_EQ(checked.bureauKey, "DL");
}

TEST(CardDestination, ACallThatNoBlockMatchesHasNoKey)
{
    const CardDestination destination = destinationOfQso({{"CALL", "Q1ABC"}});
    EXPECT_TRUE(destination.bureauKey.isEmpty());
    EXPECT_EQ(destination.problems, QStringList({"Q1ABC: no block of the prefix table matches it."}));
}

// A log of 45 stations, as a contest and a DXpedition leave them, in the
// order for the bureau; each line is the key, then the routing call. Hand
// checked: keys in the order of their characters (digits first), calls by
// home call within a key, listeners last in their key, no key at the end.
TEST(CardDestination, CardsAreOrderedForTheBureau)
{
    const AdifLog log = logOf({
        qso({{"CALL", "DL1ABC"}, {"DXCC", "230"}}),
        qso({{"CALL", "EA8/DL1ABC"}, {"DXCC", "29"}}),
        qso({{"CALL", "DL2XYZ/P"}}),
        qso({{"CALL", "DE1234"}}),
        qso({{"CALL", "DK5AA"}, {"SWL", "Y"}}),
        qso({{"CALL", "3B8ABC"}, {"QSL_VIA", "via DL1MGR"}}),
        qso({{"CALL", "ON4XYZ/DL"}, {"DXCC", "230"}}),
        qso({{"CALL", "DL/ON4ABC"}}),
        qso({{"CALL", "EA8ABC"}, {"DXCC", "29"}}),
        qso({{"CALL", "AM1XYZ"}, {"DXCC", "281"}}),
        qso({{"CALL", "EB6ZZ"}}),
        qso({{"CALL", "M0ABC"}, {"DXCC", "223"}}),
        qso({{"CALL", "2E0XYZ"}}),
        qso({{"CALL", "MM0ABC"}, {"DXCC", "279"}}),
        qso({{"CALL", "W1AW"}, {"DXCC", "291"}}),
        qso({{"CALL", "K1ABC/4"}}),
        qso({{"CALL", "KA9XYZ"}}),
        qso({{"CALL", "N0AX"}}),
        qso({{"CALL", "K4ABC"}}),
        qso({{"CALL", "KC4ABC"}, {"DXCC", "291"}}),
        qso({{"CALL", "KC4AAA"}, {"DXCC", "13"}}),
        qso({{"CALL", "KG4AB"}, {"DXCC", "105"}}),
        qso({{"CALL", "KP4ABC"}, {"DXCC", "202"}}),
        qso({{"CALL", "KH6ABC"}, {"DXCC", "110"}}),
        qso({{"CALL", "KL7ABC"}, {"DXCC", "6"}}),
        qso({{"CALL", "VE3ABC"}, {"DXCC", "1"}}),
        qso({{"CALL", "VA3XYZ"}}),
        qso({{"CALL", "VO1ABC"}}),
        qso({{"CALL", "VK2ABC"}, {"DXCC", "150"}}),
        qso({{"CALL", "AX2XYZ"}}),
        qso({{"CALL", "VK9NS"}, {"DXCC", "189"}}),
        qso({{"CALL", "UA3ABC"}, {"DXCC", "54"}}),
        qso({{"CALL", "UA9ABC"}, {"DXCC", "15"}}),
        qso({{"CALL", "UA2FAB"}, {"DXCC", "126"}}),
        qso({{"CALL", "UN7ABC"}}),
        qso({{"CALL", "UR5ABC"}, {"DXCC", "288"}}),
        qso({{"CALL", "7O2A"}}),
        qso({{"CALL", "3DA0RU"}}),
        qso({{"CALL", "Q1ABC"}}),
        qso({{"CALL", "JA1ABC"}, {"DXCC", "339"}}),
        qso({{"CALL", "9A1A"}}),
        qso({{"CALL", "W1ABC/KH6"}, {"DXCC", "110"}}),
        qso({{"CALL", "ZS6ABC"}}),
        qso({{"CALL", "5B4AB"}, {"DXCC", "215"}}),
        qso({{"CALL", "ZL2ABC"}, {"QSL_VIA", "QSL via M0MGR"}, {"DXCC", "170"}}),
    });
    const CardGrouping grouping = CardGrouping::group(log, QsoFilter().chosen(log), 1, 1);
    ASSERT_EQ(grouping.cards.size(), 45);
    QList<CardDestination> destinations;
    QStringList problems;
    for (const QslCard &card : grouping.cards) {
        destinations << cardDestination(log, card, BureauTable::shipped());
        problems << destinations.last().problems;
    }
    QStringList order;
    for (qsizetype index : bureauOrder(destinations)) {
        const CardDestination &d = destinations[index];
        order << d.bureauKey + u' ' + d.routingCall + (d.swl ? QStringLiteral(" SWL") : QString());
    }
    EXPECT_EQ(
        order,
        QStringList({
            "3DA 3DA0RU",  "5B 5B4AB",      "7O 7O2A",      "9A 9A1A",      "DL DL1ABC",  "DL EA8/DL1ABC", "DL DL1MGR",
            "DL DL2XYZ/P", "DL DE1234 SWL", "DL DK5AA SWL", "EA AM1XYZ",    "EA6 EB6ZZ",  "EA8 EA8ABC",    "G 2E0XYZ",
            "G M0ABC",     "G M0MGR",       "GM MM0ABC",    "JA JA1ABC",    "KC4 KC4AAA", "KG4 KG4AB",     "KH6 KH6ABC",
            "KL7 KL7ABC",  "KP4 KP4ABC",    "ON DL/ON4ABC", "ON ON4XYZ/DL", "UA UA3ABC",  "UA2 UA2FAB",    "UA9 UA9ABC",
            "UN UN7ABC",   "UR UR5ABC",     "VE3 VA3XYZ",   "VE3 VE3ABC",   "VK2 AX2XYZ", "VK2 VK2ABC",    "VK9N VK9NS",
            "VO1 VO1ABC",  "W0 N0AX",       "W1 K1ABC/4",   "W1 W1ABC/KH6", "W1 W1AW",    "W4 K4ABC",      "W9 KA9XYZ",
            "WA4 KC4ABC",  "ZS ZS6ABC",     " Q1ABC",
        }));
    // The log's DXCC agrees everywhere, also for the portable calls.
    EXPECT_EQ(problems, QStringList({"Q1ABC: no block of the prefix table matches it."}));
}

TEST(CardDestination, CardsThatCompareEqualKeepTheirOrder)
{
    QList<CardDestination> destinations(4);
    for (CardDestination &d : destinations) {
        d.bureauKey = QStringLiteral("DL");
        d.homeCall = d.routingCall = QStringLiteral("DL1ABC");
    }
    destinations[1].bureauKey.clear();
    EXPECT_EQ(bureauOrder(destinations), QList<qsizetype>({0, 2, 3, 1}));
    EXPECT_TRUE(bureauOrder({}).isEmpty());
}
