// Cards on label sheets into one PDF: the time per label, and whether memory
// stays flat from 1,000 to 10,000 labels (the cards are drawn one after
// another, so the growth of the resident set must not follow the count).
#include "core/CardSize.h"
#include "render/CardOutput.h"
#include "render/PdfFileSink.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// The resident set in KiB, from /proc (0 where there is none).
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The line reads like "VmRSS:   123456 kB": dropping the six-character key, trimming and
        // taking the first space-separated field leaves the KiB figure, here 123456.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLong();
    }
    return 0;
}

// One label's design: a 750 × 450 background and three texts at x 30, size 40, at y 60, 180 and
// 300.
CardSnapshot labelCard()
{
    CardSnapshot card;
    card.backgroundImage = QImage(750, 450, QImage::Format_RGB32); // 63.5 × 38.1 mm at 300 dpi
    card.backgroundImage.fill(QColor(250, 250, 245));
    const char *texts[] = {"To: $$CALL", "QSL No. $$NUM", "$$DATE $$UTC $$BAND $$MODE"};
    for (int i = 0; i < 3; ++i) {
        TextObjectClass text;
        text.text = QString::fromUtf8(texts[i]);
        text.font = QStringLiteral("DejaVu Sans");
        text.textSize = 40;
        text.xPos = 30;
        text.yPos = 60 + 120 * i;
        card.textObjects.append(text);
    }
    return card;
}

void BM_LabelSheetPdf(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    QList<QslCard> cards;
    for (int i = 0; i < count; ++i)
        cards.append(QslCard{i + 1, QString(), QStringLiteral("DL%1ABC").arg(i % 10), {}, {}, {}});
    PageSetup setup;
    setup.sheet = PageSetup::Sheet::Labels;
    setup.labels = *LabelSheet::preset(QStringLiteral("L7160"));
    long growth = 0;
    qint64 elapsedMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The baseline is read before CardOutput is built, so the growth includes setting up the
        // output.
        const long before = residentKiB();
        long peak = before;
        CardOutput pdf({CardList(labelCard(), std::make_shared<AdifLog>(), cards),
                        CardSize::fromMillimetres(63.5, 38.1),
                        PageOutput{setup,
                                   std::make_shared<PdfFileSink>(dir.filePath(QStringLiteral("labels.pdf")),
                                                                 QStringLiteral("Labels"))}});
        // The resident set is sampled only when the done count is a multiple of 250, so 1,000
        // labels give 4 samples and 10,000 give 40; peak keeps the largest.
        pdf.setProgressHandler([&peak](qsizetype done, qsizetype) {
            if (done % 250 == 0)
                peak = std::max(peak, residentKiB());
        });
        const CardsOutcome outcome = pdf.run();
        // After a skip the loop still ends normally, and the counters below are still set.
        if (!outcome.result)
            state.SkipWithError(qPrintable(outcome.result.message()));
        elapsedMs = timer.elapsed();
        growth = std::max(growth, peak - before);
    }
    // With one iteration this is that run's time over the count: 5,000 ms for 1,000 labels gives
    // 5.
    state.counters["ms_per_label"] = static_cast<double>(elapsedMs) / count;
    state.counters["rss_growth_MiB"] = static_cast<double>(growth) / 1024.0;
}

} // namespace

// Each count runs exactly once, so each counter comes from a single run.
BENCHMARK(BM_LabelSheetPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
