// The bands and modes a log's filter offers, from the spellings loggers
// write: N1MM upper case, WSJT-X lower case, blanks around values, names
// ADIF does not know.

#include "core/log/FilterChoices.h"

#include <gtest/gtest.h>

namespace {

struct BandCase
{
    const char *name;
    QStringList logged;
    QStringList offered;
};

void PrintTo(const BandCase &c, std::ostream *os) { *os << c.name; }

class BandChoices : public ::testing::TestWithParam<BandCase> {};

} // namespace

TEST_P(BandChoices, ByWavelengthOnceEachInLowerCase)
{
    EXPECT_EQ(bandChoices(GetParam().logged), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BandChoices,
    ::testing::Values(
        BandCase{"no bands", {}, {}},
        BandCase{"text order is not band order",
                 {"10m", "15m", "17m", "20M", "2m", "30m", "40m", "70CM"},
                 {"40m", "30m", "20m", "17m", "15m", "10m", "2m", "70cm"}},
        BandCase{"upper case as N1MM writes", {"20M", "160M", "40M", "2M"}, {"160m", "40m", "20m", "2m"}},
        BandCase{"one spelling per band, blanks trimmed", {"20m", "20M", " 20m ", "", "  "}, {"20m"}},
        BandCase{"long waves and the shortest", {"submm", "6m", "630m", "2190m", "560m", "60m"},
                 {"2190m", "630m", "560m", "60m", "6m", "submm"}},
        BandCase{"decimals and units are not read as text",
                 {"1.25cm", "1.25m", "2.5mm", "3cm", "6mm", "2mm", "13cm", "9cm", "33cm", "23cm"},
                 {"1.25m", "33cm", "23cm", "13cm", "9cm", "3cm", "1.25cm", "6mm", "2.5mm", "2mm"}},
        BandCase{"unknown names after the known, alphabetically", {"11M", "x", "20m", "70cm", "11m", "AIR"},
                 {"20m", "70cm", "11m", "air", "x"}}));
