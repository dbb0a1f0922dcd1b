// The batch rate of a design with a QR code of the card's QSOs ($$ADIF)
// against the same design without it: cards per second of each, side by
// side, and their ratio (the code costs its encoding, its drawing and the
// JPEG bands it touches). Each iteration runs both batches in turn, so a
// machine shared with others slows both alike. Needs no pictures from
// make-pictures.sh: the card is a 140 × 90 mm photo-like card at 300 dpi.
#include "PhotoLikePicture.h"

#include "core/CardDesign.h"
#include "render/BatchEngine.h"
#include "render/PictureFileSink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QSize kCard(1654, 1063);
constexpr qsizetype kCards = 40;

QsoRecord qso(qsizetype n)
{
    return QsoRecord::fromValues({{QStringLiteral("CALL"), QStringLiteral("DL%1ABC").arg(n % 10)},
                                  {QStringLiteral("QSO_DATE"), QStringLiteral("202612%1").arg(10 + n % 18)},
                                  {QStringLiteral("TIME_ON"), QStringLiteral("18%1").arg(10 + n % 50)},
                                  {QStringLiteral("BAND"), QStringLiteral("20m")},
                                  {QStringLiteral("MODE"), QStringLiteral("SSB")},
                                  {QStringLiteral("RST_SENT"), QStringLiteral("59")}});
}

// Five texts of the card's QSOs, and with code a QR code of them: beside
// the texts (in the JPEG bands they touch anyway) or in a corner of its own.
CardDesign design(bool code, bool besideTexts = false)
{
    CardDesign card;
    card.setBackground(photoLikePicture(kCard));
    const char *texts[] = {"To: $$CALL", "$$DATE $$UTC", "$$BAND $$MODE $$RST_SENT", "QSL No. $$NUM", "73 and good DX"};
    for (int i = 0; i < 5; ++i) {
        card.addTextObject();
        TextObjectClass &object = card.textObjects.last();
        object.text = QString::fromLatin1(texts[i]);
        object.font = QStringLiteral("DejaVu Sans");
        object.textSize = 48;
        object.xPos = 80;
        object.yPos = 120 + i * 80;
    }
    if (code) {
        QrCodeObject qr;
        qr.content = QrCodeObject::adifPreset();
        qr.rect = besideTexts ? CardRect{1250, 80, 350, 350} : CardRect{1250, 650, 350, 350};
        card.objects.qrCodes = {qr};
    }
    return card;
}

// Seconds for a batch of kCards JPEG cards of design into folder.
double batchSeconds(const CardDesign &design, const QString &folder)
{
    QStringList names;
    for (qsizetype i = 0; i < kCards; ++i)
        names << QStringLiteral("card-%1.jpg").arg(i + 1);
    QDir().mkpath(folder);
    PictureFileSink sink(folder, ExportFormat::Jpeg, names);
    const auto source = [&design](qsizetype index) {
        CardSnapshot card = design.snapshot(QString::number(index + 1));
        for (qsizetype k = 0; k <= index % 3; ++k)
            card.cardQsos.append(qso(index * 3 + k));
        return card;
    };
    QElapsedTimer timer;
    timer.start();
    const BatchOutcome outcome = BatchEngine(2).run(kCards, source, sink);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    return outcome.result ? seconds : -1;
}

void BM_BatchWithQrCode(benchmark::State &state)
{
    const CardDesign plain = design(false);
    const CardDesign withCode = design(true, state.range(0) == 1);
    QTemporaryDir dir;
    double plainSeconds = 0;
    double codeSeconds = 0;
    for (auto _ : state) {
        const double a = batchSeconds(plain, dir.filePath(QStringLiteral("plain")));
        const double b = batchSeconds(withCode, dir.filePath(QStringLiteral("qr")));
        if (a < 0 || b < 0) {
            state.SkipWithError("a batch failed");
            return;
        }
        plainSeconds += a;
        codeSeconds += b;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["plain_cards_per_s"] = kCards * runs / plainSeconds;
    state.counters["qr_cards_per_s"] = kCards * runs / codeSeconds;
    state.counters["qr_to_plain"] = plainSeconds / codeSeconds;
}

} // namespace

// 0: the code in a corner, below the texts; 1: beside the texts.
BENCHMARK(BM_BatchWithQrCode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
