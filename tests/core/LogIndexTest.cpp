// The window's quick filtering and grouping give what the log engine gives:
// QsoFilter::matches() and CardGrouping::group(), on a log with the spellings
// real logs hold (mixed case, blanks, submodes, missing fields, unclosed
// records).

#include "core/log/AdifReader.h"
#include "core/log/BackgroundLogIndexBuilder.h"
#include "core/log/CardGrouping.h"
#include "core/log/LogIndex.h"
#include "core/log/QsoDateTime.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

// More QSOs than the index reads on one thread, so that its halves are joined.
constexpr int kQsos = 25000;

QByteArray field(const char *name, const QByteArray &value)
{
    return '<' + QByteArray(name) + ':' + QByteArray::number(value.size()) + '>' + value + ' ';
}

QByteArray variedLogBytes()
{
    static const char *const calls[] = {"DL1ABC", "dl1abc", " DL1ABC", "EA8/DL1ABC", "K1AA", "JA1XYZ", ""};
    static const char *const bands[] = {"20m", "20M", " 40m ", "", "2m"};
    static const char *const modes[] = {"FT8", "ft8", "MFSK", "CW", "SSB", ""};
    static const char *const submodes[] = {"", "", "FT4", "ft4", "USB"};
    static const char *const sent[] = {"Y", "y", "N", "R", " Q", "I", "", "V"};
    static const char *const stations[] = {"G4XYZ", "g4xyz", "", "M0ABC"};
    static const char *const dates[] = {"20261201", "20261215", "20270101", "2026121", "", "20261301"};
    static const char *const times[] = {"1015", "101500", "0900", "", "23"};
    static const char *const routes[] = {"B", "d", " E", "M", "X", "", "", ""};
    QRandomGenerator random(42);
    QByteArray bytes = "<EOH>\n";
    const auto pick = [&random](const auto &values) {
        return QByteArray(values[random.bounded(int(std::size(values)))]);
    };
    for (int i = 0; i < kQsos; ++i) {
        const QByteArray call = pick(calls);
        if (!call.isEmpty())
            bytes += field("CALL", call);
        for (auto [name, values] :
             {std::pair{"BAND", pick(bands)}, std::pair{"MODE", pick(modes)}, std::pair{"SUBMODE", pick(submodes)},
              std::pair{"QSL_SENT", pick(sent)}, std::pair{"QSO_DATE", pick(dates)}, std::pair{"TIME_ON", pick(times)},
              std::pair{"QSL_SENT_VIA", pick(routes)}}) {
            if (!values.isEmpty())
                bytes += field(name, values);
        }
        const QByteArray station = pick(stations);
        if (!station.isEmpty())
            bytes += field(random.bounded(2) ? "STATION_CALLSIGN" : "OPERATOR", station);
        bytes += "<EOR>\n";
    }
    bytes += field("CALL", "W1AW") + field("QSO_DATE", "20261201"); // never closed
    return bytes;
}

AdifLog variedLog()
{
    return parseAdif(variedLogBytes());
}

// A record's fields as one line each: name, value and where they lie.
QStringList described(const QsoRecord &record)
{
    QStringList lines;
    for (const AdifField &field : record.fields())
        lines.append(QStringLiteral("%1=%2 @%3 %4+%5")
                         .arg(field.name, field.value)
                         .arg(field.tagOffset)
                         .arg(field.valueOffset)
                         .arg(field.valueLength));
    lines.append(QStringLiteral("EOR @%1").arg(record.eorOffset));
    return lines;
}

QsoFilter make(bool pending, bool requested, const char *band, const char *mode, const char *call, QDate from = {},
               QDate to = {}, const char *route = "", const char *defaultRoute = "B")
{
    QsoFilter filter;
    filter.route = QString::fromLatin1(route);
    filter.defaultRoute = QString::fromLatin1(defaultRoute);
    filter.pendingOnly = pending;
    filter.requestedOnly = requested;
    filter.band = QString::fromLatin1(band);
    filter.mode = QString::fromLatin1(mode);
    filter.call = QString::fromLatin1(call);
    filter.from = from;
    filter.to = to;
    return filter;
}

// The index lets through what filter lets through, and groups those QSOs
// into the cards that the log engine makes, so many QSOs to a card.
void expectFiltersAndGroupsAsTheLogEngine(const AdifLog &log, const LogIndex &index, const QsoFilter &filter,
                                          std::initializer_list<qsizetype> qsosPerCard)
{
    QList<qsizetype> chosen;
    for (qsizetype i = 0; i < log.records.size(); ++i) {
        ASSERT_EQ(index.matches(i, filter), filter.matches(log.records.at(i))) << "record " << i;
        if (index.matches(i, filter) && index.canGoOnCard(i))
            chosen.append(i);
    }
    ASSERT_EQ(chosen, filter.chosen(log));
    for (qsizetype perCard : qsosPerCard) {
        const CardGrouping expected = CardGrouping::group(log, chosen, perCard, 17);
        const QList<QslCard> cards = index.group(chosen, perCard, 17);
        ASSERT_EQ(cards.size(), expected.cards.size());
        // The card of each record: -1 for those on none.
        std::vector<qsizetype> expectedCardOf(static_cast<size_t>(log.records.size()), -1);
        for (qsizetype c = 0; c < cards.size(); ++c) {
            EXPECT_EQ(cards[c].number, expected.cards[c].number);
            EXPECT_EQ(cards[c].ownStation, expected.cards[c].ownStation);
            EXPECT_EQ(cards[c].call, expected.cards[c].call);
            EXPECT_EQ(cards[c].records, expected.cards[c].records);
            for (qsizetype record : expected.cards[c].records)
                expectedCardOf[static_cast<size_t>(record)] = c;
        }
        std::vector<qsizetype> cardOf = {7, 7};
        EXPECT_EQ(index.group(chosen, perCard, 17, &cardOf).size(), cards.size());
        EXPECT_EQ(cardOf, expectedCardOf);
    }
}

} // namespace

TEST(LogIndexTest, FiltersAndGroupsAsTheLogEngineDoes)
{
    const AdifLog log = variedLog();
    const LogIndex index(log);
    const QsoFilter filters[] = {
        make(false, false, "", "", ""),
        make(true, false, "", "", ""),
        make(false, true, "", "", ""),
        make(false, false, "20M", "", ""),
        make(false, false, " 40m", "", ""),
        make(false, false, "6m", "", ""),
        make(false, false, "", "ft4", ""),
        make(false, false, "", "FT8", ""),
        make(false, false, "", "PSK31", ""),
        make(false, false, "", "", "dl1*"),
        make(false, false, "", "", "*/DL1ABC"),
        make(false, false, "", "", "?1A?"),
        make(true, false, "20m", "cw", "", QDate(2026, 12, 2), QDate()),
        make(false, false, "", "", "", QDate(), QDate(2026, 12, 31)),
        make(false, false, "", "", "", QDate(2026, 12, 1), QDate(2026, 12, 1)),
        make(false, false, "", "", "", QDate(), QDate(), "B"),
        make(false, false, "", "", "", QDate(), QDate(), "e"),
        make(true, false, "", "", "", QDate(), QDate(), "D", "D"),
    };
    for (const QsoFilter &filter : filters) {
        SCOPED_TRACE((filter.band + '|' + filter.mode + '|' + filter.call).toStdString());
        expectFiltersAndGroupsAsTheLogEngine(log, index, filter, {1, 3});
    }
    EXPECT_EQ(index.bands(), QStringList({"40m", "20m", "2m"})); // one spelling each, by wavelength
    // Every mode was logged with both submodes; FT4 is offered under them only.
    const QStringList submodes = {"FT4", "USB"};
    EXPECT_EQ(index.modes(),
              QList<ModeChoice>({{"CW", submodes}, {"FT8", submodes}, {"MFSK", submodes}, {"SSB", submodes}}));
}

TEST(LogIndexTest, ModeChoicesOfALargeLogJoinItsHalves)
{
    // The halves, indexed apart, know the modes by numbers of their own and
    // hold pairs that the other does not.
    const std::pair<const char *, const char *> firstHalf[] = {{"CW", ""}, {"SSB", "USB"}};
    const std::pair<const char *, const char *> secondHalf[] = {{"CW", ""}, {"mfsk", "ft4"}, {"ssb", "LSB"}};
    QByteArray bytes = "<EOH>\n";
    for (int i = 0; i < kQsos; ++i) {
        const auto [mode, submode] = i < kQsos / 2 ? firstHalf[i % 2] : secondHalf[i % 3];
        bytes += field("CALL", "K1AA") + field("MODE", mode);
        if (*submode)
            bytes += field("SUBMODE", submode);
        bytes += "<EOR>\n";
    }
    const LogIndex index(parseAdif(bytes));
    EXPECT_EQ(index.modes(), QList<ModeChoice>({{"CW", {}}, {"MFSK", {"FT4"}}, {"SSB", {"LSB", "USB"}}}));
}

// The window indexes a log as it reads it, record by record: the index so made
// is the one made from the whole log afterwards, and the records it was told
// of are the log's, in order, with their names and values readable then.
TEST(LogIndexTest, TheIndexMadeWhileReadingIsTheIndexMadeAfterwards)
{
    const QByteArray qso = field("CALL", "DL1ABC") + field("QSO_DATE", "20261201") + field("TIME_ON", "1015")
        + field("BAND", "20m") + field("MODE", "FT8");
    const QByteArray sentQso = field("call", "k1aa") + field("qsl_sent", "Y") + field("band", "40M")
        + field("mode", "SSB") + field("submode", "USB") + field("station_callsign", "g4xyz")
        + field("QSL_SENT_VIA", "d");
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"header only", "ADIF export\n<ADIF_VER:5>3.1.4 <EOH>\n"},
        {"header never closed", "ADIF export <ADIF_VER:5>3.1.4 " + field("CALL", "W1AW")},
        {"no header", qso + "<EOR>\n" + qso + "<EOR>\n"},
        {"cut last record", "<EOH>\n" + qso + "<EOR>\n" + sentQso + "<EOR>\n" + qso},
        {"cut inside a tag", "<EOH>\n" + qso + "<EOR>\n" + field("CALL", "K1AA") + "<QSO_DA"},
        {"without QSL_SENT", "<EOH>\n" + qso + "<EOR>\n" + qso + "<EOR>\n"},
        {"with and without QSL_SENT", "<EOH>\n" + sentQso + "<EOR>\n" + qso + "<EOR>\n" + sentQso + "<EOR>\n"},
        {"a new field in a late record",
         "<EOH>\n" + qso + "<EOR>\n" + qso + field("OPERATOR", "M0ABC") + "<EOR>\n" + "<EOR><EOR>\n"},
        {"Latin-1 and UTF-8 calls",
         "<EOH>\n" + field("CALL", "\xC3\x96Z1A") + "<EOR>\n" + field("CALL", "\xD6Z1A") + field("OPERATOR", "\xF8z9")
             + "<EOR>\n"},
        {"two logs appended", "<EOH>\n" + qso + "<EOR>\n" + "<ADIF_VER:5>3.1.4 <EOH>\n" + sentQso + "<EOR>\n"},
        {"varied, in halves", variedLogBytes()},
    };
    // One builder for every case, so that each take() leaves it as new.
    LogIndexBuilder builder;
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        for (int round = 0; round < 2; ++round) {
            QList<QStringList> told; // as the records read when told of
            const AdifLog log = parseAdif(bytes, [&builder, &told](const QsoRecord &record) {
                builder.add(record);
                told.append(described(record));
            });
            const LogIndex whileReading = builder.take();
            ASSERT_EQ(told.size(), log.records.size());
            for (qsizetype i = 0; i < told.size(); ++i)
                ASSERT_EQ(told[i], described(log.records[i])) << "record " << i;
            EXPECT_EQ(whileReading.size(), log.records.size());
            EXPECT_TRUE(whileReading == LogIndex(log));
        }
    }
    EXPECT_TRUE(builder.take() == LogIndex());
}

// On a thread of its own, the index made while reading is the same: for logs
// of a few records, of more than go over to its thread at once, and of more
// than may wait for it, so that the reading waits.
TEST(LogIndexTest, TheIndexMadeOnAThreadOfItsOwnIsTheSame)
{
    for (const int qsos : {0, 1, 2047, 2048, 2049, 40000}) {
        SCOPED_TRACE(qsos);
        QByteArray bytes = variedLogBytes();
        for (int i = 0; i < qsos; ++i)
            bytes += field("CALL", "K" + QByteArray::number(i % 977) + "AA") + field("BAND", i % 3 ? "20m" : "40M")
                + field("QSO_DATE", "202612" + QByteArray::number(10 + i % 19)) + "<EOR>\n";
        BackgroundLogIndexBuilder builder;
        const AdifLog log = parseAdif(bytes, [&builder](const QsoRecord &record) { builder.add(record); });
        EXPECT_TRUE(builder.take() == LogIndex(log));
    }
    // A builder dropped unfinished waits for its thread.
    BackgroundLogIndexBuilder dropped;
    parseAdif(variedLogBytes(), [&dropped](const QsoRecord &record) { dropped.add(record); });
}

// The window's index reads each value's bytes where the reader found them, an
// ASCII value as it is and any other decoded: the index so made is the one
// made from the records, and it filters and groups as the log engine does,
// whatever the values' case, blanks, encoding and length.
TEST(LogIndexTest, TheIndexMadeFromWhereTheReaderFoundTheValuesIsTheSame)
{
    const auto qso = [](const QByteArray &call, const QByteArray &band, const QByteArray &station,
                        const QByteArray &date = "20261201", const QByteArray &time = "1015") {
        return field("CALL", call) + field("BAND", band) + field("MODE", "FT8") + field("QSO_DATE", date)
            + field("TIME_ON", time) + field("STATION_CALLSIGN", station) + "<EOR>\n";
    };
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"varied", variedLogBytes()},
        {"calls in any case and with blanks",
         "<EOH>\n" + qso("dl1abc", "20m", "G4XYZ") + qso("DL1ABC", "20m", "g4xyz") + qso(" Dl1Abc\t", "40m", "G4XYZ")
             + qso("\tk1aa \r\n", "20m", " G4XYZ") + qso("K1AA", "20M", "") + qso("", "20m", "G4XYZ")},
        {"Latin-1 and UTF-8 values",
         "<EOH>\n" + qso("\xD6Z1A", "20m\xA0", "g4xyz\xA0") + qso("\xC3\x96z1a", "20m", "G4XYZ")
             + qso("\xC3\xB6Z1A",
                   "\xA0"
                   "40m",
                   "G4XYZ",
                   "\xA0"
                   "20261202",
                   "1015\xC2\xA0")
             + qso("\xF6z1a", "40m",
                   "\xC3\xA9"
                   "a1x",
                   "20261203\xC2\xA0",
                   "\xE9"
                   "0900")
             + qso("\xC3\x9F"
                   "1a",
                   "2m", "G4XYZ")
             + qso("SS1A", "2m", "G4XYZ")},
        {"long and empty values",
         "<EOH>\n" + qso("DL1ABC/P/MM/QRP/ABCD", "20m", "G4XYZ") + qso("dl1abc/p/mm/qrp/abcd", "20m", "G4XYZ")
             + qso("DL1ABC/P/MM/QRP/ABCDEFGHIJKL", "2190m", "G4XYZ/P/MM/QRP/ABCDEFGH")
             + qso("EA8/DL1ABC/P/MM/QRP", "", "", "", "")
             + qso("ea8/dl1abc/p/mm/qrp", "20m", "G4XYZ/P/MM/QRP/ABCDEFGH")},
        {"calls of up to 8 characters and longer, from two stations",
         "<EOH>\n" + qso("DL1ABC/P", "20m", "G4XYZ") + qso("DL1ABC/PX", "20m", "G4XYZ")
             + qso("DL1ABC/PY", "20m", "G4XYZ") + qso("dl1abc/py", "40m", "G4XYZ") + qso("DL1ABC/P", "20m", "M0ABC")
             + qso("AB", "20m", "G4XYZ") + qso(QByteArray("AB\0", 3), "20m", "G4XYZ") + qso("AB", "2m", "M0ABC")
             + qso("\xC3\xBF"
                   "1AB",
                   "20m", "G4XYZ")
             + qso("\xC3\xBF"
                   "1ab",
                   "40m", "G4XYZ")
             + qso("\xD0\x96"
                   "1AB",
                   "20m", "G4XYZ")
             + qso("\xD0\xB6"
                   "1ab",
                   "40m", "G4XYZ")
             + qso("DL1ABC/P", "40m", "G4XYZ")},
    };
    const QsoFilter filters[] = {
        make(false, false, "", "", ""),      make(false, false, "", "", "dl1*"),   make(false, false, "", "", "*1A"),
        make(false, false, "20m", "", ""),   make(false, false, "40M", "", "*z*"), make(false, false, "", "", "ea8/*"),
        make(false, false, "", "", "\xD6*"),
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        LogIndexBuilder builder;
        BackgroundLogIndexBuilder background;
        const AdifLog log = parseAdif(bytes, [&builder, &background](const AdifClosedRecord &closed) {
            builder.add(closed);
            background.add(closed);
        });
        const LogIndex index(log);
        EXPECT_TRUE(builder.take() == index);
        EXPECT_TRUE(background.take() == index);
        for (const QsoFilter &filter : filters) {
            SCOPED_TRACE((filter.band + '|' + filter.call).toStdString());
            expectFiltersAndGroupsAsTheLogEngine(log, index, filter, {2});
        }
    }
}

// Cards are ordered by date and time, whether they are written in digits, as
// in most logs, or otherwise: on logs kept in time order, with steps back in
// time, QSOs logged in the same minute, and a station worked again earlier
// than it was first logged.
TEST(LogIndexTest, GroupsByDateAndTimeWrittenInDigitsOrNot)
{
    const auto qso = [](int station, const QByteArray &date, const QByteArray &time) {
        return field("CALL", "K" + QByteArray::number(station) + "AA") + field("QSO_DATE", date)
            + field("TIME_ON", time) + "<EOR>\n";
    };
    // In time order, in ten runs that each go back to an earlier day.
    QByteArray ordered = "<EOH>\n";
    for (int i = 0; i < 3000; ++i) {
        const int minute = i * 7 % 2100 + i / 300;
        ordered += qso(i * 37 % 700, "202612" + QByteArray::number(10 + minute / 120 % 18),
                       QByteArray::number(1000 + minute % 60).right(4) + (i % 3 ? "00" : ""));
    }
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"digits", ordered},
        {"digits and blanks", ordered + qso(5, "", "") + qso(6, " 20261211", "1015 ")},
        {"a time with a colon", ordered + qso(5, "20261211", "10:15")},
        {"a date with dashes", qso(7, "2026-12-11", "1015") + ordered},
        // Long enough to be indexed in halves, which are joined.
        {"halves of digits", ordered.repeated(8)},
        {"a colon in the second half", ordered.repeated(8) + qso(5, "20261211", "10:15")},
        {"a colon in the first half", qso(5, "20261211", "10:15") + ordered.repeated(8)},
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        const AdifLog log = parseAdif(bytes);
        // As made while reading, record by record.
        LogIndexBuilder builder;
        for (const QsoRecord &record : log.records)
            builder.add(record);
        EXPECT_TRUE(builder.take() == LogIndex(log));
        expectFiltersAndGroupsAsTheLogEngine(log, LogIndex(log), QsoFilter(), {1, 2, 3});
        QsoFilter from12th;
        from12th.from = QDate(2026, 12, 12);
        expectFiltersAndGroupsAsTheLogEngine(log, LogIndex(log), from12th, {1, 3});
    }
}

// The index knows the first and the last date of a log's readable QSO_DATEs,
// whichever of its halves they are in, and none in a log without one.
TEST(LogIndexTest, KnowsTheFirstAndTheLastReadableDate)
{
    const auto qsos = [](int count, const QByteArray &date) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes += field("CALL", "K1AA") + field("QSO_DATE", date) + "<EOR>\n";
        return bytes;
    };
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"varied", variedLogBytes()},
        {"no dates", qsos(3, "") + qsos(2, "2026")},
        {"one date, at the end", qsos(30000, "") + qsos(1, "20250704")},
        {"one date, at the start", qsos(1, "20250704") + qsos(30000, "x")},
        {"later first", qsos(15000, "20261231") + qsos(15000, "20200101") + qsos(1, "20230101")},
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        const AdifLog log = parseAdif(bytes);
        QDate first, last;
        for (const QsoRecord &record : log.records) {
            const QDate date = qsoDate(record);
            if (!date.isValid())
                continue;
            first = first.isValid() ? std::min(first, date) : date;
            last = last.isValid() ? std::max(last, date) : date;
        }
        EXPECT_EQ(LogIndex(log).dateRange(), std::make_pair(first, last));
        LogIndexBuilder builder;
        for (const QsoRecord &record : log.records)
            builder.add(record);
        EXPECT_EQ(builder.take().dateRange(), std::make_pair(first, last));
    }
}

// The cards of a log keep their QSOs in storage that they share: a card's
// QSOs changed, or kept after the other cards are gone, are that card's alone.
TEST(LogIndexTest, EachCardKeepsItsOwnQsos)
{
    const AdifLog log = variedLog();
    QList<QslCard> cards = LogIndex(log).group(QsoFilter().chosen(log), 2, 1);
    ASSERT_GE(cards.size(), 4);
    QList<QList<qsizetype>> expected;
    for (const QslCard &card : cards)
        expected.append(QList<qsizetype>(card.records.begin(), card.records.end()));
    ASSERT_EQ(expected[1].size(), 2);
    cards[1].records.append(-5);
    cards[1].records[0] = -7;
    cards[2].records.clear();
    EXPECT_EQ(cards[0].records, expected[0]);
    EXPECT_EQ(cards[1].records, QList<qsizetype>({-7, expected[1][1], -5}));
    EXPECT_TRUE(cards[2].records.isEmpty());
    for (qsizetype c = 3; c < cards.size(); ++c)
        ASSERT_EQ(cards[c].records, expected[c]) << "card " << c;
    const QslCard kept = cards.constLast();
    cards.clear();
    EXPECT_EQ(kept.records, expected.constLast());
}

// The index's reader of fields finds where a record's fields lie once for
// records that name them alike, and anew where a record names others, or
// where another reading begins, whose layouts name other fields.
TEST(LogIndexTest, TheFieldsAreFoundAnewForEveryLayoutAndReading)
{
    const QByteArray logs[] = {
        "<CALL:2>K1 <BAND:3>20m<EOR><CALL:2>K2 <BAND:3>40m<EOR><BAND:2>2m <CALL:2>K3<EOR><CALL:2>K4 <BAND:3>80m<EOR>",
        "<BAND:3>30m <CALL:2>W1<EOR><MODE:2>CW <CALL:2>W2<EOR>",
    };
    QsoIndexFieldsReader reader;
    QStringList read;
    for (int round = 0; round < 2; ++round) {
        for (const QByteArray &bytes : logs) {
            parseAdif(bytes, [&reader, &read](const AdifClosedRecord &closed) {
                const QsoIndexFields fields = reader.read(closed);
                read.append(QString::fromLatin1(fields.call.toByteArray() + '/' + fields.band.toByteArray() + '/'
                                                + fields.mode.toByteArray()));
            });
        }
    }
    const QStringList once = {"K1/20m/", "K2/40m/", "K3/2m/", "K4/80m/", "W1/30m/", "W2//CW"};
    EXPECT_EQ(read, once + once);
}
