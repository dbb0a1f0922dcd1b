#include "core/CardSize.h"
#include "render/CardOutput.h"
#include "render/CardRenderer.h"
#include "render/PageRenderer.h"
#include "render/PdfFileSink.h"
#include "render/PictureExport.h"

#include <QFile>
#include <QImageReader>
#include <QLinearGradient>
#include <QPdfWriter>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A photo-like background with sharp edges, and three texts, one of them the
// QSL number: the card of a 5.5 × 3.5 in design at 300 dpi.
CardSnapshot testCard(const QString &qslText = QStringLiteral("42"))
{
    QImage background(1650, 1050, QImage::Format_RGB32);
    QPainter painter(&background);
    QLinearGradient gradient(0, 0, 1650, 1050);
    gradient.setColorAt(0, QColor(30, 90, 170));
    gradient.setColorAt(1, QColor(230, 190, 90));
    painter.fillRect(background.rect(), gradient);
    painter.fillRect(QRect(100, 600, 500, 300), QColor(250, 250, 240));
    painter.setPen(QPen(QColor(20, 40, 20), 12));
    painter.drawEllipse(QRect(900, 150, 600, 600));
    painter.end();

    CardSnapshot card;
    card.backgroundImage = background;
    const auto text = [](const char *value, qint64 size, qint64 x, qint64 y, qint64 bold) {
        TextObjectClass object;
        object.text = QString::fromUtf8(value);
        object.font = QStringLiteral("DejaVu Sans");
        object.textSize = size;
        object.textBold = bold;
        object.xPos = x;
        object.yPos = y;
        return object;
    };
    card.textObjects = {text("DL1ABC", 160, 120, 260, 1), text("QSL No. $$NUM", 70, 130, 760, 0),
                        text("73 de Øyvind – 14.074 MHz FT8", 48, 120, 1000, 0)};
    card.textObjects[1].textRed = 160;
    card.qslText = qslText;
    return card;
}

// What goes into a PDF: the cards, their size, the sheets, and after how
// many cards the output is cancelled (never when negative).
struct PdfJob
{
    CardList cards;
    CardSize cardSize = CardSize::fromInches(5.5, 3.5);
    PageSetup setup = {};
    qsizetype cancelAfter = -1;
};

PdfJob cardJob(const CardSnapshot &card, int count = 1)
{
    return PdfJob{CardList::copies(card, count)};
}

CardsOutcome writeCardsPdf(const QString &path, const PdfJob &job)
{
    CardOutput output({job.cards, job.cardSize,
                       PageOutput{job.setup, std::make_shared<PdfFileSink>(path, QStringLiteral("Test card"))}});
    output.setProgressHandler([&](qsizetype done, qsizetype) {
        if (job.cancelAfter >= 0 && done >= job.cancelAfter)
            output.cancel();
    });
    return output.run();
}

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Runs a poppler tool; its standard output, or a failure.
QString run(const char *name, const QStringList &arguments)
{
    QProcess process;
    process.start(tool(name), arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        ADD_FAILURE() << name << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

double psnr(const QImage &a, const QImage &b)
{
    double squares = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            for (const int shift : {0, 8, 16}) {
                const double d =
                    static_cast<int>((rowA[x] >> shift) & 0xFF) - static_cast<int>((rowB[x] >> shift) & 0xFF);
                squares += d * d;
            }
    }
    const double mse = squares / (3.0 * a.width() * a.height());
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PdfExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (tool("pdftoppm").isEmpty() || tool("pdffonts").isEmpty() || tool("pdfinfo").isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps.sh installs it)";
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(PdfExportTest, RendersLikeTheJpegExportWithEmbeddedFontsAtThePhysicalSize)
{
    const CardSnapshot card = testCard();
    const QString pdf = path(QStringLiteral("card.pdf"));
    ASSERT_TRUE(writeCardsPdf(pdf, cardJob(card)).result.isOk());

    // One page of 5.5 × 3.5 in.
    const QString info = run("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+396 x 252 pts")))) << info.toStdString();

    // Every font embedded: pdffonts prints "yes" in the emb column.
    const QStringList fonts = run("pdffonts", {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty()) << "the texts are not text";
    for (const QString &line : fonts) {
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 5) << line.toStdString();
        EXPECT_EQ(columns.at(columns.size() - 5), QStringLiteral("yes")) << line.toStdString();
    }

    // Rendered at the card's 300 dpi, the page is the JPEG export.
    const QString jpeg = path(QStringLiteral("card.jpg"));
    ASSERT_TRUE(exportPicture(ExportFormat::Jpeg, composeFinalImage(card), jpeg).isOk());
    run("pdftoppm",
        {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
         path(QStringLiteral("page"))});
    const QImage page = QImage(path(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
    const QImage exported = QImage(jpeg).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(page.size(), QSize(1650, 1050));
    ASSERT_EQ(exported.size(), QSize(1650, 1050));
    const double decibels = psnr(page, exported);
    EXPECT_GE(decibels, 30.0);
    RecordProperty("psnr_db", QString::number(decibels, 'f', 1).toStdString());
}

TEST_F(PdfExportTest, TheBackgroundIsStoredOnceHoweverManyCardsUseIt)
{
    const CardSnapshot first = testCard(QStringLiteral("1"));
    const QString one = path(QStringLiteral("one.pdf"));
    ASSERT_TRUE(writeCardsPdf(one, cardJob(first)).result.isOk());

    // A hundred cards with their own numbers over the one background.
    constexpr int kCards = 100;
    QList<QslCard> numbered;
    for (int i = 0; i < kCards; ++i)
        numbered.append(QslCard{i + 1, QString(), QString(), {}, {}, {}});
    const PdfJob job{CardList(first, std::make_shared<AdifLog>(), numbered)};
    const QString many = path(QStringLiteral("many.pdf"));
    ASSERT_TRUE(writeCardsPdf(many, job).result.isOk());

    const QByteArray bytes = readAll(many);
    EXPECT_EQ(bytes.count("/Subtype /Image"), 1);
    EXPECT_LE(bytes.size(), 1.5 * readAll(one).size() + 10 * 1024 * kCards);
    EXPECT_TRUE(run("pdfinfo", {many}).contains(QRegularExpression(QStringLiteral("Pages:\\s+100\\n"))));
}

TEST_F(PdfExportTest, FourCardsOnLandscapeA4StandInTheirPlaces)
{
    const CardSnapshot card = testCard();
    PdfJob job = cardJob(card, 4);
    job.cardSize = CardSize::fromMillimetres(140, 90);
    job.setup.sheet = PageSetup::Sheet::A4;
    job.setup.cutMarks = true;
    const QString pdf = path(QStringLiteral("a4.pdf"));
    ASSERT_TRUE(writeCardsPdf(pdf, job).result.isOk());
    EXPECT_TRUE(run("pdfinfo", {pdf}).contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts"))));

    // At 1 pixel per millimetre (25.4 dpi): the cards' corners, the gaps and
    // a cut mark.
    run("pdftoppm",
        {QStringLiteral("-r"), QStringLiteral("25.4"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
         path(QStringLiteral("sheet"))});
    const QImage sheet(path(QStringLiteral("sheet.png")));
    ASSERT_FALSE(sheet.isNull());
    const auto isWhite = [&](int x, int y) { return qGray(sheet.pixel(x, y)) > 245; };
    for (const QPoint corner : {QPoint(8, 15), QPoint(152, 15), QPoint(8, 109), QPoint(152, 109)})
        EXPECT_FALSE(isWhite(corner.x(), corner.y())) << corner.x() << "," << corner.y();
    EXPECT_TRUE(isWhite(148, 60)); // the gap across
    EXPECT_TRUE(isWhite(60, 105)); // the gap down
    EXPECT_TRUE(isWhite(3, 3)); // the margin
    EXPECT_LT(qGray(sheet.pixel(6, 9)), 200); // a cut mark above the first card's left edge
}

TEST_F(PdfExportTest, FailuresAndCancellingLeaveAnEarlierFileAsItWas)
{
    const CardSnapshot card = testCard();
    const QString pdf = path(QStringLiteral("kept.pdf"));
    ASSERT_TRUE(QFile(pdf).open(QIODevice::WriteOnly) && QFile(pdf).resize(0));
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }

    PdfJob cancelled = cardJob(card, 3);
    cancelled.cancelAfter = 2;
    const CardsOutcome stopped = writeCardsPdf(pdf, cancelled);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(readAll(pdf), QByteArray("earlier"));

    PdfJob tooLarge = cardJob(card);
    tooLarge.setup.sheet = PageSetup::Sheet::A4;
    tooLarge.cardSize = CardSize::fromMillimetres(400, 300);
    const CardsOutcome refused = writeCardsPdf(pdf, tooLarge);
    EXPECT_FALSE(refused.result.isOk());
    EXPECT_FALSE(refused.cancelled);
    EXPECT_TRUE(refused.result.message().contains(QStringLiteral("kept.pdf")))
        << refused.result.message().toStdString();
    EXPECT_TRUE(refused.result.message().contains(QStringLiteral("does not fit")));
    EXPECT_EQ(readAll(pdf), QByteArray("earlier"));

    const CardsOutcome nowhere = writeCardsPdf(path(QStringLiteral("no/such/folder/x.pdf")), cardJob(card));
    EXPECT_FALSE(nowhere.result.isOk());
    EXPECT_TRUE(nowhere.result.message().startsWith(QStringLiteral("Could not save “x.pdf”")));
}

TEST_F(PdfExportTest, CardsStandFromThePapersCornerWhereTheDeviceKeepsMargins)
{
    // A printer that refuses to print into its margins moves the device's
    // origin inward; the cards must stay where the layout puts them.
    CardSnapshot card;
    card.backgroundImage = QImage(140, 90, QImage::Format_RGB32);
    card.backgroundImage.fill(QColor(200, 30, 30));
    PageSetup setup;
    setup.sheet = PageSetup::Sheet::A4;
    const PageRenderer renderer(setup, CardSize::fromMillimetres(140, 90), card.backgroundImage.size());

    for (const double margin : {0.0, 12.0}) {
        SCOPED_TRACE(margin);
        const QString pdf = path(QStringLiteral("margins.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(254);
            ASSERT_TRUE(renderer.preparePage(writer));
            writer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
            const auto draw = [&card](QPainter &painter, int) { drawFullSizeCard(painter, card); };
            ASSERT_TRUE(renderer.render(writer, 1, draw).result.isOk());
        }
        run("pdftoppm",
            {QStringLiteral("-r"), QStringLiteral("25.4"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
             path(QStringLiteral("margins"))});
        const QImage sheet(path(QStringLiteral("margins.png")));
        ASSERT_GE(sheet.width(), 297); // 842 points: a little over 297 mm
        ASSERT_GE(sheet.height(), 210);
        // The first place: from (6.5, 13) mm, 140 × 90 mm.
        EXPECT_TRUE(qRed(sheet.pixel(8, 15)) > 150 && qGreen(sheet.pixel(8, 15)) < 100);
        EXPECT_TRUE(qRed(sheet.pixel(145, 101)) > 150 && qGreen(sheet.pixel(145, 101)) < 100);
        EXPECT_GT(qGreen(sheet.pixel(5, 11)), 240);
        EXPECT_GT(qGreen(sheet.pixel(148, 105)), 240);
    }
}
