#include "../core/QsoFixture.h"

#include "render/CardFileNames.h"

#include <gtest/gtest.h>

namespace {

struct SafeCase
{
    const char *name;
    const char *safe;
};

void PrintTo(const SafeCase &c, std::ostream *os)
{
    *os << '\'' << c.name << '\'';
}

class SafeName : public ::testing::TestWithParam<SafeCase>
{ };

} // namespace

TEST_P(SafeName, CanStandInAFolderOnEverySystem)
{
    EXPECT_EQ(CardFileNames::safeBaseName(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().safe));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SafeName,
    ::testing::Values(SafeCase{"12-DL1ABC", "12-DL1ABC"}, SafeCase{"12-EA8/DL1ABC", "12-EA8_DL1ABC"},
                      SafeCase{"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"}, SafeCase{"tab\there\x01", "tab_here_"},
                      SafeCase{"..hidden", "__hidden"}, SafeCase{"name. . ", "name"}, SafeCase{"", "card"},
                      SafeCase{"...", "___"}, SafeCase{"   ", "card"}, SafeCase{"CON", "CON_"}, SafeCase{"nul", "nul_"},
                      SafeCase{"COM1", "COM1_"}, SafeCase{"CONTEST", "CONTEST"}, SafeCase{"Montréal-Ø", "Montréal-Ø"}));

TEST(CardFileNames, LongNamesAreCutWithoutSplittingACharacter)
{
    const QString name = CardFileNames::safeBaseName(QString(150, QChar(u'é')));
    EXPECT_EQ(name.toUtf8().size(), CardFileNames::kMaxBaseBytes);
}

TEST(CardFileNames, FieldsAreFilledAndNamesAreUniqueWhateverTheLetterCase)
{
    const AdifLog log =
        logOf({qso({{"CALL", "EA8/DL1ABC"}, {"QSO_DATE", "20261212"}, {"BAND", "20m"}, {"MODE", "SSB"}}),
               qso({{"CALL", "K1ABC"}, {"QSO_DATE", "2026"}})});
    // The first card planned for the bureau, the others not planned.
    const QList<QslCard> cards{
        {9, QStringLiteral("DL0XYZ"), QStringLiteral("EA8/DL1ABC"), {0}, QStringLiteral("B"), QStringLiteral("DL")},
        {10, QString(), QStringLiteral("K1ABC"), {1}, {}, {}},
        {11, QString(), QStringLiteral("k1abc"), {1}, {}, {}},
        {12, QString(), QStringLiteral("K1ABC"), {1}, {}, {}}};
    EXPECT_EQ(CardFileNames::forCards(CardFileNames::kDefaultPattern, ExportFormat::Jpeg, cards, log),
              QStringList({"9-EA8_DL1ABC.jpg", "10-K1ABC.jpg", "11-k1abc.jpg", "12-K1ABC.jpg"}));
    EXPECT_EQ(CardFileNames::forCards(QStringLiteral("{call}"), ExportFormat::Png, cards, log),
              QStringList({"EA8_DL1ABC.png", "K1ABC.png", "k1abc-2.png", "K1ABC-3.png"}));
    EXPECT_EQ(CardFileNames::forCards(QStringLiteral("{n} {station} {date} {band} {mode}"), ExportFormat::Gif,
                                      cards.first(2), log),
              QStringList({"1 DL0XYZ 2026-12-12 20m SSB.gif", "2.gif"}));
    EXPECT_EQ(CardFileNames::forCards(QStringLiteral("{bureau}-{via}-{num}"), ExportFormat::Jpeg, cards.first(2), log),
              QStringList({"DL-B-9.jpg", "--10.jpg"}));
}

TEST(CardFileNames, NamesThatFoldAlikeAreUniqueWhetherASCIIOrNot)
{
    // The Kelvin sign folds to k, the long s to s; a name may stand in the
    // log as another's second name would.
    QList<QslCard> cards;
    for (const char16_t *call :
         {u"K1ABC", u"\u212A1ABC", u"\u017F1ABC", u"s1abc", u"S1ABC", u"K1ABC-4", u"K1ABC", u"K1ABC"})
        cards.append({cards.size() + 1, QString(), QString::fromUtf16(call), {}, {}, {}});
    EXPECT_EQ(CardFileNames::forCards(QStringLiteral("{call}"), ExportFormat::Png, cards, AdifLog()),
              QStringList({"K1ABC.png", QString::fromUtf16(u"\u212A1ABC-2.png"), QString::fromUtf16(u"\u017F1ABC.png"),
                           "s1abc-2.png", "S1ABC-3.png", "K1ABC-4.png", "K1ABC-3.png", "K1ABC-5.png"}));
}

TEST(CardFileNames, PatternsWithUnknownFieldsAreRefused)
{
    EXPECT_TRUE(CardFileNames::patternProblem(QStringLiteral("{num}-{call}")).isEmpty());
    EXPECT_TRUE(CardFileNames::patternProblem(QStringLiteral("QSL {n} of {station}")).isEmpty());
    EXPECT_TRUE(CardFileNames::patternProblem(QStringLiteral("{bureau} {via}")).isEmpty());
    EXPECT_TRUE(CardFileNames::patternProblem(QStringLiteral("{number}")).contains(QStringLiteral("{number}")));
    EXPECT_FALSE(CardFileNames::patternProblem(QStringLiteral("{}")).isEmpty());
    EXPECT_FALSE(CardFileNames::patternProblem(QStringLiteral("  ")).isEmpty());
}
