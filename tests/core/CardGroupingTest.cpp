#include "QsoFixture.h"

#include "core/TextObjectClass.h"
#include "core/log/AdifReader.h"
#include "core/log/CardGrouping.h"
#include "core/log/QsoFilter.h"

#include <gtest/gtest.h>

namespace {

QList<qsizetype> allOf(const AdifLog &log)
{
    return QsoFilter().chosen(log);
}

// Cards as "number station call: record indexes".
QStringList describe(const CardGrouping &grouping)
{
    QStringList lines;
    for (const QslCard &card : grouping.cards) {
        QStringList records;
        for (qsizetype index : card.records)
            records << QString::number(index);
        lines << QStringLiteral("%1 %2 %3: %4").arg(card.number).arg(card.ownStation, card.call, records.join(u','));
    }
    return lines;
}

} // namespace

TEST(CardGrouping, SevenQsosWithOneStationAndThreePerCardMakeThreeCards)
{
    // Out of order in the file, as after a merge of two logs.
    const AdifLog log = logOf({
        qso({{"CALL", "DL1ABC"}, {"QSO_DATE", "20261212"}, {"TIME_ON", "1830"}}),
        qso({{"CALL", "DL1ABC"}, {"QSO_DATE", "20261211"}, {"TIME_ON", "2359"}}),
        qso({{"CALL", "dl1abc"}, {"QSO_DATE", "20261212"}, {"TIME_ON", "182030"}}),
        qso({{"CALL", "DL1ABC"}, {"QSO_DATE", "20261212"}, {"TIME_ON", "1820"}}),
        qso({{"CALL", "DL1ABC"}, {"QSO_DATE", "20261213"}, {"TIME_ON", "0001"}}),
        qso({{"CALL", " DL1ABC "}, {"QSO_DATE", "20261212"}, {"TIME_ON", "0900"}}),
        qso({{"CALL", "DL1ABC"}, {"QSO_DATE", "20261212"}, {"TIME_ON", "1820"}}),
    });
    const CardGrouping grouping = CardGrouping::group(log, allOf(log), 3, 100);
    // Same date and time keep file order (3 before 6).
    EXPECT_EQ(describe(grouping), QStringList({"100  DL1ABC: 1,5,3", "101  DL1ABC: 6,2,0", "102  DL1ABC: 4"}));
    EXPECT_EQ(grouping.nextNumber, 103);
}

TEST(CardGrouping, GroupsByOwnStationAndCallInTheOrderOfTheirFirstQso)
{
    const AdifLog log = logOf({
        qso({{"CALL", "K1ABC"}, {"STATION_CALLSIGN", "DL0XYZ"}, {"QSO_DATE", "20260105"}}),
        qso({{"CALL", "K1ABC"}, {"OPERATOR", "dl0xyz"}, {"QSO_DATE", "20260102"}}),
        qso({{"CALL", "K1ABC"}, {"QSO_DATE", "20260103"}}),
        qso({{"CALL", "K1ABC"}, {"STATION_CALLSIGN", "DL0XYZ"}, {"OPERATOR", "DL2OP"}, {"QSO_DATE", "20260101"}}),
        qso({{"CALL", "G4XYZ"}, {"QSO_DATE", "20260104"}}),
        qso({{"CALL", "K1ABC"}, {"OPERATOR", "DL2OP"}, {"QSO_DATE", "20260106"}}),
    });
    const CardGrouping grouping = CardGrouping::group(log, allOf(log), 5, 1);
    EXPECT_EQ(describe(grouping),
              QStringList({"1 DL0XYZ K1ABC: 3,1,0", "2  K1ABC: 2", "3  G4XYZ: 4", "4 DL2OP K1ABC: 5"}));
    EXPECT_EQ(grouping.nextNumber, 5);
}

TEST(CardGrouping, CallsAndStationsCompareAsTheirTextsWhateverTheirBytes)
{
    // One log as a file has it: the calls and stations of ASCII bytes are
    // compared as bytes, the others as decoded text (UTF-8, else Latin-1).
    const AdifLog log = parseAdif("<EOH>"
                                  "<CALL:6>DL1ABC <QSO_DATE:8>20260101 <EOR>"
                                  // A no-break space, in UTF-8, is trimmed off.
                                  "<CALL:8>\xC2\xA0"
                                  "dl1abc <QSO_DATE:8>20260102 <EOR>"
                                  // The same call with an umlaut in UTF-8 and in Latin-1.
                                  "<CALL:6>DL\xC3\xA4"
                                  "BC <QSO_DATE:8>20260103 <EOR>"
                                  "<CALL:5>DL\xC4"
                                  "BC <QSO_DATE:8>20260104 <EOR>"
                                  // A call longer than most, in either case.
                                  "<CALL:40>"
                                  + QByteArray(40, 'x')
                                  + " <QSO_DATE:8>20260105 <EOR>"
                                    "<CALL:40>"
                                  + QByteArray(40, 'X')
                                  + " <QSO_DATE:8>20260106 <EOR>"
                                    // Blank stations: the operator tells them apart.
                                    "<STATION_CALLSIGN:1>  <OPERATOR:5>DL2OP <CALL:6>DL1ABC "
                                    "<QSO_DATE:8>20260107 <EOR>"
                                    "<STATION_CALLSIGN:1>  <OPERATOR:5>DL3OP <CALL:6>DL1ABC "
                                    "<QSO_DATE:8>20260108 <EOR>"
                                    "<STATION_CALLSIGN:6>dl2op  <OPERATOR:5>DL3OP <CALL:6>DL1ABC "
                                    "<QSO_DATE:8>20260109 <EOR>");
    const QString longCall(40, u'X');
    EXPECT_EQ(describe(CardGrouping::group(log, allOf(log), 9, 1)),
              QStringList({"1  DL1ABC: 0,1", QStringLiteral("2  DL\u00C4BC: 2,3"), "3  " + longCall + ": 4,5",
                           "4 DL2OP DL1ABC: 6,8", "5 DL3OP DL1ABC: 7"}));
}

TEST(CardGrouping, OnlyChosenRecordsAndAtLeastOnePerCard)
{
    const AdifLog log = logOf({qso({{"CALL", "A1A"}}), qso({{"CALL", "B1B"}}), qso({{"CALL", "A1A"}})});
    EXPECT_EQ(describe(CardGrouping::group(log, {2, 0}, 0, 7)), QStringList({"7  A1A: 0", "8  A1A: 2"}));
    const CardGrouping none = CardGrouping::group(log, {}, 3, 7);
    EXPECT_TRUE(none.cards.isEmpty());
    EXPECT_EQ(none.nextNumber, 7);
}

TEST(CardGrouping, TheDesignsHighestRowIsTheQsosPerCard)
{
    const auto texts = [](std::initializer_list<const char *> list) {
        QList<TextObjectClass> objects;
        for (const char *text : list) {
            TextObjectClass object;
            object.text = QString::fromUtf8(text);
            objects.append(object);
        }
        return objects;
    };
    EXPECT_EQ(designRowsPerCard(texts({}), {}), 1);
    EXPECT_EQ(designRowsPerCard(texts({"QSL No. $$NUM", "Tnx"}), {}), 1);
    EXPECT_EQ(designRowsPerCard(texts({"$$CALL", "$$DATE.3 $$UTC.3", "$$RST_SENT.2"}), {}), 3);
}

TEST(QslCard, TheMergedCardCarriesItsNumberAndItsQsosInRowOrder)
{
    const AdifLog log = logOf(
        {qso({{"CALL", "A1A"}, {"BAND", "20m"}}), qso({{"CALL", "B1B"}}), qso({{"CALL", "A1A"}, {"BAND", "40m"}})});
    CardSnapshot design;
    design.qslText = QStringLiteral("0099");
    design.macroName = QStringList{"$$X"};
    const CardSnapshot card = mergedCard(design, QslCard{42, QString(), QStringLiteral("A1A"), {2, 0}, {}, {}}, log);
    EXPECT_EQ(card.qslText, QStringLiteral("42"));
    EXPECT_EQ(card.macroName, design.macroName);
    ASSERT_EQ(card.cardQsos.size(), 2);
    EXPECT_EQ(card.macros().resolve(QStringLiteral("$$NUM: $$BAND, $$BAND.2")), QStringLiteral("42: 40m, 20m"));
}
