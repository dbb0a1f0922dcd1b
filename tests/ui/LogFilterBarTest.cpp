// The log's filter bar as a person uses it: the choices it offers for a log
// merged from N1MM (upper case, CR LF) and WSJT-X (lower case, FT8 as MODE),
// the dates typed or picked from a calendar, and the filter that they make,
// checked against the log engine.

#include "core/log/AdifReader.h"
#include "ui/log/LogFilterBar.h"
#include "ui/log/LogTableModel.h"
#include "core/log/LogIndex.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

// Records are numbered 0 to 6 in the order written, as the expected lists use them. The first four
// use upper case and the last three lower case, so a band or mode comes in both spellings: 20M in
// record 0 and 20m in record 4, SSB with USB in record 0 and ssb with usb in record 6.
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

    // Found by object name among the bar's children, so the tests depend on names such as
    // LogFilterBand.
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
        // findText gives -1 when no item reads so, which leaves the box with no current item; the
        // false result lets ASSERT_TRUE stop the test.
        const int item = box(name)->findText(text);
        box(name)->setCurrentIndex(item);
        return item >= 0;
    }

    QList<qsizetype> chosen() const { return bar.filter().chosen(log); }

    // The From or To field, which the user types into.
    QLineEdit *dateField(const char *name) const { return bar.findChild<QLineEdit *>(QString::fromLatin1(name)); }

    // Types text over what the field holds and presses Return.
    static void type(QLineEdit *field, const QString &text)
    {
        // Selecting all makes the keys replace the text; Return commits it.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Types the range's ends into From and To; false when they are not there.
    bool typeRange(const QString &first, const QString &last) const
    {
        QLineEdit *from = dateField("LogFilterFrom");
        QLineEdit *to = dateField("LogFilterTo");
        if (!from || !to)
            return false;
        type(from, first);
        type(to, last);
        return true;
    }

    // Members are built in the order declared, so the log must come before the index built from
    // it.
    const AdifLog log = parseAdif(kLog);
    const LogIndex index{log};
    LogFilterBar bar;
};

} // namespace

// There is one item per band however it is spelled, longest wavelength first. 20m keeps records 0
// and 4, logged as 20M and 20m. The cases run in turn on one bar, and each choice replaces the
// last.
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

// SSB keeps records 0, 1 and 6, the last in lower case; SSB › USB drops record 1, which is LSB.
// Record 5 is MFSK with FT4, so its mode and its submode both find it.
TEST_F(LogFilterBarTest, ModesWithTheirSubmodesFindWhatTheyName)
{
    EXPECT_EQ(items("LogFilterMode"),
              QStringList({"All modes", "CW", "FM", "FT8", "MFSK", "MFSK › FT4", "SSB", "SSB › LSB", "SSB › USB"}));
    const struct
    {
        const char *mode;
        QList<qsizetype> chosen;
    } cases[] = {{"SSB", {0, 1, 6}},  {"SSB › USB", {0, 6}}, {"SSB › LSB", {1}}, {"MFSK", {5}},
                 {"MFSK › FT4", {5}}, {"FT8", {4}},          {"CW", {3}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(choose("LogFilterMode", c.mode));
        EXPECT_EQ(chosen(), c.chosen);
    }
}

// Both limits hold together: of the USB records 0 and 6, only record 0 is on 20m.
TEST_F(LogFilterBarTest, TheChoiceStaysWhenTheLogIsIndexedAgain)
{
    ASSERT_TRUE(choose("LogFilterMode", "SSB › USB"));
    ASSERT_TRUE(choose("LogFilterBand", "20m"));
    bar.setChoices(LogIndex(log));
    EXPECT_EQ(box("LogFilterMode")->currentText(), "SSB › USB");
    EXPECT_EQ(box("LogFilterBand")->currentText(), "20m");
    EXPECT_EQ(chosen(), QList<qsizetype>({0}));
}

// Dates are taken in ISO or eight-digit form with spaces trimmed, and are shown in ISO after
// Return. Text with no real day, another separator, a two-digit year or a leading minus sets no
// limit and empties the field. A date with a stray character after it is taken from the part
// before. fromFebruary drops only record 0.
TEST_F(LogFilterBarTest, DatesAreTypedAsIsoOrAdifDates)
{
    QLineEdit *from = dateField("LogFilterFrom");
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->placeholderText(), "Any");
    const QList<qsizetype> all = {0, 1, 2, 3, 4, 5, 6};
    const QList<qsizetype> fromFebruary = {1, 2, 3, 4, 5, 6};
    const struct
    {
        const char *typed;
        QDate taken;
        const char *shown; // after Return
        QList<qsizetype> chosen;
    } cases[] = {
        {"2021-02-01", QDate(2021, 2, 1), "2021-02-01", fromFebruary},
        {"20210201", QDate(2021, 2, 1), "2021-02-01", fromFebruary},
        {" 2021-02-01 ", QDate(2021, 2, 1), "2021-02-01", fromFebruary},
        {"2021-02-30", QDate(), "", all},
        {"20211301", QDate(), "", all},
        {"2021/02/01", QDate(), "", all},
        {"21-02-01", QDate(), "", all},
        {"2021-02-01x", QDate(2021, 2, 1), "2021-02-01", fromFebruary}, // taken before the slip
        {"-2021-02-1", QDate(), "", all},
        {"any", QDate(), "", all},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The spy is made after the clearing, so only the typed text's signal is counted.
        from->clear();
        QSignalSpy changed(&bar, &LogFilterBar::filterChanged);
        type(from, QString::fromLatin1(c.typed));
        EXPECT_EQ(bar.filter().from, c.taken);
        EXPECT_EQ(from->text(), c.shown);
        EXPECT_EQ(chosen(), c.chosen);
        // Text that is no date leaves From unset, as the clearing did, so nothing changed.
        EXPECT_EQ(changed.count(), c.taken.isValid() ? 1 : 0); // once, when the text became a date
    }
}

// To is inclusive: From on record 1's day and To on record 3's day keeps records 1 to 3.
TEST_F(LogFilterBarTest, ARangeHoldsBothEndsAndTextThatIsNoDateIsPutBack)
{
    ASSERT_TRUE(typeRange("2021-02-01", "20210301"));
    EXPECT_EQ(chosen(), QList<qsizetype>({1, 2, 3}));
    QLineEdit *to = dateField("LogFilterTo");

    // A slip of the finger leaves the range as it was, and the field shows it.
    type(to, "2021-03-0");
    EXPECT_EQ(bar.filter().to, QDate(2021, 3, 1));
    EXPECT_EQ(to->text(), "2021-03-01");
    // Escape drops text that was never committed with Return, and the range is unchanged.
    to->selectAll();
    QTest::keyClicks(to, "garbage");
    QTest::keyClick(to, Qt::Key_Escape);
    EXPECT_EQ(to->text(), "2021-03-01");
    EXPECT_EQ(chosen(), QList<qsizetype>({1, 2, 3}));
}

TEST_F(LogFilterBarTest, ClearingADateFieldTakesItsLimitAway)
{
    ASSERT_TRUE(typeRange("2021-02-01", "2021-03-01"));
    QLineEdit *from = dateField("LogFilterFrom");
    QLineEdit *to = dateField("LogFilterTo");

    // The field's clear button.
    EXPECT_TRUE(from->isClearButtonEnabled());
    // The clear button is the tool button whose default action has the name Qt gives a line edit's
    // clear action, so the click is the one a user would make.
    const QList<QToolButton *> buttons = from->findChildren<QToolButton *>();
    const auto clearButton = std::find_if(buttons.cbegin(), buttons.cend(), [](const QToolButton *button) {
        return button->defaultAction()
            && button->defaultAction()->objectName() == QStringLiteral("_q_qlineeditclearaction");
    });
    ASSERT_NE(clearButton, buttons.cend());
    QSignalSpy changed(&bar, &LogFilterBar::filterChanged);
    (*clearButton)->click();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(bar.filter().from.isValid());
    EXPECT_EQ(from->text(), "");

    // Emptying the field by hand, without Return.
    to->selectAll();
    // Deleting the selected text lifts the To limit at once, which is the second signal; with both
    // ends gone every record is kept.
    QTest::keyClick(to, Qt::Key_Backspace);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(bar.filter().to.isValid());
    EXPECT_EQ(chosen(), QList<qsizetype>({0, 1, 2, 3, 4, 5, 6}));
}

// The bar is shown because the popup must be visible. The cases build on each other: the third
// opens at the first one's pick. The final From lies eight days after record 0's day, past records
// 0 and 1, and the final To lies seven days before record 6's day, so records 2 to 5 remain.
TEST_F(LogFilterBarTest, CalendarsOpenAtTheLogsDatesAndPickADay)
{
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QLineEdit *from = dateField("LogFilterFrom");
    QLineEdit *to = dateField("LogFilterTo");
    ASSERT_TRUE(from && to);
    const auto openCalendar = [](QLineEdit *field, bool byButton) {
        if (byButton)
            field->findChild<QAction *>(QStringLiteral("ShowCalendar"))->trigger();
        else
            QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
        return field->findChild<QCalendarWidget *>();
    };
    const struct
    {
        QLineEdit *field;
        bool byButton;
        QDate opensAt;
        Qt::Key step;
        QDate picked;
    } cases[] = {
        {from, false, QDate(2021, 1, 30), Qt::Key_Right, QDate(2021, 1, 31)}, // the log's first day
        {to, true, QDate(2021, 4, 10), Qt::Key_Up, QDate(2021, 4, 3)}, // its last
        {from, true, QDate(2021, 1, 31), Qt::Key_Down, QDate(2021, 2, 7)}, // the day chosen
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString() + ' ' + c.opensAt.toString(Qt::ISODate).toStdString());
        QCalendarWidget *calendar = openCalendar(c.field, c.byButton);
        ASSERT_NE(calendar, nullptr);
        ASSERT_TRUE(calendar->isVisible());
        EXPECT_EQ(calendar->selectedDate(), c.opensAt);
        EXPECT_EQ(calendar->monthShown(), c.opensAt.month());
        EXPECT_EQ(calendar->yearShown(), c.opensAt.year());
        // Right moves the day by one and Up or Down by a week; Return picks it, closes the popup
        // and writes the ISO date into the field.
        auto *days = calendar->findChild<QTableView *>();
        ASSERT_NE(days, nullptr);
        QTest::keyClick(days, c.step);
        QTest::keyClick(days, Qt::Key_Return);
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_EQ(c.field->text(), c.picked.toString(Qt::ISODate));
    }
    EXPECT_EQ(bar.filter().from, QDate(2021, 2, 7));
    EXPECT_EQ(bar.filter().to, QDate(2021, 4, 3));
    EXPECT_EQ(chosen(), QList<qsizetype>({2, 3, 4, 5}));
}

// With no dates in the log the calendar opens at today; Escape closes it without picking.
TEST_F(LogFilterBarTest, WithoutDatesInTheLogTheCalendarOpensAtToday)
{
    const AdifLog undated = parseAdif("<EOH>\n<call:4>K1AA <band:3>20m <eor>\n");
    LogFilterBar fresh;
    fresh.setChoices(LogIndex(undated));
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    auto *from = fresh.findChild<QLineEdit *>(QStringLiteral("LogFilterFrom"));
    ASSERT_NE(from, nullptr);
    QTest::keyClick(from, Qt::Key_F4);
    auto *calendar = from->findChild<QCalendarWidget *>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
    QTest::keyClick(calendar->findChild<QTableView *>(), Qt::Key_Escape);
    EXPECT_FALSE(fresh.filter().from.isValid());
}

// The route items are fixed: Manager is offered though no record names it. The filter runs over a
// separate log. Record 1 names no route and counts as bureau, shown as B; record 0's lower-case d
// is found by Direct and shown as D.
TEST_F(LogFilterBarTest, TheRouteFindsTheQsosSentThatWayAndTheOthersGoByTheBureau)
{
    const AdifLog routes = parseAdif("<EOH>\n<CALL:5>K1ABC <QSL_SENT_VIA:1>d <EOR>\n<CALL:4>W1AW <EOR>\n"
                                     "<CALL:6>DL1ABC <QSL_SENT_VIA:1>E <EOR>\n<CALL:5>G4XYZ <QSL_SENT_VIA:1>B <EOR>\n");
    EXPECT_EQ(items("LogFilterRoute"), QStringList({"All routes", "Bureau", "Direct", "Electronic", "Manager"}));
    const struct
    {
        const char *route;
        QList<qsizetype> chosen;
        const char *cell; // the Route column of the first QSO chosen
    } cases[] = {{"Bureau", {1, 3}, "B"},
                 {"Direct", {0}, "D"},
                 {"Electronic", {2}, "E"},
                 {"Manager", {}, ""},
                 {"All routes", {0, 1, 2, 3}, "D"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.route);
        ASSERT_TRUE(choose("LogFilterRoute", QString::fromUtf8(c.route)));
        const QList<qsizetype> chosen = bar.filter().chosen(routes);
        EXPECT_EQ(chosen, c.chosen);
        if (!chosen.isEmpty()) {
            EXPECT_EQ(LogTableModel::cellText(routes.records.at(chosen.first()), LogTableModel::Via),
                      QString::fromUtf8(c.cell));
        }
    }
}
