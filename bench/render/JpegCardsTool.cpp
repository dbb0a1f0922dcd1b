// The JPEG encoding of cards against the codec's own encode, per photo given:
//   codec      TurboJPEG's tjCompress2 of the whole card (4:4:4, quality 100,
//              accurate DCT): the codec's limit;
//   whole      the export's encode of the whole card (JpegBands::encode);
//   banded     a card over the background encoded once, for texts covering
//              none, a sixth, a third, two thirds and all of the rows
//              (JpegBands::encodeCard).
// Each is timed in CPU milliseconds (the median of several runs) and given as
// a ratio to the codec. Usage: jpeg_cards_tool PHOTO...

#include "core/JpegBands.h"

#include <QGuiApplication>
#include <QPainter>

#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 7;

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

double medianMs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const double start = cpuMs();
        work();
        times.push_back(cpuMs() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

unsigned long codecEncode(tjhandle handle, const QImage &card)
{
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, card.constBits(), card.width(), static_cast<int>(card.bytesPerLine()), card.height(), TJPF_BGRX,
                &buffer, &size, TJSAMP_444, 100, TJFLAG_ACCURATEDCT);
    tjFree(buffer);
    return size;
}

// The card: lines of text down the given share of its rows, evenly spread.
QImage cardOver(const QImage &background, double share)
{
    QImage card = background.copy();
    QPainter painter(&card);
    QFont font(QStringLiteral("DejaVu Sans"));
    const int lineRows = 96;
    font.setPixelSize(lineRows * 3 / 4);
    painter.setFont(font);
    painter.setPen(QColor(200, 0, 0));
    const int lines = static_cast<int>(share * card.height() / lineRows + 0.5);
    for (int i = 0; i < lines; ++i) {
        const int top = lines == 1 ? 0 : static_cast<int>(double(i) * (card.height() - lineRows) / (lines - 1));
        painter.drawText(QRect(40, top, card.width() - 80, lineRows), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("DL1XYZ 20m SSB 59 — tnx fer QSO, 73!"));
    }
    return card;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    tjhandle handle = tjInitCompress();
    for (int i = 1; i < argc; ++i) {
        const QImage background = QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_RGB32);
        if (background.isNull())
            return 1;
        const QImage full = cardOver(background, 1.0);
        const double codec = medianMs([&] { codecEncode(handle, full); });
        const double whole = medianMs([&] { JpegBands::encode(full, 100); });
        std::printf("%s: codec %.1f ms, whole card %.1f ms (%.2f x codec)\n",
                    QString::fromLocal8Bit(argv[i]).section(QLatin1Char('/'), -1).toLocal8Bit().constData(), codec,
                    whole, whole / codec);
        const JpegBands bands(background, 100);
        for (const double share : {0.0, 1.0 / 6, 1.0 / 3, 2.0 / 3, 1.0}) {
            const QImage card = cardOver(background, share);
            int touched = 0;
            const double banded = medianMs([&] { bands.encodeCard(card, &touched); });
            std::printf("  texts on %3.0f%% of rows: %3d of %3d bands encoded, %.1f ms (%.2f x codec)\n", share * 100,
                        touched, bands.bandCount(), banded, banded / codec);
        }
    }
    tjDestroy(handle);
    return 0;
}
