#include "core/sending/CallSign.h"

#include <gtest/gtest.h>

namespace {

struct ShapeCase
{
    const char *text;
    bool call;
};

struct SplitCase
{
    const char *call;
    const char *home;
    const char *location;
};

struct ViaCase
{
    const char *text;
    const char *call;
    bool understood;
};

} // namespace

TEST(CallSign, WhatHasTheShapeOfACall)
{
    const ShapeCase cases[] = {
        {"DL1ABC", true},
        {"dl1abc", true},
        {"3DA0RU", true},
        {"E71A", true},
        {"2E0ABC", true},
        {"4U1ITU", true},
        {"GB100RSGB", true},
        {"KC4AAA", true},
        {"T77C", true},
        {"W1A", true},
        // listeners' numbers, fragments and words
        {"DE1234", false},
        {"ONL-4000", false},
        {"SWL", false},
        {"DL", false},
        {"EA8", false},
        {"", false},
        {"1234", false},
        {"DL1ABC/P", false},
        {"QRZ.COM", false},
        {"DL1ABCDEFGHIJ", false},
        {"A1B2C", false},
        {"DL1AB C", false},
        {"Ä1ABC", false},
    };
    for (const ShapeCase &c : cases)
        EXPECT_EQ(looksLikeCall(QString::fromUtf8(c.text)), c.call) << c.text;
}

TEST(CallSign, PortableFormsGoToTheOperatorsHomeCall)
{
    const SplitCase cases[] = {
        // another country's prefix before or after the call
        {"EA8/DL1ABC", "DL1ABC", "EA8"},
        {"DL/ON4XYZ", "ON4XYZ", "DL"},
        {"ON4XYZ/DL", "ON4XYZ", "DL"},
        {"KH6/W1ABC", "W1ABC", "KH6"},
        {"W1ABC/KH6", "W1ABC", "KH6"},
        {"VE3ABC/VE7", "VE3ABC", "VE7"},
        // designators
        {"DL1ABC/P", "DL1ABC", "DL1ABC"},
        {"DL1ABC/M", "DL1ABC", "DL1ABC"},
        {"G4ABC/MM", "G4ABC", "G4ABC"},
        {"DL1ABC/AM", "DL1ABC", "DL1ABC"},
        {"F5ABC/QRP", "F5ABC", "F5ABC"},
        {"DL1ABC/LH", "DL1ABC", "DL1ABC"},
        {"EA8/DL1ABC/P", "DL1ABC", "EA8"},
        // a US call area: the card stays with the call's own area
        {"W1ABC/4", "W1ABC", "W1ABC"},
        {"JA1ABC/3", "JA1ABC", "JA1ABC"},
        // two parts shaped like calls: the one with more letters after its digits
        {"VP2V/W1AB", "W1AB", "VP2V"},
        {"W1AB/VP2V", "W1AB", "VP2V"},
        // odd input keeps what there is
        {" ea8/dl1abc ", "DL1ABC", "EA8"},
        {"DL1ABC", "DL1ABC", "DL1ABC"},
        {"/DL1ABC/", "DL1ABC", "DL1ABC"},
        {"P", "P", "P"},
        {"", "", ""},
        {"ONL-4000/DL", "ONL-4000", "DL"},
    };
    for (const SplitCase &c : cases) {
        const PortableCall parts = splitPortableCall(QString::fromUtf8(c.call));
        EXPECT_EQ(parts.home, QString::fromUtf8(c.home)) << c.call;
        EXPECT_EQ(parts.location, QString::fromUtf8(c.location)) << c.call;
    }
}

TEST(CallSign, ManagersAreReadFromTheFormsTheyAreWrittenIn)
{
    const ViaCase cases[] = {
        {"DL1ABC", "DL1ABC", true},
        {"via DL1ABC", "DL1ABC", true},
        {"QSL VIA DL1ABC", "DL1ABC", true},
        {"QSL via: dl1abc.", "DL1ABC", true},
        {"DL1ABC (direct)", "DL1ABC", true},
        {"DL1ABC direct or bureau", "DL1ABC", true},
        {"MGR DL1ABC", "DL1ABC", true},
        {"via EA8/DL1ABC", "EA8/DL1ABC", true},
        {"DL1ABC, DL1ABC", "DL1ABC", true},
        // a route, not a call
        {"BURO", "", true},
        {"Direct only", "", true},
        {"LoTW, eQSL", "", true},
        {"", "", true},
        // not understood: the card goes to CALL
        {"DL1ABC or DK2XY", "", false},
        {"see QRZ.com", "", false},
        {"home call", "", true},
        {"DL1ABC after 2024", "", false},
        {"ONL-4000", "", false},
    };
    for (const ViaCase &c : cases) {
        const QslVia via = readQslVia(QString::fromUtf8(c.text));
        EXPECT_EQ(via.call, QString::fromUtf8(c.call)) << c.text;
        EXPECT_EQ(via.understood, c.understood) << c.text;
    }
}
