// The bands and modes a log's filter offers, from the spellings loggers
// write: N1MM upper case, WSJT-X lower case, blanks around values, names
// ADIF does not know.

#include "core/log/FilterChoices.h"

#include <gtest/gtest.h>

// Each case passes bandChoices the BAND values as logged and expects the exact list the filter
// offers. Values are trimmed and lower-cased, and blank ones are dropped. Spellings of one band
// merge into a single entry. Known bands run from longest wavelength to shortest, so "2190m" comes
// before "6m" and "submm" comes last. Names it does not place, such as "11m" and "air", follow the
// known bands in alphabetical order.
TEST(FilterChoicesTest, BandsByWavelengthOnceEachInLowerCase)
{
    const struct
    {
        const char *name;
        QStringList logged;
        QStringList offered;
    } cases[] = {
        {"no bands", {}, {}},
        {"text order is not band order",
         {"10m", "15m", "17m", "20M", "2m", "30m", "40m", "70CM"},
         {"40m", "30m", "20m", "17m", "15m", "10m", "2m", "70cm"}},
        {"upper case as N1MM writes", {"20M", "160M", "40M", "2M"}, {"160m", "40m", "20m", "2m"}},
        {"one spelling per band, blanks trimmed", {"20m", "20M", " 20m ", "", "  "}, {"20m"}},
        {"long waves and the shortest",
         {"submm", "6m", "630m", "2190m", "560m", "60m"},
         {"2190m", "630m", "560m", "60m", "6m", "submm"}},
        {"decimals and units are not read as text",
         {"1.25cm", "1.25m", "2.5mm", "3cm", "6mm", "2mm", "13cm", "9cm", "33cm", "23cm"},
         {"1.25m", "33cm", "23cm", "13cm", "9cm", "3cm", "1.25cm", "6mm", "2.5mm", "2mm"}},
        {"unknown names after the known, alphabetically",
         {"11M", "x", "20m", "70cm", "11m", "AIR"},
         {"20m", "70cm", "11m", "air", "x"}},
    };
    for (const auto &c : cases) {
        // All cases share one test, so the trace tags any failure with the name of the case that
        // produced it.
        SCOPED_TRACE(c.name);
        // The whole list is compared, so order and count must match as well as content.
        EXPECT_EQ(bandChoices(c.logged), c.offered);
    }
}

// Each logged pair is (MODE, SUBMODE). A ModeChoice holds the mode trimmed and upper-cased, with
// its submodes merged and sorted beneath it. A pair with a blank mode is dropped, and so is a
// submode equal to its own mode. FT8 logged as a mode and FT8 logged under MFSK stay two separate
// entries.
TEST(FilterChoicesTest, EachModeOnceWithItsSubmodes)
{
    using Pairs = QList<std::pair<QString, QString>>; // MODE and SUBMODE
    const struct
    {
        const char *name;
        Pairs logged;
        QList<ModeChoice> offered;
    } cases[] = {
        {"no modes", {}, {}},
        {"modes alone, alphabetically",
         Pairs{{"SSB", ""}, {"CW", ""}, {"FT8", ""}},
         {{"CW", {}}, {"FT8", {}}, {"SSB", {}}}},
        {"sideband submodes under SSB",
         Pairs{{"SSB", "USB"}, {"CW", ""}, {"SSB", "LSB"}, {"SSB", ""}},
         {{"CW", {}}, {"SSB", {"LSB", "USB"}}}},
        {"one spelling, upper case, blanks trimmed",
         Pairs{{"ssb", "usb"}, {" SSB ", "USB "}, {"Ssb", "lsb"}, {"mfsk", "ft4"}},
         {{"MFSK", {"FT4"}}, {"SSB", {"LSB", "USB"}}}},
        {"FT8 as WSJT-X writes it and as a submode of MFSK",
         Pairs{{"FT8", ""}, {"MFSK", "FT8"}, {"MFSK", "FT4"}},
         {{"FT8", {}}, {"MFSK", {"FT4", "FT8"}}}},
        {"a submode without a mode is not offered", Pairs{{"", "USB"}, {"  ", "FT4"}, {"CW", ""}}, {{"CW", {}}}},
        {"a submode that repeats its mode is not offered twice", Pairs{{"FT8", "FT8"}, {"ft8", ""}}, {{"FT8", {}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modeChoices(c.logged), c.offered);
    }
}
