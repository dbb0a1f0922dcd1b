// The one card output: pictures and PDFs from the cards of a log, the fit
// check, cancelling and failing part-way, and which QSOs may then be marked.

#include "../core/QsoFixture.h"

#include "core/CardDesign.h"
#include "core/log/CardGrouping.h"
#include "core/log/QsoFilter.h"
#include "render/CardOutput.h"
#include "render/CardsSummary.h"
#include "render/PdfFileSink.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Four QSOs, two of them with A1A: three cards, numbered from 10.
std::shared_ptr<const AdifLog> fourQsos()
{
    return std::make_shared<AdifLog>(logOf({
        qso({{"CALL", "A1A"}, {"QSO_DATE", "20260101"}, {"TIME_ON", "1000"}}),
        qso({{"CALL", "B1B"}, {"QSO_DATE", "20260101"}, {"TIME_ON", "1100"}}),
        qso({{"CALL", "A1A"}, {"QSO_DATE", "20260102"}, {"TIME_ON", "0900"}}),
        qso({{"CALL", "C1C"}, {"QSO_DATE", "20260103"}, {"TIME_ON", "0800"}}),
    }));
}

CardList threeCards()
{
    const std::shared_ptr<const AdifLog> log = fourQsos();
    CardDesign design;
    design.addTextObject();
    design.textObjects.last().text = QStringLiteral("$$CALL $$NUM $$BAND");
    QImage background(120, 80, QImage::Format_RGB32);
    background.fill(QColor(40, 90, 160));
    design.setBackground(background);
    const QList<QslCard> cards = CardGrouping::group(*log, QsoFilter().chosen(*log), 2, 10).cards;
    return CardList(design.snapshot(QStringLiteral("10")), log, cards);
}

enum class Target { Pictures, Pdf, PdfOnA4 };
enum class Trouble { None, CancelAfterFirstCard, SecondPictureBlocked };

struct OutputCase
{
    const char *name;
    Target target;
    CardSize cardSize;
    Trouble trouble;
    // What is expected: whether the card fits, the cards finished, the files
    // in the output folder and the QSOs that may be marked (both separated by
    // blanks), and the last line dornvale-batch says ("%1": the destination).
    bool fits;
    qsizetype finished;
    const char *files;
    const char *markable;
    const char *lastLine;
};

QList<qsizetype> indexes(const char *text)
{
    QList<qsizetype> list;
    for (const QString &index : QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts))
        list.append(index.toLongLong());
    return list;
}

const CardSize kQslSize = CardSize::fromMillimetres(140, 90);
const CardSize kPoster = CardSize::fromMillimetres(400, 300);

} // namespace

TEST(CardOutput, MakesTheCardsAndSaysWhichMayBeMarked)
{
    const OutputCase cases[] = {
        {"pictures", Target::Pictures, kQslSize, Trouble::None, true, 3, "10-A1A.jpg 11-B1B.jpg 12-C1C.jpg", "0 2 1 3",
         "Wrote 3 cards (numbers 10–12) to %1. The next QSL number is 13."},
        {"pictures cancelled", Target::Pictures, kQslSize, Trouble::CancelAfterFirstCard, true, 1, "10-A1A.jpg", "0 2",
         "Cancelled: wrote 1 of 3 cards (number 10) to %1. The next QSL number is 11."},
        {"pictures stopped by a failure", Target::Pictures, kQslSize, Trouble::SecondPictureBlocked, true, 1,
         "10-A1A.jpg 11-B1B.jpg", "0 2", "Stopped: wrote 1 of 3 cards (number 10) to %1. The next QSL number is 11."},
        {"a PDF", Target::PdfOnA4, kQslSize, Trouble::None, true, 3, "cards.pdf", "0 2 1 3",
         "Wrote 3 cards (numbers 10–12) to %1. The next QSL number is 13."},
        {"a PDF cancelled", Target::Pdf, kQslSize, Trouble::CancelAfterFirstCard, true, 0, "", "",
         "Cancelled: wrote no PDF; %1 is as it was."},
        {"a card too large for the sheet", Target::PdfOnA4, kPoster, Trouble::None, false, 0, "", "",
         "Could not save “cards.pdf”: The card (400 × 300 mm) does not fit on the sheet inside its margins."},
    };
    for (const OutputCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("cards/made")); // not there yet
        CardsRequest request{threeCards(), c.cardSize};
        request.jobs = 1;
        if (c.target == Target::Pictures) {
            request.output = PictureFolder{folder, ExportFormat::Jpeg, CardFileNames::kDefaultPattern};
        } else {
            ASSERT_TRUE(QDir().mkpath(folder));
            PageSetup setup;
            setup.sheet = c.target == Target::PdfOnA4 ? PageSetup::Sheet::A4 : PageSetup::Sheet::Card;
            request.output = PageOutput{setup, std::make_shared<PdfFileSink>(folder + "/cards.pdf", "Cards")};
        }
        CardOutput output(request);
        const QString destination = c.target == Target::Pictures ? folder : folder + "/cards.pdf";
        EXPECT_EQ(output.destination(), destination);
        EXPECT_EQ(output.outputPaths().first(), destination);

        const Result fits = output.checkFits();
        EXPECT_EQ(fits.isOk(), c.fits);
        if (!c.fits) {
            EXPECT_EQ(fits.message(), "The card (400 × 300 mm) does not fit on the sheet inside its margins.");
        }
        EXPECT_EQ(output.prepare().isOk(), c.fits);
        if (c.trouble == Trouble::SecondPictureBlocked) {
            ASSERT_TRUE(QDir(folder).mkdir(output.fileNames().at(1)));
        }
        output.setProgressHandler([&](qsizetype, qsizetype) {
            if (c.trouble == Trouble::CancelAfterFirstCard)
                output.cancel();
        });
        const CardsOutcome outcome = output.run();

        EXPECT_EQ(outcome.cancelled, c.trouble == Trouble::CancelAfterFirstCard);
        EXPECT_EQ(outcome.finishedCount, c.finished);
        EXPECT_EQ(outcome.isComplete(), c.finished == 3);
        EXPECT_EQ(outcome.markableRecords(), indexes(c.markable));
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                  QString::fromUtf8(c.files).split(u' ', Qt::SkipEmptyParts));
        const QStringList said = CardsSummary::forCommandLine(outcome);
        ASSERT_FALSE(said.isEmpty());
        EXPECT_EQ(
            said.last(),
            QString::fromUtf8(c.lastLine)
                .replace(QStringLiteral("%1"), QStringLiteral("“%1”").arg(QDir::toNativeSeparators(destination))));
        // A failure is said first, naming the file.
        if (c.trouble == Trouble::SecondPictureBlocked) {
            EXPECT_TRUE(said.first().startsWith(QStringLiteral("Could not save “11-B1B.jpg”")))
                << said.first().toStdString();
        }
    }
}
