// The shipped prefix table, call by call: the keys below are checked by hand
// against the sources its header names.

#include "core/sending/BureauTable.h"
#include "core/sending/CallSign.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase
{
    const char *call; // as logged
    const char *key;
};

QString shippedKey(const char *call)
{
    return BureauTable::shipped().find(splitPortableCall(QString::fromLatin1(call)).home).key;
}

void expectKeys(std::initializer_list<KeyCase> cases)
{
    for (const KeyCase &c : cases)
        EXPECT_EQ(shippedKey(c.call), QString::fromLatin1(c.key)) << c.call;
}

} // namespace

TEST(BureauKey, TheShippedTableReadsWithoutProblems)
{
    const BureauTable &table = BureauTable::shipped();
    EXPECT_TRUE(table.problems().isEmpty()) << table.problems().join(u'\n').toStdString();
    EXPECT_GT(table.rows().size(), 300);
}

TEST(BureauKey, SeveralBlocksOfACountryFileUnderItsMainPrefix)
{
    expectKeys({{"AM1XYZ", "EA"},
                {"AO25ABC", "EA"},
                {"EB3ABC", "EA"},
                {"M0ABC", "G"},
                {"2E0XYZ", "G"},
                {"GB100RSGB", "G"},
                {"DA0ABC", "DL"},
                {"Y21ABC", "DL"},
                {"ON4XYZ", "ON"},
                {"OT4A", "ON"},
                {"XV9ABC", "3W"},
                {"HF0POL", "SP"}});
}

TEST(BureauKey, IslandsAndPartsWithTheirOwnEntityHaveTheirOwnKey)
{
    expectKeys({{"EA8ABC", "EA8"},
                {"AO8AB", "EA8"},
                {"EB6ZZ", "EA6"},
                {"MM0ABC", "GM"},
                {"2I0ABC", "GI"},
                {"GW4ABC", "GW"},
                {"MD0CCE", "GD"},
                {"IS0ABC", "IS0"},
                {"HB0XX", "HB0"},
                {"CT3AB", "CT3"},
                {"CU2ABC", "CU"},
                {"SV9ABC", "SV9"},
                {"VP2EAB", "VP2E"},
                {"ZB2ABC", "ZB2"},
                {"FT5XA", "FT/X"}});
}

TEST(BureauKey, PortableCallsGoToTheHomeCountry)
{
    expectKeys({{"EA8/DL1ABC", "DL"},
                {"DL1ABC/P", "DL"},
                {"DL/ON4XYZ", "ON"},
                {"ON4XYZ/DL", "ON"},
                {"OE/MW2XYZ", "GW"},
                {"W4/DL1ABC", "DL"},
                {"KH6/W1ABC", "W1"},
                {"W1ABC/KH6", "W1"},
                {"G4ABC/MM", "G"},
                {"VE3ABC/VE7", "VE3"}});
}

TEST(BureauKey, TheUsaBySpecialPrefixAndCallArea)
{
    expectKeys({
        // by call area, also when operating in another (NIDXA: W2ZZZ/9 stays 2nd area)
        {"W1AW", "W1"},
        {"K1ABC/4", "W1"},
        {"KA9XYZ", "W9"},
        {"N0AX", "W0"},
        {"AA7BQ", "W7"},
        // the 4th area: single-letter prefixes apart from two-letter ones
        {"K4ABC", "W4"},
        {"N4AB", "W4"},
        {"KC4ABC", "WA4"},
        {"AB4XY", "WA4"},
        // KC4 is Antarctica only in the forms reserved for it
        {"KC4AAA", "KC4"},
        {"KC4USV", "KC4"},
        {"KC4AAG", "WA4"},
        // KG4 is Guantanamo Bay only with two letters after the digit
        {"KG4AB", "KG4"},
        {"KG4ABC", "WA4"},
        {"KG4A", "WA4"},
        {"KP4ABC", "KP4"},
        {"NP3XY", "KP4"},
        {"WP2AB", "KP2"},
        {"KH6ABC", "KH6"},
        {"NH7AA", "KH6"},
        {"KH7KA", "KH7K"},
        {"KH2XY", "KH2"},
        {"AH2AB", "KH2"},
        {"KH3AB", "KH3"},
        {"KL7ABC", "KL7"},
        {"AL4XY", "KL7"},
        {"WL7AB", "KL7"},
    });
}

TEST(BureauKey, CanadaAndAustraliaByDistrict)
{
    expectKeys({{"VE3ABC", "VE3"},
                {"VA2XYZ", "VE2"},
                {"VE9AB", "VE9"},
                {"VO1ABC", "VO1"},
                {"VO2XYZ", "VO2"},
                {"VY2ABC", "VY2"},
                {"VY0A", "VY0"},
                {"XM3ABC", "VE3"},
                {"CF7AB", "VE7"},
                {"CY0ABC", "CY0"},
                {"CY9AA", "CY9"},
                {"VK2ABC", "VK2"},
                {"VK6XYZ", "VK6"},
                {"AX4ABC", "VK4"},
                {"VH3AB", "VK3"},
                {"VK9NS", "VK9N"},
                {"VK9XX", "VK9X"},
                {"VK0EK", "VK0"}});
}

TEST(BureauKey, RussiaApartFromTheOtherCountriesOfItsFormerBlocks)
{
    expectKeys({{"UA3ABC", "UA"},
                {"RA1AB", "UA"},
                {"R7AA", "UA"},
                {"UA9ABC", "UA9"},
                {"RK0AB", "UA9"},
                {"R8AA", "UA9"},
                {"UA2FAB", "UA2"},
                {"RA2AB", "UA2"},
                {"RK2FA", "UA2"},
                {"UN7ABC", "UN"},
                {"UP2L", "UN"},
                {"UR5ABC", "UR"},
                {"EM1U", "UR"},
                {"UK8ABC", "UK"},
                {"EW1ABC", "EU"},
                {"EX8A", "EX"},
                {"4L1A", "4L"},
                {"4K9W", "4J"}});
}

TEST(BureauKey, CountriesWithoutABureauAreFlagged)
{
    const struct
    {
        const char *call;
        const char *key;
        bool bureau;
    } cases[] = {
        {"7O2A", "7O", false},   {"3DA0RU", "3DA", false}, {"A61AB", "A6", false},   {"9U4U", "9U", false},
        {"KG4AB", "KG4", false}, {"KC4AAA", "KC4", false}, {"KH1ABC", "KH1", false}, {"DL1ABC", "DL", true},
        {"3B9FR", "3B9", true},  {"3B8CF", "3B8", false},
    };
    for (const auto &c : cases) {
        const BureauMatch match = BureauTable::shipped().find(splitPortableCall(QString::fromLatin1(c.call)).home);
        ASSERT_TRUE(match) << c.call;
        EXPECT_EQ(match.key, QString::fromLatin1(c.key)) << c.call;
        EXPECT_EQ(match.row->hasBureau, c.bureau) << c.call;
    }
}

TEST(BureauKey, UnallocatedSeriesMatchNoBlock)
{
    // Q is never allocated, E8-E9 and 4N not now; S1 and 1S are not ITU prefixes.
    for (const char *call : {"Q1ABC", "E81A", "4N1A", "S1A", "1S1A", "0A1B"})
        EXPECT_FALSE(BureauTable::shipped().find(QString::fromLatin1(call))) << call;
}
