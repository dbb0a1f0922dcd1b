// The canvas paint of a card with a QSO table of 6 columns and 5 rows
// against the same card without it, on a picture and on blank stock, with
// the card's 5 QSOs merged in. Needs no pictures from make-pictures.sh: the
// card is a 140 × 90 mm card at 300 dpi made here.
#include "PhotoLikePicture.h"

#include "core/log/AdifLog.h"
#include "render/CardRenderer.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

const QSize kCanvas(656, 666);
const QSize kCard(1654, 1063);

QsoRecord qso(int n)
{
    return QsoRecord::fromValues({{QStringLiteral("CALL"), QStringLiteral("DL1ABC")},
                                  {QStringLiteral("QSO_DATE"), QStringLiteral("2026121%1").arg(n)},
                                  {QStringLiteral("TIME_ON"), QStringLiteral("18%1").arg(10 + n)},
                                  {QStringLiteral("FREQ"), QStringLiteral("14.0%1").arg(70 + n)},
                                  {QStringLiteral("MODE"), QStringLiteral("FT8")},
                                  {QStringLiteral("RST_SENT"), QStringLiteral("-1%1").arg(n)}});
}

// Twenty texts over the card, and with table a 6 × 5 QSO table.
CardSnapshot card(bool blank, bool table)
{
    CardDesign design;
    if (blank) {
        design.cardSize = CardSize::fromMillimetres(140, 90);
        design.blankStock = BlankStock();
    } else {
        design.setBackground(photoLikePicture(kCard));
    }
    for (int i = 0; i < 20; ++i) {
        design.addTextObject();
        TextObjectClass &object = design.textObjects.last();
        object.text = i % 2 ? QStringLiteral("To: $$CALL") : QStringLiteral("73 and good DX");
        object.font = QStringLiteral("DejaVu Sans");
        object.textSize = 40;
        object.xPos = 80 + (i % 2) * 800;
        object.yPos = 60 + (i / 2) * 50;
    }
    if (table) {
        QsoTableObject rows = QsoTableObject::standard();
        rows.rows = 5;
        rows.rect = CardRect{80, 560, 1490, 450};
        design.objects.qsoTables.append(rows);
    }
    CardSnapshot snapshot = design.snapshot(QStringLiteral("1234"));
    for (int n = 1; n <= 5; ++n)
        snapshot.cardQsos.append(qso(n));
    return snapshot;
}

// Arguments: 0 picture or 1 blank stock; 0 without or 1 with the table.
void BM_CanvasPaintQsoTable(benchmark::State &state)
{
    const CardSnapshot shown = card(state.range(0) == 1, state.range(1) == 1);
    CardRenderer renderer;
    CanvasView view;
    QImage canvas(kCanvas, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&canvas);
        renderer.paintCanvas(painter, QSizeF(kCanvas), shown, view);
    }
    for (auto _ : state) {
        QPainter painter(&canvas);
        benchmark::DoNotOptimize(renderer.paintCanvas(painter, QSizeF(kCanvas), shown, view));
    }
    state.SetLabel(std::string(state.range(0) ? "blank" : "picture") + (state.range(1) ? " + table" : ""));
}

} // namespace

BENCHMARK(BM_CanvasPaintQsoTable)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
