/*
 * Tests marking QSOs as sent in an ADIF log at two levels: markQslSentInBytes, which rewrites a
 * byte array using the offsets of a log parsed from it, and markQslSent, which rewrites the file
 * the log was read from, or writes to another file. For the file case it also checks the backups,
 * the lock, the check that the file has not changed, and the file's permissions. The MarkSent
 * table compares exact bytes and then parses the result again to check that only the sent fields
 * of chosen records changed. MarkSentFile writes a two-record log and reads it in SetUp, so each
 * test starts from known bytes and a log that matches them; checkCanMark is tested for refusing
 * before any work.
 */
#include "core/SaveFile.h"
#include "core/log/AdifReader.h"
#include "core/log/AdifSentMarker.h"
#include "core/log/LogBackups.h"
#include "core/log/LogLock.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <gtest/gtest.h>

namespace {

// No route, so no QSL_SENT_VIA field is written or changed (see the first case).
const SentMark kMark{QDate(2026, 12, 12), QString()};
const SentMark kMarkBureau{QDate(2026, 12, 12), QStringLiteral("B")};
// The third member sets markAgain, which also remarks records that are already sent.
const SentMark kMarkAgain{QDate(2026, 12, 12), QStringLiteral("B"), true};

// Where two byte strings first differ, for a readable failure.
::testing::AssertionResult sameBytes(const QByteArray &actual, const QByteArray &expected)
{
    // On a mismatch, reports the index of the first differing byte and up to 60 bytes of each from
    // there; when one array is a prefix of the other, the index is the shorter length.
    if (actual == expected)
        return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure() << "first difference at byte " << at << ":\n  actual:   \""
                                         << actual.mid(at, 60).toStdString() << "\"\n  expected: \""
                                         << expected.mid(at, 60).toStdString() << "\"";
}

struct MarkCase
{
    const char *name;
    QByteArray original;
    QList<qsizetype> records;
    SentMark mark;
    QByteArray expected;
};

void PrintTo(const MarkCase &c, std::ostream *os)
{
    *os << c.name;
}

class MarkSent : public ::testing::TestWithParam<MarkCase>
{ };

} // namespace

TEST_P(MarkSent, ChangesOnlyTheIntendedBytes)
{
    const MarkCase &c = GetParam();
    const AdifLog log = parseAdif(c.original);
    // Every case is a complete log, so a refusal caused by a cut-off record cannot hide here.
    ASSERT_TRUE(log.isComplete());
    QByteArray marked;
    const Result result = markQslSentInBytes(c.original, log, c.records, c.mark, marked);
    ASSERT_TRUE(result.isOk()) << result.message().toStdString();
    EXPECT_TRUE(sameBytes(marked, c.expected));

    // Read again, the marked records say so and nothing else changed.
    const AdifLog again = parseAdif(marked);
    EXPECT_TRUE(again.isComplete());
    ASSERT_EQ(again.records.size(), log.records.size());
    for (qsizetype i = 0; i < log.records.size(); ++i) {
        const QsoRecord &before = log.records[i];
        // A record is marked only if it was chosen and is either being marked again or not yet
        // sent; listing an index twice changes nothing.
        const bool chosen = c.records.contains(i) && (c.mark.markAgain || !isMarkedSent(before));
        const QsoRecord &after = again.records[i];
        EXPECT_EQ(after.value(QLatin1StringView("QSL_SENT")),
                  chosen ? QStringLiteral("Y") : before.value(QLatin1StringView("QSL_SENT")));
        for (const AdifField &field : before.fields()) {
            // Names starting with QSLS or QSL_SENT (QSLSDATE, QSL_SENT, QSL_SENT_VIA) may change
            // in chosen records; every other field of every record must read back the same.
            const bool markField = field.name.startsWith(QLatin1StringView("QSLS"))
                || field.name.startsWith(QLatin1StringView("QSL_SENT"));
            if (!chosen || !markField) {
                EXPECT_EQ(after.value(QLatin1StringView(field.name.toLatin1())), field.value);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkSent,
    ::testing::Values(
        MarkCase{"AddsMissingFieldsBeforeEor",
                 "N1MM\r\n<ADIF_VER:5>3.1.4\r\n<EOH>\r\n<CALL:5>K1ABC <BAND:3>20M <EOR>\r\n",
                 {0},
                 kMark,
                 "N1MM\r\n<ADIF_VER:5>3.1.4\r\n<EOH>\r\n<CALL:5>K1ABC <BAND:3>20M "
                 "<QSL_SENT:1>Y <QSLSDATE:8>20261212 <EOR>\r\n"},
        MarkCase{"ReplacesFieldsInPlace",
                 "<CALL:5>K1ABC<QSL_SENT:1>N<QSLSDATE:8>20250101<QSL_SENT_VIA:1>D<EOR>\n",
                 {0},
                 kMarkBureau,
                 "<CALL:5>K1ABC<QSL_SENT:1>Y<QSLSDATE:8>20261212<QSL_SENT_VIA:1>B<EOR>\n"},
        // The name as written, the type indicator and a new length.
        MarkCase{"KeepsNameCaseAndType",
                 "<call:5>K1ABC <Qsl_Sent:0> <qslsdate:10:d>2025-01-01 <eor>\n",
                 {0},
                 kMark,
                 "<call:5>K1ABC <Qsl_Sent:1>Y <qslsdate:8:d>20261212 <eor>\n"},
        MarkCase{"FollowsLowerCaseNames",
                 "ADIF Export\n<eoh>\n<call:5>K1ABC <mode:3>FT8 <qsl_sent:1>R <eor>\n",
                 {0},
                 kMarkBureau,
                 "ADIF Export\n<eoh>\n<call:5>K1ABC <mode:3>FT8 <qsl_sent:1>Y "
                 "<qslsdate:8>20261212 <qsl_sent_via:1>B <eor>\n"},
        MarkCase{"OneFieldPerLine",
                 "<CALL:5>K1ABC\r\n<BAND:3>20M\r\n<EOR>\r\n\r\n",
                 {0},
                 kMark,
                 "<CALL:5>K1ABC\r\n<BAND:3>20M\r\n<QSL_SENT:1>Y\r\n<QSLSDATE:8>20261212\r\n<EOR>\r\n\r\n"},
        MarkCase{"NothingBetweenFields",
                 "<CALL:5>K1ABC<BAND:3>20M<EOR>",
                 {0},
                 kMark,
                 "<CALL:5>K1ABC<BAND:3>20M<QSL_SENT:1>Y<QSLSDATE:8>20261212<EOR>"},
        MarkCase{"CommentBeforeEor",
                 "<CALL:5>K1ABC my note <EOR>",
                 {0},
                 kMark,
                 "<CALL:5>K1ABC my note <QSL_SENT:1>Y <QSLSDATE:8>20261212 <EOR>"},
        // Only the chosen records; everything else, Latin-1 and UTF-8 bytes
        // included, stays as it was. A record chosen twice is marked once.
        MarkCase{"OnlyChosenRecords",
                 "hdr <EOH>\n"
                 "<CALL:5>K1ABC<QTH:8>Montr\xE9"
                 "al<EOR>\n"
                 "<CALL:4>W1AW<QSL_SENT:1>N<EOR>\n"
                 "<CALL:5>F5ABC<QTH:9>Montr\xC3\xA9"
                 "al<QSL_SENT:1>R<EOR>\n"
                 "<APP_LoTW_EOF>\n",
                 {2, 0, 2},
                 kMark,
                 "hdr <EOH>\n"
                 "<CALL:5>K1ABC<QTH:8>Montr\xE9"
                 "al<QSL_SENT:1>Y<QSLSDATE:8>20261212<EOR>\n"
                 "<CALL:4>W1AW<QSL_SENT:1>N<EOR>\n"
                 "<CALL:5>F5ABC<QTH:9>Montr\xC3\xA9"
                 "al<QSL_SENT:1>Y<QSLSDATE:8>20261212<EOR>\n"
                 "<APP_LoTW_EOF>\n"},
        MarkCase{"NoRecords", "<CALL:5>K1ABC<EOR>", {}, kMark, "<CALL:5>K1ABC<EOR>"},
        // Every copy of a field is rewritten, not just the first; the order stays.
        MarkCase{
            "RewritesEveryCopyOfAField",
            "<CALL:5>K1ABC<QSL_SENT:1>N<QSLSDATE:8>20250101<qsl_sent:1>R<QSL_SENT_VIA:1>D<QSL_SENT_VIA:0><EOR>\n",
            {0},
            kMarkBureau,
            "<CALL:5>K1ABC<QSL_SENT:1>Y<QSLSDATE:8>20261212<qsl_sent:1>Y<QSL_SENT_VIA:1>B<QSL_SENT_VIA:1>B<EOR>\n"},
        // A card sent already keeps its date and route, also when its Y has
        // blanks around it, unless it is to be marked again.
        MarkCase{"KeepsTheDateAndRouteOfCardsSentAlready",
                 "<CALL:5>K1ABC<QSL_SENT:1>Y<QSLSDATE:8>20210330<QSL_SENT_VIA:1>D<EOR>\n"
                 "<CALL:4>W1AW<QSL_SENT:3> y <QSLSDATE:8>20210330<EOR>\n"
                 "<CALL:4>N1MM<QSL_SENT:1>R<EOR>\n",
                 {0, 1, 2},
                 kMarkBureau,
                 "<CALL:5>K1ABC<QSL_SENT:1>Y<QSLSDATE:8>20210330<QSL_SENT_VIA:1>D<EOR>\n"
                 "<CALL:4>W1AW<QSL_SENT:3> y <QSLSDATE:8>20210330<EOR>\n"
                 "<CALL:4>N1MM<QSL_SENT:1>Y<QSLSDATE:8>20261212<QSL_SENT_VIA:1>B<EOR>\n"},
        MarkCase{"MarksAgainWhenAsked",
                 "<CALL:5>K1ABC<QSL_SENT:1>Y<QSLSDATE:8>20210330<QSL_SENT_VIA:1>D<EOR>\n",
                 {0},
                 kMarkAgain,
                 "<CALL:5>K1ABC<QSL_SENT:1>Y<QSLSDATE:8>20261212<QSL_SENT_VIA:1>B<EOR>\n"}));

TEST(MarkSent, RefusesWhatItCannotDoRight)
{
    // The second record is never closed by "<EOR>".
    const QByteArray bytes = "<CALL:5>K1ABC<EOR><CALL:4>W1AW";
    const AdifLog log = parseAdif(bytes);
    ASSERT_EQ(log.records.size(), 2);
    struct Case
    {
        QList<qsizetype> records;
        SentMark mark;
        const char *message;
    };
    // Record numbers in messages are one-based: index 2 is reported as number 3 and index -1 as
    // number 0.
    const Case cases[] = {
        {{2}, kMark, "the log has no record number 3"},
        {{-1}, kMark, "the log has no record number 0"},
        {{1}, kMark, "record 2 is not closed by <EOR>"},
        {{0}, SentMark{QDate(), QString()}, "not a valid date"},
        {{0}, SentMark{QDate(2026, 12, 12), QStringLiteral("X")}, "“X” is not a way of sending"},
    };
    for (const Case &c : cases) {
        QByteArray marked = "untouched";
        const Result result = markQslSentInBytes(bytes, log, c.records, c.mark, marked);
        ASSERT_FALSE(result.isOk()) << c.message;
        EXPECT_TRUE(result.message().contains(QString::fromUtf8(c.message))) << result.message().toStdString();
        // A refused call leaves the output array as it was.
        EXPECT_EQ(marked, "untouched");
    }
}

// A log with a problem (here a last record cut off) still has its closed
// records marked, with the open one and its bytes left as they are.
TEST(MarkSent, MarksTheClosedRecordsOfALogWithProblems)
{
    // The unreadable length in "<BAND:x>" makes the log incomplete, yet record 0, closed before
    // it, can still be marked.
    const QByteArray bytes = "<CALL:5>K1ABC<EOR><CALL:4>W1AW<BAND:x>";
    const AdifLog log = parseAdif(bytes);
    ASSERT_FALSE(log.isComplete());
    QByteArray marked;
    ASSERT_TRUE(markQslSentInBytes(bytes, log, {0}, kMark, marked).isOk());
    EXPECT_TRUE(sameBytes(marked, "<CALL:5>K1ABC<QSL_SENT:1>Y<QSLSDATE:8>20261212<EOR><CALL:4>W1AW<BAND:x>"));
}

// Nothing is marked behind a problem: the QTH claims more bytes than the file
// has, and once the file grew, it would swallow the fields added after it,
// in its own record or in any later one.
TEST(MarkSent, RefusesRecordsBehindBytesThatCouldNotBeRead)
{
    // Only 20 bytes follow the length 60, so the QTH value runs into the later records; record 1
    // still gets an EOR offset.
    const QByteArray bytes = "<CALL:5>K1ABC<EOR><CALL:4>W1AW<QTH:60>Oslo<EOR><CALL:4>K2AB<EOR>";
    const AdifLog log = parseAdif(bytes);
    ASSERT_EQ(log.records.size(), 3);
    ASSERT_GE(log.records.at(1).eorOffset, 0);
    // Record 1 alone, and records 0 and 2 together, are both refused whole, since record 2 lies
    // behind the problem.
    for (const QList<qsizetype> &records : {QList<qsizetype>{1}, QList<qsizetype>{0, 2}}) {
        QByteArray marked = "untouched";
        const Result refused = markQslSentInBytes(bytes, log, records, kMark, marked);
        EXPECT_FALSE(refused.isOk());
        EXPECT_TRUE(refused.message().contains(QStringLiteral("could not be read in full before record")))
            << refused.message().toStdString();
        EXPECT_EQ(marked, "untouched");
    }
    QByteArray marked;
    // Record 0 lies before the problem and may be marked.
    EXPECT_TRUE(markQslSentInBytes(bytes, log, {0}, kMark, marked).isOk());
}

// A log whose offsets do not fit the bytes (made by hand, or of another file)
// is refused rather than written into the wrong places.
TEST(MarkSent, RefusesALogThatDoesNotMatchTheBytes)
{
    const AdifLog log = parseAdif("<CALL:5>K1ABC<QSL_SENT:1>N<EOR>");
    QByteArray marked;
    // Bytes cut before "<EOR>", and a one-byte longer call that shifts every later offset, are
    // both refused.
    EXPECT_FALSE(markQslSentInBytes("<CALL:5>K1ABC<QSL_SENT:1>N", log, {0}, kMark, marked).isOk());
    EXPECT_FALSE(markQslSentInBytes("<CALL:5>K1ABCD<QSL_SENT:1>N<EOR>", log, {0}, kMark, marked).isOk());
}

namespace {

class MarkSentFile : public ::testing::Test
{
protected:
    const QByteArray original = "WSJT-X\n<eoh>\n<call:5>K1ABC <mode:3>FT8 <eor>\n<call:4>W1AW <mode:3>FT4 <eor>\n";
    const QByteArray markedFirst = "WSJT-X\n<eoh>\n<call:5>K1ABC <mode:3>FT8 <qsl_sent:1>Y "
                                   "<qslsdate:8>20261212 <eor>\n<call:4>W1AW <mode:3>FT4 <eor>\n";
    QTemporaryDir dir;
    // Built from dir at member initialisation, which works because dir is declared first and so is
    // constructed first.
    QString path = dir.filePath(QStringLiteral("wsjtx_log.adi"));
    AdifLog log;

    void SetUp() override
    {
        write(path, original);
        ASSERT_TRUE(readAdifFile(path, log).isOk());
    }

    static void write(const QString &file, const QByteArray &bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    static QByteArray read(const QString &file)
    {
        QFile in(file);
        // A file that cannot be opened reads as "(missing)", so a comparison fails with a readable
        // message instead of matching empty bytes.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
    }
};

} // namespace

TEST_F(MarkSentFile, InPlaceAfterADatedBackup)
{
    // Group read is set so that the test can check the permissions survive the file being
    // replaced.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    MarkOutcome outcome;
    // An empty output path marks the log's own file in place; outcome collects the backup path and
    // the counts.
    const Result result = markQslSent(log, {0}, kMark, {}, &outcome);
    ASSERT_TRUE(result.isOk()) << result.message().toStdString();
    EXPECT_TRUE(sameBytes(read(path), markedFirst));
    EXPECT_EQ(LogBackups::existing(path), QStringList{outcome.backupPath});
    // The backup name is the log's name, a UTC time to the second, and ".bak".
    EXPECT_TRUE(
        QFileInfo(outcome.backupPath)
            .fileName()
            .contains(QRegularExpression(QStringLiteral("^wsjtx_log\\.adi\\.\\d{4}-\\d\\d-\\d\\dT\\d{6}Z\\.bak$"))))
        << outcome.backupPath.toStdString();
    EXPECT_TRUE(sameBytes(read(outcome.backupPath), original));
    EXPECT_EQ(outcome.counts.marked, 1);
    // ReadUser and WriteUser are the current user's bits, which match the owner's here.
    EXPECT_EQ(QFile::permissions(path),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    // Only the log and its backup remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary or lock left
}

TEST_F(MarkSentFile, ToAnotherFileLeavesTheLogAlone)
{
    const QString output = dir.filePath(QStringLiteral("marked.adi"));
    // Writing to another file makes no backup, because the log itself is not touched.
    ASSERT_TRUE(markQslSent(log, {0}, kMark, output).isOk());
    EXPECT_TRUE(sameBytes(read(output), markedFirst));
    EXPECT_TRUE(sameBytes(read(path), original));
    EXPECT_TRUE(LogBackups::existing(path).isEmpty());

    // Nothing left to mark in that copy: a copy of it is still written.
    AdifLog copy;
    ASSERT_TRUE(readAdifFile(output, copy).isOk());
    const QString again = dir.filePath(QStringLiteral("again.adi"));
    MarkOutcome outcome;
    // Record 0 is already Y in the copy, so nothing is marked but the output file is still
    // written.
    ASSERT_TRUE(markQslSent(copy, {0}, kMark, again, &outcome).isOk());
    EXPECT_EQ(outcome.counts.marked, 0);
    EXPECT_TRUE(sameBytes(read(again), markedFirst));
}

TEST_F(MarkSentFile, NamingTheLogItselfStillMakesTheBackup)
{
    MarkOutcome outcome;
    // The "./" path still resolves to the log, so it is marked in place and a backup is made.
    ASSERT_TRUE(
        markQslSent(log, {0}, kMark, QDir(dir.path()).filePath(QStringLiteral("./wsjtx_log.adi")), &outcome).isOk());
    EXPECT_TRUE(sameBytes(read(path), markedFirst));
    EXPECT_TRUE(sameBytes(read(outcome.backupPath), original));
}

TEST_F(MarkSentFile, EveryRunKeepsItsOwnBackupAndTheNewestTenStay)
{
    QStringList backups;
    // kMarkAgain gives every run something to mark, so each of the 12 runs makes a backup.
    for (int run = 0; run < 12; ++run) {
        AdifLog current;
        ASSERT_TRUE(readAdifFile(path, current).isOk());
        MarkOutcome outcome;
        ASSERT_TRUE(markQslSent(current, {0, 1}, kMarkAgain, {}, &outcome).isOk());
        backups.append(outcome.backupPath);
    }
    // No name is repeated, even for runs within the same second.
    EXPECT_EQ(backups.removeDuplicates(), 0);
    // Backups are listed oldest first, and the two oldest were removed.
    EXPECT_EQ(LogBackups::existing(path), backups.mid(2));
    // Nothing left to mark: no run, so no new backup.
    AdifLog current;
    ASSERT_TRUE(readAdifFile(path, current).isOk());
    MarkOutcome outcome;
    // Without markAgain both records are already Y, so nothing is written and no backup is made.
    ASSERT_TRUE(markQslSent(current, {0, 1}, kMark, {}, &outcome).isOk());
    EXPECT_EQ(outcome.counts.marked, 0);
    EXPECT_EQ(outcome.counts.alreadySent, 2);
    EXPECT_TRUE(outcome.backupPath.isEmpty());
    EXPECT_EQ(LogBackups::existing(path).size(), 10);
}

TEST_F(MarkSentFile, RefusesALogChangedOnDisk)
{
    // The logging program added a QSO, or changed one byte.
    QByteArray sameSize = original;
    // A change of the same length, which a size check alone would not catch.
    sameSize.replace("FT4", "FT8");
    for (const QByteArray &changed : {original + "<call:4>N1MM <eor>\n", sameSize}) {
        write(path, changed);
        const Result result = markQslSent(log, {0}, kMark);
        ASSERT_FALSE(result.isOk());
        EXPECT_TRUE(result.message().contains(QStringLiteral("wsjtx_log.adi")));
        EXPECT_TRUE(result.message().contains(QStringLiteral("changed since it was read")));
        // The file keeps the changed bytes and no backup is made.
        EXPECT_TRUE(sameBytes(read(path), changed));
        EXPECT_TRUE(LogBackups::existing(path).isEmpty());
    }
}

// Another program writes to the log after it was copied and checked, at the
// last moment before the marked log would take its place.
TEST_F(MarkSentFile, AQsoLoggedWhileMarkingIsNeverLost)
{
    const QByteArray appended = original + "<call:4>N1MM <mode:3>FT8 <eor>\n";
    QByteArray sameSize = original;
    sameSize.replace("W1AW", "W1AX");
    for (const QByteArray &meanwhile : {appended, sameSize}) {
        write(path, original);
        ASSERT_TRUE(readAdifFile(path, log).isOk());
        int calls = 0;
        // Runs just before a file is renamed onto its target; only the rename onto the log counts,
        // so it simulates another program writing at that last moment.
        SaveFile::setBeforeRenameHookForTests([&](const QString &target) {
            if (target != path)
                return;
            ++calls;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            if (meanwhile.size() > original.size()) {
                file.seek(file.size());
                file.write(meanwhile.mid(original.size()));
            } else {
                // A write at position 0 overwrites the whole file with bytes of the same length.
                file.write(meanwhile);
            }
        });
        const Result result = markQslSent(log, {0}, kMark);
        // Cleared before any ASSERT can return early, so later tests never run with the hook set.
        SaveFile::setBeforeRenameHookForTests(nullptr);
        // Exactly one rename onto the log was attempted.
        EXPECT_EQ(calls, 1);
        ASSERT_FALSE(result.isOk());
        EXPECT_TRUE(result.message().contains(QStringLiteral("changed since it was read")))
            << result.message().toStdString();
        EXPECT_TRUE(sameBytes(read(path), meanwhile));
        // After removing any backups, only the log may remain.
        QStringList leftOver = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        for (const QString &backup : LogBackups::existing(path))
            leftOver.removeAll(QFileInfo(backup).fileName());
        EXPECT_EQ(leftOver, QStringList{QStringLiteral("wsjtx_log.adi")}); // no temporary, no lock
    }
}

TEST_F(MarkSentFile, WaitsForAnotherMarkingAndThenGivesUp)
{
    // Another process's hold on the lock is simulated with a QLockFile at the same path that
    // LogLock uses.
    QLockFile other(LogLock::lockPathFor(path));
    ASSERT_TRUE(other.tryLock());
    const Result result = markQslSent(log, {0}, kMark);
    ASSERT_FALSE(result.isOk());
    EXPECT_TRUE(result.message().contains(QStringLiteral("is marking it now"))) << result.message().toStdString();
    EXPECT_TRUE(result.message().contains(QStringLiteral("wsjtx_log.adi.lock")));
    EXPECT_TRUE(sameBytes(read(path), original));
    other.unlock();
    // Once the lock is freed, the same call succeeds.
    EXPECT_TRUE(markQslSent(log, {0}, kMark).isOk());
}

// The marked log is streamed from the original: edits that straddle the
// chunks it is read in come out as marking in memory makes them.
TEST_F(MarkSentFile, StreamingGivesTheBytesOfMarkingInMemory)
{
    QByteArray big = "Big log\r\n<EOH>\r\n";
    QList<qsizetype> chosen;
    // Each record is 92 bytes, the call always 6 bytes because 1000 + i % 9000 has four digits, so
    // 30000 records make about 2.76 MB; every seventh is already Y, and two of every three are
    // chosen.
    for (int i = 0; i < 30000; ++i) {
        big += QStringLiteral("<CALL:6>DL%1 <BAND:3>20m <MODE:3>SSB <QSL_SENT:1>%2 <COMMENT:20>%3<EOR>\r\n")
                   .arg(1000 + i % 9000)
                   .arg(QChar(i % 7 == 0 ? u'Y' : u'N'))
                   .arg(QString(20, QChar(u'a' + i % 26)))
                   .toLatin1();
        if (i % 3 != 1)
            chosen.append(i);
    }
    write(path, big);
    ASSERT_TRUE(readAdifFile(path, log).isOk());
    ASSERT_GT(big.size(), 2 << 20); // three chunks
    QByteArray inMemory;
    MarkCounts expected;
    // The in-memory marking of the same bytes gives the expected file content and counts.
    ASSERT_TRUE(markQslSentInBytes(big, log, chosen, kMarkBureau, inMemory, &expected).isOk());
    MarkOutcome outcome;
    ASSERT_TRUE(markQslSent(log, chosen, kMarkBureau, {}, &outcome).isOk());
    EXPECT_TRUE(sameBytes(read(path), inMemory));
    EXPECT_TRUE(sameBytes(read(outcome.backupPath), big));
    EXPECT_EQ(outcome.counts.marked, expected.marked);
    EXPECT_EQ(outcome.counts.alreadySent, expected.alreadySent);
    // Confirms that the already-sent case was actually exercised.
    EXPECT_GT(expected.alreadySent, 0);
}

TEST_F(MarkSentFile, AFailureLeavesTheLogUntouched)
{
#if DORNVALE_FILE_SIZE_LIMIT
    {
        // The disk fills up while the backup is written (the lock file is small).
        write(path, original + QByteArray(4000, ' '));
        ASSERT_TRUE(readAdifFile(path, log).isOk());
        // While this object is in scope, writes past 1024 bytes fail, so the backup of the log of
        // more than 4000 bytes cannot be written.
        const FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.isActive());
        const Result result = markQslSent(log, {0}, kMark);
        ASSERT_FALSE(result.isOk());
        EXPECT_TRUE(result.message().contains(QStringLiteral(".bak"))) << result.message().toStdString();
        EXPECT_TRUE(result.message().contains(QStringLiteral("File too large"))) << result.message().toStdString();
        EXPECT_TRUE(result.message().contains(QStringLiteral("no QSO was marked"))) << result.message().toStdString();
    }
    // Checked after the inner block ends, so the size limit no longer applies.
    EXPECT_TRUE(sameBytes(read(path), original + QByteArray(4000, ' ')));
    // No backup, temporary file or lock remains.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("wsjtx_log.adi")});
#endif

    const QByteArray before = read(path);
    // The output folder does not exist, and the message says so.
    Result result = markQslSent(log, {0}, kMark, dir.filePath(QStringLiteral("no/such/folder/out.adi")));
    ASSERT_FALSE(result.isOk());
    EXPECT_TRUE(result.message().contains(QStringLiteral("folder"))) << result.message().toStdString();
    EXPECT_TRUE(sameBytes(read(path), before));

    // A record that cannot be marked: nothing is written at all.
    result = markQslSent(log, {5}, kMark);
    ASSERT_FALSE(result.isOk());
    EXPECT_TRUE(sameBytes(read(path), before));
}

// What would fail the marking is found before any card is made.
TEST_F(MarkSentFile, CheckCanMarkRefusesBeforeTheWork)
{
    // Both records exist and the file can be written; index 2 does not exist.
    EXPECT_TRUE(checkCanMark(log, {0, 1}).isOk());
    EXPECT_FALSE(checkCanMark(log, {2}).isOk());
    const QString cut = dir.filePath(QStringLiteral("cut.adi"));
    // The QTH:99 length overruns the file, so records 1 and 2 lie behind bytes that could not be
    // read.
    write(cut, "<CALL:5>K1ABC<EOR><CALL:4>W1AW<QTH:99>Oslo<EOR><CALL:4>N1MM<EOR>");
    AdifLog damaged;
    ASSERT_TRUE(readAdifFile(cut, damaged).isOk());
    EXPECT_TRUE(checkCanMark(damaged, {0}).isOk());
    const Result behind = checkCanMark(damaged, {0, 1});
    ASSERT_FALSE(behind.isOk());
    EXPECT_TRUE(behind.message().contains(QStringLiteral("could not be read in full")))
        << behind.message().toStdString();
#ifdef Q_OS_UNIX
    // Root ignores permission bits, so these checks would not fail for it.
    if (::geteuid() != 0) { // root may write anywhere
        QFile::setPermissions(path, QFile::ReadOwner);
        const Result readOnly = checkCanMark(log, {0});
        EXPECT_TRUE(readOnly.message().contains(QStringLiteral("read-only"))) << readOnly.message().toStdString();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // A folder without write permission, in which no temporary file or backup could be made.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const Result folder = checkCanMark(log, {0});
        EXPECT_TRUE(folder.message().contains(QStringLiteral("cannot be written to")))
            << folder.message().toStdString();
        // Restores write access so that QTemporaryDir can remove the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
#endif
}

TEST(MarkSentFileless, RefusesALogReadFromMemory)
{
    // A log parsed from memory has no file behind it, so it cannot be marked in place.
    const AdifLog log = parseAdif("<CALL:5>K1ABC<EOR>");
    const Result result = markQslSent(log, {0}, kMark);
    ASSERT_FALSE(result.isOk());
    EXPECT_TRUE(result.message().contains(QStringLiteral("not read from a file")));
}
