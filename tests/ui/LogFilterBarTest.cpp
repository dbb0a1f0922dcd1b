// The log's filter bar as a person uses it: the choices it offers for a log
// merged from N1MM (upper case, CR LF) and WSJT-X (lower case, FT8 as MODE),
// and the filter that a choice makes, checked against the log engine.

#include "core/log/AdifReader.h"
#include "ui/log/LogFilterBar.h"
#include "ui/log/LogIndex.h"

#include <gtest/gtest.h>

#include <QComboBox>

namespace {

const char kLog[] =
    "N1MM Logger+ ADIF export\r\n<ADIF_VER:5>3.1.0 <PROGRAMID:6>N1MM+ <EOH>\r\n"
    "<CALL:5>K1ABC <QSO_DATE:8>20210130 <TIME_ON:6>120000 <BAND:3>20M <MODE:3>SSB <SUBMODE:3>USB <EOR>\r\n"
    "<CALL:4>W1AW <QSO_DATE:8>20210201 <TIME_ON:6>010000 <BAND:3>40M <MODE:3>SSB <SUBMODE:3>LSB <EOR>\r\n"
    "<CALL:6>DL1ABC <QSO_DATE:8>20210214 <TIME_ON:6>180000 <BAND:4>70CM <MODE:2>FM <EOR>\r\n"
    "<CALL:5>G4XYZ <QSO_DATE:8>20210301 <TIME_ON:6>070000 <BAND:2>2M <MODE:2>CW <EOR>\r\n"
    "<call:6>JA1XYZ <qso_date:8>20210315 <time_on:6>101500 <band:3>20m <mode:3>FT8 <eor>\n"
    "<call:5>VK2AB <qso_date:8>20210402 <time_on:6>083000 <band:3>10m <mode:4>MFSK <submode:3>FT4 <eor>\n"
    "<call:5>K2DEF <qso_date:8>20210410 <time_on:6>210000 <band:3>15m <mode:3>ssb <submode:3>usb <eor>\n";

class LogFilterBarTest : public ::testing::Test
{
protected:
    void SetUp() override { bar.setChoices(index); }

    QComboBox *box(const char *name) const { return bar.findChild<QComboBox *>(QString::fromLatin1(name)); }

    QStringList items(const char *name) const
    {
        QStringList texts;
        for (int i = 0; i < box(name)->count(); ++i)
            texts << box(name)->itemText(i);
        return texts;
    }

    // Chooses the item shown as text; false when there is none.
    bool choose(const char *name, const QString &text) const
    {
        const int item = box(name)->findText(text);
        box(name)->setCurrentIndex(item);
        return item >= 0;
    }

    QList<qsizetype> chosen() const { return bar.filter().chosen(log); }

    const AdifLog log = parseAdif(kLog);
    const LogIndex index{log};
    LogFilterBar bar;
};

} // namespace

TEST_F(LogFilterBarTest, BandsByWavelengthInOneSpellingFindEveryCase)
{
    EXPECT_EQ(items("LogFilterBand"), QStringList({"All bands", "40m", "20m", "15m", "10m", "2m", "70cm"}));
    const struct
    {
        const char *band;
        QList<qsizetype> chosen;
    } cases[] = {{"20m", {0, 4}}, {"70cm", {2}}, {"2m", {3}}, {"10m", {5}}, {"All bands", {0, 1, 2, 3, 4, 5, 6}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.band);
        ASSERT_TRUE(choose("LogFilterBand", c.band));
        EXPECT_EQ(chosen(), c.chosen);
    }
}

TEST_F(LogFilterBarTest, ModesWithTheirSubmodesFindWhatTheyName)
{
    EXPECT_EQ(items("LogFilterMode"), QStringList({"All modes", "CW", "FM", "FT8", "MFSK", "MFSK › FT4", "SSB",
                                                   "SSB › LSB", "SSB › USB"}));
    const struct
    {
        const char *mode;
        QList<qsizetype> chosen;
    } cases[] = {{"SSB", {0, 1, 6}}, {"SSB › USB", {0, 6}}, {"SSB › LSB", {1}}, {"MFSK", {5}},
                 {"MFSK › FT4", {5}}, {"FT8", {4}}, {"CW", {3}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(choose("LogFilterMode", c.mode));
        EXPECT_EQ(chosen(), c.chosen);
    }
}

TEST_F(LogFilterBarTest, TheChoiceStaysWhenTheLogIsIndexedAgain)
{
    ASSERT_TRUE(choose("LogFilterMode", "SSB › USB"));
    ASSERT_TRUE(choose("LogFilterBand", "20m"));
    bar.setChoices(LogIndex(log));
    EXPECT_EQ(box("LogFilterMode")->currentText(), "SSB › USB");
    EXPECT_EQ(box("LogFilterBand")->currentText(), "20m");
    EXPECT_EQ(chosen(), QList<qsizetype>({0}));
}
