#include "core/CardDesign.h"
#include "core/log/CardParameters.h"

#include <gtest/gtest.h>

namespace {

struct DesignCase
{
    const char *name;
    std::initializer_list<const char *> texts;
    const char *qslText;
    CardParameters expected;
};

CardDesign designWith(std::initializer_list<const char *> texts)
{
    CardDesign design;
    for (const char *text : texts) {
        design.addTextObject();
        design.textObjects.last().text = QString::fromUtf8(text);
    }
    return design;
}

} // namespace

TEST(CardParameters, TheDesignSetsTheQsosPerCardAndTheFirstNumber)
{
    const DesignCase cases[] = {
        {"a plain design", {"Tnx for the QSO"}, "41", {1, 41}},
        {"no texts, no number", {}, "", {1, 1}},
        {"a blank number field counts from 1", {"$$CALL"}, "   ", {1, 1}},
        {"the highest row named", {"$$CALL", "$$DATE.3 $$UTC.3", "$$RST_SENT.2"}, "7", {3, 7}},
        {"the number the field begins with", {"$$CALL.2"}, " 0099 / 2026", {2, 99}},
        {"a field without a number starts at 0", {}, "QSL", {1, 0}},
        {"a negative number stays", {}, "-5", {1, -5}},
    };
    for (const DesignCase &c : cases) {
        SCOPED_TRACE(c.name);
        const CardParameters parameters = CardParameters::ofDesign(designWith(c.texts), QString::fromUtf8(c.qslText));
        EXPECT_EQ(parameters.perCard, c.expected.perCard);
        EXPECT_EQ(parameters.firstNumber, c.expected.firstNumber);
    }
}
