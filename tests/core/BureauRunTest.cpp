#include "core/log/AdifReader.h"
#include "core/log/CardGrouping.h"
#include "core/log/QsoFilter.h"
#include "core/sending/CardDestination.h"
#include "core/sending/SendingPlan.h"

#include <gtest/gtest.h>

#include <tuple>

// A bureau run over logs in the shapes that logging programs write: the
// cards of the route B, in the bureau's order, under the keys a bureau
// manager sorts them by. Every expected key below was checked by hand
// against the rules of the prefix table's sources.

namespace {

struct Expected
{
    const char *call; // CALL of the card
    const char *key;
};

struct RunCase
{
    const char *log;
    std::vector<Expected> order; // the bureau run, in its order
    std::vector<const char *> noBureau; // left out: their country has no bureau
};

void PrintTo(const RunCase &c, std::ostream *os)
{
    *os << c.log;
}

const RunCase kRuns[] = {
    // The USA by call area (K1ABC/4 stays in the 1st area, KH6/W1ABC is
    // W1ABC's), the 4th area's two-letter prefixes apart, Canada by district.
    {"n1mm-contest.adi",
     {{"OH2BH", "OH"},
      {"VE3ABC", "VE3"},
      {"VA7XYZ", "VE7"},
      {"N0AX", "W0"},
      {"K1ABC/4", "W1"},
      {"KH6/W1ABC", "W1"},
      {"W1AW", "W1"},
      {"K4ABC", "W4"},
      {"AA7BQ", "W7"},
      {"KC4ABC", "WA4"}},
     {}},
    // Russia apart from the other former Soviet countries, and Asiatic
    // Russia and Kaliningrad apart from European Russia; Australia by state.
    {"wsjtx.adi",
     {{"JA1XYZ", "JA"},
      {"UA3ABC", "UA"},
      {"R2FAA", "UA2"},
      {"UA9XYZ", "UA9"},
      {"UN7ABC", "UN"},
      {"VK2ABC", "VK2"},
      {"VK4DEF", "VK4"},
      {"ZL1AB", "ZL"}},
     {}},
    // Managers take the card (3DA0RU via EA5GL, A61XX via DL1ABC; "LOTW"
    // names no manager); Nepal has no bureau; 5B4AHJ goes direct and
    // UR5ABC electronically, so neither is in a bureau run.
    {"log4om.adi", {{"A61XX", "DL"}, {"3DA0RU", "EA"}, {"EW1ABC", "EU"}, {"ZS6ABC", "ZS"}}, {"9N7AA"}},
    // AM-AO under EA; M, 2 and GB under G, a maritime mobile at home;
    // Guantanamo Bay (KG4 and two letters) has no bureau; W5XYZ goes direct.
    {"dxkeeper.adi",
     {{"AM1XYZ", "EA"}, {"2E0XYZ", "G"}, {"G4ABC/MM", "G"}, {"GB100RSGB", "G"}, {"M0ABC", "G"}, {"MM0ABC", "GM"}},
     {"KG4AB"}},
    // Listeners (SWL Y, or a listener's number for a call) after the others
    // of their country; a portable call in either form under its home; a
    // call that no block matches last of all.
    {"cloudlog.adi",
     {{"DL1ABC", "DL"},
      {"DE1234", "DL"},
      {"DL2XYZ", "DL"},
      {"DL/ON4XYZ", "ON"},
      {"ON4XYZ/DL", "ON"},
      {"ONL4000", "ON"},
      {"Q1ABC", ""}},
     {}},
    // Portable calls at home (a US call in another area stays in its own),
    // a manager written in words, US possessions and Newfoundland apart.
    {"hrd.adi",
     {{"DL1ABC/P", "DL"},
      {"EA8/DL1ABC", "DL"},
      {"KP4ABC", "KP4"},
      {"LU1ABC", "LU"},
      {"VO1ABC", "VO1"},
      {"W2ZZZ/9", "W2"},
      {"PY2ABC", "W3"},
      {"XE1ABC", "XE"}},
     {}},
};

class BureauRun : public ::testing::TestWithParam<RunCase>
{ };

SendingPlan bureauRun(const AdifLog &log)
{
    QsoFilter filter;
    filter.route = CardRoutes::kBureau;
    const QList<QslCard> cards = CardGrouping::group(log, filter.chosen(log), 1, 100).cards;
    SendingChoice choice;
    choice.via = CardRoutes::kBureau;
    choice.bureauOrder = true;
    return SendingPlan::make(log, cards, BureauTable::shipped(), choice);
}

} // namespace

TEST_P(BureauRun, SortsTheCardsByBureauKeyThenCall)
{
    const RunCase &run = GetParam();
    AdifLog log;
    ASSERT_TRUE(readAdifFile(QStringLiteral(DORNVALE_TEST_FIXTURES "/logs/") + QLatin1String(run.log), log));
    ASSERT_TRUE(log.problems.isEmpty()) << log.problems.first().message.toStdString();
    const SendingPlan plan = bureauRun(log);

    QStringList calls, keys, expectedCalls, expectedKeys;
    for (const QslCard &card : plan.cards) {
        calls << card.call;
        keys << card.bureauKey;
        EXPECT_EQ(card.route, CardRoutes::kBureau) << card.call.toStdString();
    }
    for (const Expected &expected : run.order) {
        expectedCalls << QString::fromLatin1(expected.call);
        expectedKeys << QString::fromLatin1(expected.key);
    }
    EXPECT_EQ(calls, expectedCalls);
    EXPECT_EQ(keys, expectedKeys);

    QStringList noBureau;
    for (const QslCard &card : plan.noBureau)
        noBureau << card.call;
    QStringList expectedNoBureau;
    for (const char *call : run.noBureau)
        expectedNoBureau << QString::fromLatin1(call);
    EXPECT_EQ(noBureau, expectedNoBureau);

    // Numbered in the order they go out; the bundles add up to the cards.
    qsizetype bundled = 0;
    for (const BureauBundle &bundle : plan.bundles)
        bundled += bundle.cards;
    EXPECT_EQ(bundled, plan.cards.size());
    for (qsizetype i = 0; i < plan.cards.size(); ++i)
        EXPECT_EQ(plan.cards[i].number, 100 + i);
}

INSTANTIATE_TEST_SUITE_P(SixLogs, BureauRun, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<RunCase> &info) {
                             std::string name = info.param.log;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

TEST(SendingPlan, WithoutARouteEveryCardKeepsItsPlaceAndNumber)
{
    AdifLog log;
    ASSERT_TRUE(readAdifFile(QStringLiteral(DORNVALE_TEST_FIXTURES "/logs/log4om.adi"), log));
    const QList<QslCard> cards = CardGrouping::group(log, QsoFilter().chosen(log), 1, 7).cards;
    const SendingPlan plan = SendingPlan::make(log, cards, BureauTable::shipped(), SendingChoice());
    ASSERT_EQ(plan.cards.size(), cards.size());
    QStringList routes;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(plan.cards[i].call, cards[i].call);
        EXPECT_EQ(plan.cards[i].number, cards[i].number);
        routes << plan.cards[i].route;
    }
    // QSL_SENT_VIA where the log has it, else the bureau.
    EXPECT_EQ(routes, QStringList({"B", "B", "B", "B", "D", "B", "E"}));
    // Not a bureau run: the card for Nepal stays, and the warning says so.
    EXPECT_TRUE(plan.noBureauWarning().contains(u"9N7AA")) << plan.noBureauWarning().toStdString();
    EXPECT_FALSE(plan.noBureauWarning().contains(u"left out"));
    EXPECT_EQ(QString::fromUtf8(plan.bundlesCsv()).section(u'\n', 0, 0), QStringLiteral("bureau,country,cards\r"));
}

TEST(SendingPlan, ABureauRunCanKeepTheCountriesWithoutABureau)
{
    AdifLog log;
    ASSERT_TRUE(readAdifFile(QStringLiteral(DORNVALE_TEST_FIXTURES "/logs/log4om.adi"), log));
    QsoFilter filter;
    filter.route = CardRoutes::kBureau;
    SendingChoice choice;
    choice.via = CardRoutes::kBureau;
    choice.bureauOrder = true;
    choice.includeNoBureau = true;
    const SendingPlan plan = SendingPlan::make(log, CardGrouping::group(log, filter.chosen(log), 1, 1).cards,
                                               BureauTable::shipped(), choice);
    QStringList calls;
    for (const QslCard &card : plan.cards)
        calls << card.call;
    EXPECT_EQ(calls, QStringList({"9N7AA", "A61XX", "3DA0RU", "EW1ABC", "ZS6ABC"}));
    EXPECT_EQ(QString::fromUtf8(plan.bundlesCsv()),
              QStringLiteral("bureau,country,cards\r\n9N,Nepal,1\r\nDL,Germany,1\r\nEA,Spain,1\r\nEU,Belarus,1\r\n"
                             "ZS,South Africa,1\r\n"));
}

// A run that shows no problems leaves out only their wording: the same cards
// in the same order, with the same routes, keys and bundles.
TEST(SendingPlan, LeavingOutTheProblemsChangesNothingElse)
{
    for (const char *name :
         {"cloudlog.adi", "dxkeeper.adi", "hrd.adi", "log4om.adi", "n1mm-contest.adi", "wsjtx.adi"}) {
        AdifLog log;
        ASSERT_TRUE(readAdifFile(QStringLiteral(DORNVALE_TEST_FIXTURES "/logs/") + QLatin1String(name), log));
        const QList<QslCard> cards = CardGrouping::group(log, QsoFilter().chosen(log), 2, 1).cards;
        SendingChoice choice;
        choice.bureauOrder = true;
        const SendingPlan worded = SendingPlan::make(log, cards, BureauTable::shipped(), choice);
        choice.wordProblems = false;
        const SendingPlan unworded = SendingPlan::make(log, cards, BureauTable::shipped(), choice);
        EXPECT_TRUE(unworded.problems.isEmpty()) << name;
        ASSERT_EQ(unworded.cards.size(), worded.cards.size()) << name;
        for (qsizetype i = 0; i < worded.cards.size(); ++i) {
            const QslCard &a = worded.cards.at(i);
            const QslCard &b = unworded.cards.at(i);
            EXPECT_EQ(std::tie(a.number, a.call, a.records, a.route, a.bureauKey),
                      std::tie(b.number, b.call, b.records, b.route, b.bureauKey))
                << name << " card " << i;
        }
        EXPECT_EQ(unworded.bundlesCsv(), worded.bundlesCsv()) << name;
        EXPECT_EQ(unworded.noBureauWarning(), worded.noBureauWarning()) << name;
    }
}

TEST(SendingPlan, ACardGoesWhereItsQsosCallSaysWhateverTheCardsCall)
{
    // The card's call serves only where it is its first QSO's call.
    const AdifLog log = parseAdif("<EOH><CALL:8> dl1abc <EOR><CALL:5>G4XYZ<EOR><CALL:6>JA1XYZ<EOR>");
    QList<QslCard> cards = {{1, {}, QStringLiteral("DL1ABC"), {0}, {}, {}},
                            {2, {}, QStringLiteral("DL1ABC"), {1}, {}, {}},
                            {3, {}, QStringLiteral("JA1XY"), {2}, {}, {}}};
    SendingChoice choice;
    choice.bureauOrder = true;
    const SendingPlan plan = SendingPlan::make(log, cards, BureauTable::shipped(), choice);
    QStringList keys;
    for (const QslCard &card : plan.cards)
        keys << card.bureauKey;
    EXPECT_EQ(keys, QStringList({"DL", "G", "JA"}));
    CardDestinations destinations(log, BureauTable::shipped(), DestinationProblems::Word);
    EXPECT_EQ(destinations.of(cards.at(0)).routingCall, QStringLiteral("DL1ABC"));
    EXPECT_EQ(destinations.of(cards.at(1)).routingCall, QStringLiteral("G4XYZ"));
    EXPECT_EQ(destinations.of(cards.at(2)).routingCall, QStringLiteral("JA1XYZ"));
}
