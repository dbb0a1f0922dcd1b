// QR codes drawn on cards, read back with zbar, an independent decoder.

#include "CardPdf.h"

#include "core/CardDesign.h"
#include "core/log/QsoAdifText.h"
#include "render/BatchEngine.h"
#include "render/CanvasView.h"
#include "render/CardRenderer.h"
#include "render/QrMatrix.h"

#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

namespace {

const QRect kCodeRect(100, 50, 300, 300);

QString zbarimg()
{
    return QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
}

// What zbar reads in the picture file: the text of its one code, or empty.
QByteArray decodeFile(const QString &path)
{
    // Asks zbar for only the raw decoded text, without symbol-type prefixes or status output.
    QProcess zbar;
    zbar.start(zbarimg(), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    // A timeout gives empty text, which fails every comparison with expected content.
    if (!zbar.waitForFinished(30000))
        return {};
    QByteArray text = zbar.readAllStandardOutput();
    if (text.endsWith('\n')) // zbar ends each code it reads with a newline
        text.chop(1);
    return text;
}

QByteArray decode(const QImage &picture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.png"));
    // The .png suffix chooses the format; an image that cannot be saved decodes as empty. The
    // directory and file are removed when this returns, after zbar has read them.
    return picture.save(path) ? decodeFile(path) : QByteArray();
}

QrCodeObject code(const QString &content)
{
    QrCodeObject object;
    object.content = content;
    object.rect = CardRect{kCodeRect.x(), kCodeRect.y(), kCodeRect.width(), kCodeRect.height()};
    return object;
}

// A pale card with the code on it.
CardDesign cardWith(const QrCodeObject &object)
{
    CardDesign design;
    QImage background(600, 400, QImage::Format_RGB32);
    background.fill(QColor(235, 230, 210));
    design.setBackground(background);
    design.objects.qrCodes = {object};
    return design;
}

QsoRecord qso(int n)
{
    // Values vary with n so cards differ: for n = 5 the date is 20261206, the time 1035, the band
    // 20m and the mode SSB, and the non-ASCII NAME field is added because 5 % 5 == 0.
    QList<std::pair<QString, QString>> fields{
        {QStringLiteral("CALL"), QStringLiteral("DL%1ABC").arg(n)},
        {QStringLiteral("QSO_DATE"), QStringLiteral("202612%1").arg(n % 28 + 1, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("TIME_ON"), QStringLiteral("%1").arg(1000 + n * 7, 4, 10, QLatin1Char('0'))},
        {QStringLiteral("BAND"), n % 2 ? QStringLiteral("20m") : QStringLiteral("40m")},
        {QStringLiteral("MODE"), n % 3 ? QStringLiteral("SSB") : QStringLiteral("MFSK")},
        {QStringLiteral("RST_SENT"), QStringLiteral("59")}};
    // Every third record gets MFSK with submode FT4, exercising a submode field in the ADIF text.
    if (n % 3 == 0)
        fields.append({QStringLiteral("SUBMODE"), QStringLiteral("FT4")});
    if (n % 5 == 0)
        fields.append({QStringLiteral("NAME"), QStringLiteral("Jürgen")});
    return QsoRecord::fromValues(fields);
}

class MemorySink : public CardSink
{
public:
    Result write(qsizetype index, PreparedCard &prepared) override
    {
        // The lock serialises writes to the map when cards are handed over concurrently; keying by
        // index makes their completion order irrelevant.
        const std::lock_guard lock(m_mutex);
        pictures[index] = prepared.picture;
        return Result::success();
    }

    QMap<qsizetype, QImage> pictures;

private:
    std::mutex m_mutex;
};

} // namespace

class QrCodeRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test here reads codes back with zbar, so none can run without it.
        if (zbarimg().isEmpty())
            GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    }
};

TEST_F(QrCodeRender, TheCodeOnTheCardAndOnTheCanvasReadsAsItsResolvedContent)
{
    const struct
    {
        const char *content;
        QrErrorCorrection level;
        // A transparent light colour lets the pale card show through as the light modules, which
        // must still read as a code.
        QColor light;
        const char *read;
    } cases[] = {
        {"https://example.org/qsl?n=$$NUM", QrErrorCorrection::Medium, Qt::white, "https://example.org/qsl?n=17"},
        {"QSL 17 VIA BUREAU", QrErrorCorrection::High, Qt::transparent, "QSL 17 VIA BUREAU"},
        {"73 de Jürgen, Øystein ✓", QrErrorCorrection::Low, Qt::white, "73 de Jürgen, Øystein ✓"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content);
        QrCodeObject object = code(QString::fromUtf8(c.content));
        object.errorCorrection = c.level;
        object.lightColor = c.light;
        const CardDesign design = cardWith(object);
        // The card number 17 resolves $$NUM in the first case, so the code must carry the resolved
        // text, not the placeholder.
        const QImage card = finalImageOf(design, QStringLiteral("17"));
        EXPECT_EQ(decode(card), QByteArray(c.read));

        // The canvas at half size draws through the same routine.
        QImage canvas(card.size() / 2, QImage::Format_RGB32);
        QPainter painter(&canvas);
        CanvasView view;
        CardRenderer().paintCanvas(painter, QSizeF(canvas.size()), design.snapshot(QStringLiteral("17")), view);
        // Ends painting before the image is saved and decoded.
        painter.end();
        EXPECT_EQ(decode(canvas), QByteArray(c.read));
    }
}

TEST_F(QrCodeRender, EveryCardOfABatchCarriesItsOwnQsosAsAdif)
{
    const CardDesign design = cardWith(code(QrCodeObject::adifPreset()));
    const auto source = [&design](qsizetype index) {
        CardSnapshot card = design.snapshot(QString::number(index + 1));
        // Card i carries i % 3 + 1 QSOs; index 4 gets two, qso(12) and qso(13), and index * 3 + k
        // keeps every record distinct across cards.
        for (int k = 0; k <= index % 3; ++k)
            card.cardQsos.append(qso(static_cast<int>(index * 3 + k)));
        return card;
    };
    MemorySink sink;
    constexpr qsizetype kCards = 20;
    ASSERT_TRUE(BatchEngine(2).run(kCards, source, sink).result);
    ASSERT_EQ(sink.pictures.size(), kCards);
    for (qsizetype i = 0; i < kCards; ++i) {
        // Calling source again rebuilds the same card, because the snapshot and QSOs depend only
        // on the index.
        const QString adif = qsoAdifText(source(i).cardQsos);
        EXPECT_EQ(decode(sink.pictures.value(i)), adif.toUtf8()) << "card " << i;
    }
}

TEST_F(QrCodeRender, ThePdfKeepsTheCodeAsVectors)
{
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdfimages.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.pdf"));
    const CardDesign design = cardWith(code(QStringLiteral("https://www.qrz.com/db/DL1ABC")));
    writeCardPdf(path, design);
    const QStringList lines = pdfImageLines(pdfimages, path);
    // Two header lines, then the one bitmap: the background.
    EXPECT_EQ(lines.size(), 3) << lines.join('\n').toStdString();

    // Drawn from the PDF, the vectors read as the code.
    QProcess raster;
    // Rasterises the page at 200 dpi, so zbar reads the vector drawing, not an embedded image.
    raster.start(pdftoppm,
                 {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  path, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(raster.waitForFinished(30000));
    EXPECT_EQ(decodeFile(dir.filePath(QStringLiteral("page.png"))), QByteArray("https://www.qrz.com/db/DL1ABC"));
}

TEST_F(QrCodeRender, ContentTooLongForACodeDrawsAPlaceholder)
{
    const QString tooLong(3000, u'x');
    // Both contents exceed what any QR version holds, so no matrix is made.
    EXPECT_EQ(qrMatrixFor(tooLong, QrErrorCorrection::Low), nullptr);
    EXPECT_EQ(qrMatrixFor(QString(100000, u'7'), QrErrorCorrection::Low), nullptr);
    const QImage card = finalImageOf(cardWith(code(tooLong)), QStringLiteral("1"));
    EXPECT_TRUE(decode(card).isEmpty());
    // The placeholder's red cross runs through the square's diagonals.
    const QRgb cross = card.pixel(kCodeRect.left() + kCodeRect.width() / 5, kCodeRect.top() + kCodeRect.height() / 5);
    EXPECT_GT(qRed(cross), 150);
    EXPECT_LT(qGreen(cross), 90);
    // The same content encoded again is the same code, not a new one.
    const QString content = QStringLiteral("CQ DX");
    // Equal pointers show a repeat request returns the same cached matrix.
    EXPECT_EQ(qrMatrixFor(content, QrErrorCorrection::Medium), qrMatrixFor(content, QrErrorCorrection::Medium));
}
