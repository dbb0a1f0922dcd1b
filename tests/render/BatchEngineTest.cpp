/*
 * Tests BatchEngine::run, which composes cards from a CardSnapshot factory, passes each one
 * through the sink's prepare and then its write, and reports an outcome with a written flag per
 * card. RecordingSink checks that every write happens on the creating thread and in card order. It
 * also checks that the cards between prepare and write never exceed the engine's in-flight limit.
 * Other tests cover stopping at the first failure, cancelling from the progress handler, identical
 * bytes for any number of jobs, and error text that names the file, using PictureFileSink on a
 * temporary folder.
 */
#include "render/BatchEngine.h"
#include "render/CardRenderer.h"
#include "render/PictureFileSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

// Small cards that differ: the number and a colour per card.
CardSnapshot numberedCard(qsizetype index)
{
    // The hue steps by 37 degrees per card, wrapped at 360, so neighbouring cards differ; card 10
    // gets hue 10.
    QImage background(160, 100, QImage::Format_RGB32);
    background.fill(QColor::fromHsv(static_cast<int>(index * 37 % 360), 120, 230));
    TextObjectClass text;
    text.text = QStringLiteral("No. $$NUM");
    text.font = QStringLiteral("DejaVu Sans");
    text.textSize = 20;
    text.xPos = 10;
    text.yPos = 50;
    CardSnapshot card;
    card.backgroundImage = background;
    card.textObjects = {text};
    // qslText holds the one-based card number, so card 0 carries 1.
    card.qslText = QString::number(index + 1);
    return card;
}

// Keeps what it is given in memory and checks how the engine calls it.
class RecordingSink : public CardSink
{
public:
    // prepare is const and may run away from the writing thread, hence the mutable atomics. The
    // compare-exchange loop raises mostInFlight to the highest count seen, retrying when another
    // thread changed it meanwhile.
    Result prepare(qsizetype index, ComposedCard &card, PreparedCard &prepared) const override
    {
        const int now = ++inFlight;
        int seen = mostInFlight.load();
        while (now > seen && !mostInFlight.compare_exchange_weak(seen, now)) {
        }
        return CardSink::prepare(index, card, prepared);
    }

    Result write(qsizetype index, PreparedCard &prepared) override
    {
        // A card leaves flight when it reaches write, so inFlight counts the cards prepared but
        // not yet written.
        --inFlight;
        EXPECT_EQ(QThread::currentThread(), writingThread);
        order.append(index);
        pictures.append(prepared.picture);
        // onWrite, when set, decides the result and skips the delay.
        if (onWrite)
            return onWrite(index);
        if (writeDelayMs > 0)
            QThread::msleep(static_cast<unsigned long>(writeDelayMs));
        return Result::success();
    }

    // Captured when the sink is built, on the test's thread, which must be the one that calls
    // write.
    QThread *writingThread = QThread::currentThread();
    QList<qsizetype> order;
    QList<QImage> pictures;
    std::function<Result(qsizetype)> onWrite;
    int writeDelayMs = 0;
    mutable std::atomic<int> inFlight = 0;
    mutable std::atomic<int> mostInFlight = 0;
};

QStringList fileNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("card-%1.png").arg(i + 1);
    return names;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Three jobs compose 25 cards, yet writes and progress calls must follow card order. The i-th
// progress call reports i + 1 of 25, and each picture must equal composeFinalImage of the same
// card.
TEST(BatchEngine, WritesEveryCardInCardOrderAsTheWindowComposesIt)
{
    RecordingSink sink;
    BatchEngine engine(3);
    QList<std::pair<qsizetype, qsizetype>> progress;
    engine.setProgressHandler([&](qsizetype done, qsizetype total) { progress.append({done, total}); });
    const BatchOutcome outcome = engine.run(25, numberedCard, sink);

    EXPECT_TRUE(outcome.result);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(outcome.writtenCount(), 25);
    ASSERT_EQ(sink.order.size(), 25);
    for (qsizetype i = 0; i < 25; ++i) {
        EXPECT_EQ(sink.order[i], i);
        EXPECT_EQ(sink.pictures[i], composeFinalImage(numberedCard(i))) << "card " << i;
        EXPECT_EQ(progress.value(i), std::make_pair(i + 1, qsizetype(25)));
    }
}

TEST(BatchEngine, KeepsNoMoreCardsInFlightThanItsLimit)
{
    // A limit of 0 lets the engine choose twice its jobs, so 4 jobs allow 8 cards in flight.
    for (const auto &[jobs, limit] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{4, 0}}) {
        RecordingSink sink;
        sink.writeDelayMs = 5; // a slow disk: composed cards pile up
        BatchEngine engine(jobs, limit);
        EXPECT_TRUE(engine.run(30, numberedCard, sink).result);
        EXPECT_EQ(sink.order.size(), 30);
        EXPECT_LE(sink.mostInFlight.load(), engine.cardsInFlight()) << jobs << " jobs";
        EXPECT_EQ(engine.cardsInFlight(), limit > 0 ? limit : 2 * jobs);
    }
}

TEST(BatchEngine, StopsAtTheFirstFailureAndSaysWhy)
{
    RecordingSink sink;
    sink.onWrite = [](qsizetype index) {
        // Card index 5 fails: writes for 0 to 5 happen and nothing after, and the failed card's
        // flag is the first false one.
        return index == 5 ? Result::failure(QStringLiteral("Could not save “6.png”: disk full.")) : Result::success();
    };
    const BatchOutcome outcome = BatchEngine(2).run(40, numberedCard, sink);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.result.message(), QStringLiteral("Could not save “6.png”: disk full."));
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(sink.order, QList<qsizetype>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(outcome.writtenCount(), 5);
    EXPECT_EQ(outcome.written.indexOf(false), 5);
}

TEST(BatchEngine, ACardThatCannotBeComposedIsAFailure)
{
    RecordingSink sink;
    // The empty snapshot for card 1 cannot be composed, so only card 0 is written before the run
    // stops.
    const BatchOutcome outcome = BatchEngine(1).run(
        3, [](qsizetype i) { return i == 1 ? CardSnapshot() : numberedCard(i); }, sink);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.writtenCount(), 1);
}

TEST(BatchEngine, CancellingLeavesOnlyWholeFilesOfTheCardsWritten)
{
    QTemporaryDir dir;
    const QStringList names = fileNames(30);
    PictureFileSink files(dir.path(), ExportFormat::Png, names);
    BatchEngine engine(2);
    // Cancelling from the progress handler after the fourth write ends the run with a success
    // result and cancelled set; the later cards leave no files, finished or partial.
    engine.setProgressHandler([&engine](qsizetype done, qsizetype) {
        if (done == 4)
            engine.cancel();
    });
    const BatchOutcome outcome = engine.run(30, numberedCard, files);
    EXPECT_TRUE(outcome.result);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.writtenCount(), 4);
    // No temporary file is left beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), names.first(4));
    for (const QString &name : names.first(4))
        EXPECT_FALSE(QImage(dir.filePath(name)).isNull()) << name.toStdString();

    // A cancelled engine starts nothing.
    RecordingSink sink;
    EXPECT_TRUE(engine.run(5, numberedCard, sink).cancelled);
    EXPECT_TRUE(sink.order.isEmpty());
}

TEST(BatchEngine, EveryRunWritesTheSameBytesWhateverTheNumberOfJobs)
{
    QTemporaryDir one, all;
    const QStringList names = fileNames(12);
    // The same 12 cards, written with one job and with four, must give identical bytes in each
    // file.
    for (const auto &[folder, jobs] : {std::pair{one.path(), 1}, std::pair{all.path(), 4}}) {
        PictureFileSink files(folder, ExportFormat::Png, names);
        ASSERT_TRUE(BatchEngine(jobs).run(12, numberedCard, files).result);
    }
    for (const QString &name : names) {
        const QByteArray bytes = readAll(QDir(one.path()).filePath(name));
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(bytes == readAll(QDir(all.path()).filePath(name))) << name.toStdString();
    }
}

TEST(BatchEngine, AFileThatCannotBeWrittenNamesTheFile)
{
    QTemporaryDir dir;
    // The target folder does not exist, so the sink cannot save; the message starts with the file
    // name in quotes.
    PictureFileSink files(dir.filePath(QStringLiteral("missing/folder")), ExportFormat::Jpeg, {"1-K1ABC.jpg"});
    const BatchOutcome outcome = BatchEngine(1).run(1, numberedCard, files);
    EXPECT_FALSE(outcome.result);
    EXPECT_TRUE(outcome.result.message().startsWith(QStringLiteral("Could not save “1-K1ABC.jpg”: ")))
        << outcome.result.message().toStdString();
    EXPECT_EQ(outcome.writtenCount(), 0);
}
