// The batch rate of a design with a QR code of the card's QSOs ($$ADIF),
// alone or with a club logo, against the same design without them: cards
// per second of each, side by side, and their ratio (the code costs its
// encoding, its drawing and the JPEG bands it touches; the logo, under the
// texts, is the same on every card). Each iteration runs both batches in
// turn, so a machine shared with others slows both alike; they take turns
// going first. Needs no pictures from make-pictures.sh: the card is a
// 3600 × 2400 photo-like card.
#include "PhotoLikePicture.h"

#include "core/CardDesign.h"
#include "render/BatchEngine.h"
#include "render/PictureFileSink.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>

#include <ctime>

#include <benchmark/benchmark.h>

namespace {

const QSize kCard(3600, 2400);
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

// What a design carries beside its texts.
enum class Extras { None, CodeInOwnRows, CodeBesideTexts, LogoAndCode, LogoAndCodeBesideTexts };

// A 600 × 600 PNG with transparency: a round badge with a soft edge.
PictureData logo()
{
    QImage image(600, 600, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient gradient(QPointF(300, 300), 300);
    gradient.setColorAt(0, QColor(250, 200, 40));
    gradient.setColorAt(0.9, QColor(20, 60, 160, 220));
    gradient.setColorAt(1, QColor(20, 60, 160, 0));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(0, 0, 600, 600));
    painter.setPen(QPen(Qt::white, 12));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 60, QFont::Bold));
    painter.drawText(QRectF(0, 0, 600, 600), Qt::AlignCenter, QStringLiteral("DARC\nOV A01"));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return PictureData::fromBytes(png).value_or(PictureData());
}

// Five texts of the card's QSOs, and the extras: a QR code of them beside
// the texts (in the JPEG bands they touch anyway) or in a corner of its own,
// or either with a logo under the texts.
CardDesign design(Extras extras)
{
    CardDesign card;
    card.setBackground(photoLikePicture(kCard));
    const char *texts[] = {"To: $$CALL", "$$DATE $$UTC", "$$BAND $$MODE $$RST_SENT", "QSL No. $$NUM", "73 and good DX"};
    for (int i = 0; i < 5; ++i) {
        card.addTextObject();
        TextObjectClass &object = card.textObjects.last();
        object.text = QString::fromLatin1(texts[i]);
        object.font = QStringLiteral("DejaVu Sans");
        object.textSize = 104;
        object.xPos = 180;
        object.yPos = 260 + i * 175;
    }
    if (extras == Extras::None)
        return card;
    QrCodeObject qr;
    qr.content = QrCodeObject::adifPreset();
    const bool beside = extras == Extras::CodeBesideTexts || extras == Extras::LogoAndCodeBesideTexts;
    qr.rect = beside ? CardRect{1900, 175, 760, 760} : CardRect{2700, 1420, 760, 760};
    card.objects.qrCodes = {qr};
    if (extras == Extras::LogoAndCode || extras == Extras::LogoAndCodeBesideTexts) {
        PictureObject picture;
        picture.rect = CardRect{2760, 120, 600, 600};
        picture.picture = logo();
        card.objects.pictureObjects = {picture};
        // The logo at the bottom, the texts over it, the code on top.
        card.objects.stackingOrder = {ObjectKind::Picture};
        for (int i = 0; i < 5; ++i)
            card.objects.stackingOrder.append(ObjectKind::Text);
        card.objects.stackingOrder.append(ObjectKind::QrCode);
    }
    return card;
}

// The wall and CPU seconds of a batch.
struct Seconds
{
    double wall = -1;
    double cpu = -1;
};

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Seconds for a batch of kCards JPEG cards of design into folder. The CPU
// seconds are the steady figure on a machine that others share.
Seconds batchSeconds(const CardDesign &design, const QString &folder)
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
    const double cpuStart = processCpuSeconds();
    const BatchOutcome outcome = BatchEngine(2).run(kCards, source, sink);
    if (!outcome.result)
        return {};
    return {static_cast<double>(timer.nsecsElapsed()) / 1e9, processCpuSeconds() - cpuStart};
}

void BM_BatchWithQrCode(benchmark::State &state)
{
    const CardDesign plain = design(Extras::None);
    const CardDesign withCode = design(static_cast<Extras>(state.range(0)));
    QTemporaryDir dir;
    Seconds plainSeconds{0, 0};
    Seconds codeSeconds{0, 0};
    bool plainFirst = true;
    for (auto _ : state) {
        // Each batch in turn goes first, so that neither always meets the
        // disk still writing out the other's cards.
        Seconds a, b;
        if (plainFirst) {
            a = batchSeconds(plain, dir.filePath(QStringLiteral("plain")));
            b = batchSeconds(withCode, dir.filePath(QStringLiteral("qr")));
        } else {
            b = batchSeconds(withCode, dir.filePath(QStringLiteral("qr")));
            a = batchSeconds(plain, dir.filePath(QStringLiteral("plain")));
        }
        plainFirst = !plainFirst;
        if (a.wall < 0 || b.wall < 0) {
            state.SkipWithError("a batch failed");
            return;
        }
        plainSeconds.wall += a.wall;
        plainSeconds.cpu += a.cpu;
        codeSeconds.wall += b.wall;
        codeSeconds.cpu += b.cpu;
    }
    const double cards = kCards * static_cast<double>(state.iterations());
    state.counters["plain_cards_per_s"] = cards / plainSeconds.wall;
    state.counters["qr_cards_per_s"] = cards / codeSeconds.wall;
    state.counters["qr_to_plain"] = plainSeconds.wall / codeSeconds.wall;
    state.counters["plain_cpu_ms_per_card"] = 1000 * plainSeconds.cpu / cards;
    state.counters["qr_cpu_ms_per_card"] = 1000 * codeSeconds.cpu / cards;
    state.counters["qr_to_plain_cpu"] = plainSeconds.cpu / codeSeconds.cpu;
}

// One batch of one design alone, to profile: 0 is the plain design, 1 to 4
// the designs with extras of BM_BatchWithQrCode.
void BM_BatchOfOneDesign(benchmark::State &state)
{
    const CardDesign card = design(static_cast<Extras>(state.range(0)));
    QTemporaryDir dir;
    Seconds total{0, 0};
    for (auto _ : state) {
        const Seconds batch = batchSeconds(card, dir.filePath(QStringLiteral("cards")));
        if (batch.wall < 0) {
            state.SkipWithError("the batch failed");
            return;
        }
        total.wall += batch.wall;
        total.cpu += batch.cpu;
    }
    const double cards = kCards * static_cast<double>(state.iterations());
    state.counters["cards_per_s"] = cards / total.wall;
    state.counters["cpu_ms_per_card"] = 1000 * total.cpu / cards;
}

} // namespace

// 1: the code in a corner, below the texts; 2: beside the texts; 3 and 4:
// the same with a logo under the texts.
BENCHMARK(BM_BatchWithQrCode)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_BatchOfOneDesign)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);
