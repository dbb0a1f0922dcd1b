/*
 * Checks QsoFilter::chosen against a hand-built log. Each table case sets some fields on a default
 * filter and expects the indices of the chosen records, in file order. The shared log mixes the
 * spellings logging programs write, so the cases also check that BAND, MODE, SUBMODE, QSL_SENT and
 * QSL_SENT_VIA are read without regard to case or surrounding blanks. Two further tests look at
 * mode and submode matching on its own, and at how each spelling of QSL_SENT, parsed from ADIF
 * bytes, counts as pending or requested, with and without a band condition.
 */
#include "QsoFixture.h"

#include "core/log/AdifReader.h"
#include "core/log/QsoFilter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The shapes logging programs write: upper- and lower-case enumerations,
// BAND in either case, FT8 as MODE or as SUBMODE of MFSK, a missing QSL_SENT,
// enumerations padded with blanks.
AdifLog filterLog()
{
    // Indices 0 to 5 are the QSOs a filter can choose. Record 6 lacks a CALL and record 7 is the
    // unclosed one, so neither appears in any expected list, not even when no condition is set.
    AdifLog log = logOf({
        qso({{"CALL", "K1ABC"}, {"QSL_SENT", "Y "}, {"QSO_DATE", "20260101"}, {"BAND", "20M"}, {"MODE", "SSB"}}),
        qso({{"CALL", "DL1ABC"},
             {"QSL_SENT", "R"},
             {"QSO_DATE", "20260115"},
             {"BAND", "40m"},
             {"MODE", "CW"},
             {"QSL_SENT_VIA", "d"}}),
        qso({{"CALL", "EA8/DL1ABC"}, {"QSO_DATE", "20260201"}, {"BAND", "20m"}, {"MODE", "MFSK"}, {"SUBMODE", "FT8"}}),
        qso({{"CALL", "g4xyz"},
             {"QSL_SENT", "N"},
             {"QSO_DATE", "20260301"},
             {"BAND", "15m"},
             {"MODE", "FT8"},
             {"QSL_SENT_VIA", " E"}}),
        qso({{"CALL", "JA1AAA"}, {"QSL_SENT", " I"}, {"QSO_DATE", "20260401"}, {"BAND", "20m"}, {"QSL_SENT_VIA", "X"}}),
        qso({{"CALL", "VK2ABC"}, {"QSL_SENT", "q"}, {"BAND", "20m"}}),
        // Never chosen: no call, and a record the file ended in.
        qso({{"QSL_SENT", "R"}, {"QSO_DATE", "20260101"}}),
        qso({{"CALL", "W1AW"}, {"QSL_SENT", "R"}, {"QSO_DATE", "20260101"}}),
    });
    // qso() sets eorOffset to 0; -1 marks this record as one the file ended in before an <EOR>.
    log.records.last().eorOffset = -1;
    return log;
}

// One table row: name is what PrintTo shows for the case, set changes a default QsoFilter, and
// chosen lists the expected record indices.
struct FilterCase
{
    const char *name;
    std::function<void(QsoFilter &)> set;
    QList<qsizetype> chosen;
};

void PrintTo(const FilterCase &c, std::ostream *os)
{
    *os << c.name;
}

class Filter : public ::testing::TestWithParam<FilterCase>
{ };

QDate day(int y, int m, int d)
{
    return QDate(y, m, d);
}

} // namespace

// chosen returns indices into log.records; comparing whole lists also checks that they come in
// file order.
TEST_P(Filter, ChoosesTheMatchingQsosInFileOrder)
{
    QsoFilter filter;
    GetParam().set(filter);
    EXPECT_EQ(filter.chosen(filterLog()), GetParam().chosen);
}

// Worked readings of the log. Pending keeps 1 (R), 2 (no QSL_SENT), 3 (N) and 5 (q), and drops 0
// (Y) and 4 (I). From and to drop 5, which has no QSO_DATE. A call pattern must match the whole
// call, so DL1AB finds nothing, and * may match no characters, so *DL1ABC takes both DL1ABC and
// EA8/DL1ABC.
INSTANTIATE_TEST_SUITE_P(
    Table, Filter,
    ::testing::Values(
        FilterCase{"none", [](QsoFilter &) {}, {0, 1, 2, 3, 4, 5}},
        FilterCase{"pending", [](QsoFilter &f) { f.pendingOnly = true; }, {1, 2, 3, 5}},
        FilterCase{"requested", [](QsoFilter &f) { f.requestedOnly = true; }, {1, 5}},
        FilterCase{"pending and requested", [](QsoFilter &f) { f.pendingOnly = f.requestedOnly = true; }, {1, 5}},
        FilterCase{"from", [](QsoFilter &f) { f.from = day(2026, 1, 15); }, {1, 2, 3, 4}},
        FilterCase{"to", [](QsoFilter &f) { f.to = day(2026, 1, 31); }, {0, 1}},
        FilterCase{"from and to on the same days",
                   [](QsoFilter &f) {
                       // Both bounds fall on the QSO dates of 2 and 3, and both records are kept,
                       // so the range includes its ends.
                       f.from = day(2026, 2, 1);
                       f.to = day(2026, 3, 1);
                   },
                   {2, 3}},
        FilterCase{"band in another case", [](QsoFilter &f) { f.band = QStringLiteral("20m"); }, {0, 2, 4, 5}},
        FilterCase{"mode or submode", [](QsoFilter &f) { f.mode = QStringLiteral("ft8"); }, {2, 3}},
        FilterCase{"mode", [](QsoFilter &f) { f.mode = QStringLiteral("MFSK"); }, {2}},
        FilterCase{"call in another case", [](QsoFilter &f) { f.call = QStringLiteral("dl1abc"); }, {1}},
        FilterCase{"call with a leading star", [](QsoFilter &f) { f.call = QStringLiteral("*DL1ABC"); }, {1, 2}},
        FilterCase{"call with a trailing star", [](QsoFilter &f) { f.call = QStringLiteral("EA8/*"); }, {2}},
        FilterCase{"call with a question mark", [](QsoFilter &f) { f.call = QStringLiteral("G?XYZ"); }, {3}},
        FilterCase{"call that matches nothing", [](QsoFilter &f) { f.call = QStringLiteral("DL1AB"); }, {}},
        FilterCase{"pending on 20m",
                   [](QsoFilter &f) {
                       // Conditions combine with and: of the pending QSOs 1, 2, 3 and 5, only 2
                       // and 5 are on 20m.
                       f.pendingOnly = true;
                       f.band = QStringLiteral("20M");
                   },
                   {2, 5}},
        // QSL_SENT_VIA in any case; none, or one that names no route, is
        // the default route's.
        FilterCase{"route", [](QsoFilter &f) { f.route = QStringLiteral("B"); }, {0, 2, 4, 5}},
        FilterCase{"route in another case", [](QsoFilter &f) { f.route = QStringLiteral("d"); }, {1}},
        FilterCase{"route that is the default",
                   [](QsoFilter &f) { f.route = f.defaultRoute = QStringLiteral("E"); },
                   {0, 2, 3, 4, 5}},
        FilterCase{"requested in a date range",
                   [](QsoFilter &f) {
                       // Record 5 is requested but has no date, so a from bound drops it and
                       // leaves only 1.
                       f.requestedOnly = true;
                       f.from = day(2026, 1, 1);
                   },
                   {1}}));

TEST(QsoFilterTest, AModeFindsItsSubmodesAndASubmodeOnlyItself)
{
    // Records 0 and 1 carry SSB as MODE with a submode, 2 a lower-case SSB alone, 3 an old-style
    // USB as MODE, and 4 and 5 FT8 in its two spellings.
    const AdifLog log = logOf({
        qso({{"CALL", "K1ABC"}, {"MODE", "SSB"}, {"SUBMODE", "USB"}}),
        qso({{"CALL", "W1AW"}, {"MODE", "SSB"}, {"SUBMODE", "LSB"}}), qso({{"CALL", "DL1ABC"}, {"MODE", "ssb"}}),
        qso({{"CALL", "G4XYZ"}, {"MODE", "USB"}}), // as logs before ADIF 3 wrote it
        qso({{"CALL", "JA1XYZ"}, {"MODE", "FT8"}}), // as WSJT-X writes it
        qso({{"CALL", "VK2AB"}, {"MODE", "MFSK"}, {"SUBMODE", "FT8"}}), // as ADIF has it
    });
    // Worked cases: SSB also takes its submodes USB and LSB. USB takes both the submode of 0 and
    // the old MODE of 3. MFSK takes only 5, not the FT8 of 4 written as MODE.
    const struct
    {
        const char *mode;
        QList<qsizetype> chosen;
    } cases[] = {{"SSB", {0, 1, 2}}, {"USB", {0, 3}}, {"lsb", {1}}, {"FT8", {4, 5}}, {"MFSK", {5}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        QsoFilter filter;
        filter.mode = QString::fromLatin1(c.mode);
        EXPECT_EQ(filter.chosen(log), c.chosen);
    }
}

TEST(QsoFilterTest, EverySpellingOfQslSentCountsAsItsText)
{
    // Each QSO twice: once alone, once with a band asked for, so that the
    // quick reading of QSL_SENT alone and the reading of every condition
    // agree.
    const struct
    {
        const char *sent; // the field's bytes; nullptr: no field
        bool pending;
        bool requested;
    } cases[] = {
        {nullptr, true, false},
        {"", true, false},
        {"N", true, false},
        {"Y", false, false},
        {"y", false, false},
        {" Y\t", false, false},
        {"I", false, false},
        {"i ", false, false},
        {"R", true, true},
        {"q", true, true},
        {"YES", true, false},
        {"RQ", true, false},
        // Not ASCII: a dotless i is an I in upper case; a no-break space is
        // trimmed, in UTF-8 and in Latin-1.
        {"\xC4\xB1", false, false},
        {"\xC2\xA0Y", false, false},
        {"R\xA0", true, true},
        {"\xC3\xBF", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sent ? c.sent : "(none)");
        // Each case builds a one-QSO ADIF text; the tag length is the byte count from qstrlen, so
        // multi-byte and Latin-1 values go in as their exact bytes.
        QByteArray bytes = "<EOH><CALL:6>DL1ABC <BAND:3>20m ";
        if (c.sent)
            bytes += "<QSL_SENT:" + QByteArray::number(qstrlen(c.sent)) + '>' + c.sent + ' ';
        const AdifLog log = parseAdif(bytes + "<EOR>");
        ASSERT_EQ(log.records.size(), 1);
        for (const bool withBand : {false, true}) {
            QsoFilter pending;
            pending.pendingOnly = true;
            QsoFilter requested;
            requested.requestedOnly = true;
            if (withBand)
                pending.band = requested.band = QStringLiteral("20M");
            // The log holds one record, so a size of 1 or 0 is the whole answer for each filter.
            EXPECT_EQ(pending.chosen(log).size(), c.pending ? 1 : 0) << "with band " << withBand;
            EXPECT_EQ(requested.chosen(log).size(), c.requested ? 1 : 0) << "with band " << withBand;
        }
    }
}
