// The JPEG encoding of cards against the codec's own encode, per photo given,
// side by side in one run:
//   codec      TurboJPEG's tjCompress2 of the whole card (4:4:4, quality 100,
//              accurate DCT): the codec's limit;
//   whole      the export's encode of the whole card (JpegBands::encode);
//   banded     a card over the background encoded once
//              (JpegBands::encodeCard): texts covering none, a sixth, a third,
//              two thirds and all of the rows; a 600 × 600 code at one side;
//              and a tint over the whole card, which leaves no piece as the
//              background's.
// Each is timed in CPU milliseconds (the median of several runs) and given as
// a ratio to the codec. With --layouts, the same for several ways of cutting
// the card into restart intervals, with the file size of each against the
// codec's.
// With --codec, the codec's encode of finished cards instead (the batch's
// files, bench/batch-codec.sh), and the share of the card's rows that differ
// from the photo's own encode: the rows the card's texts and objects reached.
// Usage: jpeg_cards_tool [--layouts] PHOTO...
//        jpeg_cards_tool --codec PHOTO CARD.jpg

#include "core/JpegBands.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>

#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// A card over the background and the rows it changes.
struct Card
{
    const char *name;
    QImage picture;
    QList<std::pair<int, int>> changedRows;
};

// Lines of text down the given share of the rows, evenly spread.
Card textsOver(const QImage &background, double share, const char *name)
{
    Card card{name, background.copy(), {}};
    QPainter painter(&card.picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    const int lineRows = 96;
    font.setPixelSize(lineRows * 3 / 4);
    painter.setFont(font);
    painter.setPen(QColor(200, 0, 0));
    const int height = background.height();
    const int lines = static_cast<int>(share * height / lineRows + 0.5);
    for (int i = 0; i < lines; ++i) {
        const int top = lines == 1 ? 0 : static_cast<int>(double(i) * (height - lineRows) / (lines - 1));
        painter.drawText(QRect(40, top, background.width() - 80, lineRows), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("DL1XYZ 20m SSB 59 — tnx fer QSO, 73!"));
        card.changedRows.append({top, top + lineRows});
    }
    return card;
}

// A 600 × 600 code of black and white squares at the right side.
Card codeAtTheSide(const QImage &background)
{
    Card card{"600x600 block at the side", background.copy(), {}};
    const QRect code(background.width() - 700, (background.height() - 600) / 2, 600, 600);
    QPainter painter(&card.picture);
    QRandomGenerator random(7);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x)
            painter.fillRect(code.x() + x * 20, code.y() + y * 20, 20, 20, random.bounded(2) ? Qt::black : Qt::white);
    }
    card.changedRows.append({code.top(), code.bottom() + 1});
    return card;
}

Card tintOver(const QImage &background)
{
    Card card{"tint over all", background.copy(), {{0, background.height()}}};
    QPainter(&card.picture).fillRect(card.picture.rect(), QColor(255, 255, 255, 40));
    return card;
}

std::vector<Card> cardsOver(const QImage &background)
{
    std::vector<Card> cards;
    cards.push_back(textsOver(background, 0.0, "texts on   0% of rows"));
    cards.push_back(textsOver(background, 1.0 / 6, "texts on  17% of rows"));
    cards.push_back(textsOver(background, 1.0 / 3, "texts on  33% of rows"));
    cards.push_back(textsOver(background, 2.0 / 3, "texts on  67% of rows"));
    cards.push_back(textsOver(background, 1.0, "texts on 100% of rows"));
    cards.push_back(codeAtTheSide(background));
    cards.push_back(tintOver(background));
    return cards;
}

QString layoutName(JpegBands::Layout layout)
{
    return layout.pieceBlocks > 0 ? QStringLiteral("%1 rows x %2 px").arg(layout.bandRows).arg(layout.pieceBlocks * 8)
                                  : QStringLiteral("%1 rows, whole width").arg(layout.bandRows);
}

// The whole card's encode and every card over the background, for one layout.
void measure(const QImage &background, const std::vector<Card> &cards, JpegBands::Layout layout, double codecMs,
             unsigned long codecBytes)
{
    const QImage &full = cards[4].picture;
    const QByteArray file = JpegBands::encode(full, 100, layout);
    const double whole = medianMs([&] { JpegBands::encode(full, 100, layout); });
    const JpegBands bands(background, 100, layout);
    std::printf("  %s: file %.4f x codec's, whole card %.1f ms (%.2f x codec)\n",
                layoutName(bands.layout()).toLocal8Bit().constData(), double(file.size()) / codecBytes, whole,
                whole / codecMs);
    for (const Card &card : cards) {
        int touched = 0;
        const double all = medianMs([&] { bands.encodeCard(card.picture, &touched); });
        const double rows = medianMs([&] { bands.encodeCard(card.picture, card.changedRows); });
        std::printf(
            "    %-26s %3d of %3d bands touched: %6.1f ms (%.2f x codec), given its rows %6.1f ms (%.2f x codec)\n",
            card.name, touched, bands.bandCount(), all, all / codecMs, rows, rows / codecMs);
    }
}

// Prints "codec_ms=<> rows_changed=<>" for a finished card over the photo.
int measureFinishedCard(tjhandle handle, const QString &photoFile, const QString &cardFile)
{
    const QImage card = QImage(cardFile).convertToFormat(QImage::Format_RGB32);
    const QImage photo = QImage(photoFile).convertToFormat(QImage::Format_RGB32);
    if (card.isNull() || card.size() != photo.size())
        return 1;
    QImage background;
    background.loadFromData(JpegBands::encode(photo, 100, JpegBands::Layout::forWidth(photo.width())));
    background = background.convertToFormat(QImage::Format_RGB32);
    int changed = 0;
    for (int y = 0; y < card.height(); ++y)
        changed += std::memcmp(card.constScanLine(y), background.constScanLine(y), card.bytesPerLine()) != 0;
    const double codec = medianMs([&] { codecEncode(handle, card); });
    std::printf("codec_ms=%.1f rows_changed=%.3f\n", codec, double(changed) / card.height());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--codec") {
        tjhandle handle = tjInitCompress();
        const int status =
            measureFinishedCard(handle, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        tjDestroy(handle);
        return status;
    }
    const bool layouts = argc > 1 && QByteArray(argv[1]) == "--layouts";
    tjhandle handle = tjInitCompress();
    for (int i = layouts ? 2 : 1; i < argc; ++i) {
        const QImage background = QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_RGB32);
        if (background.isNull())
            return 1;
        const std::vector<Card> cards = cardsOver(background);
        const QImage &full = cards[4].picture;
        const unsigned long codecBytes = codecEncode(handle, full);
        const double codec = medianMs([&] { codecEncode(handle, full); });
        std::printf("%s: codec %.1f ms, %lu bytes\n",
                    QString::fromLocal8Bit(argv[i]).section(QLatin1Char('/'), -1).toLocal8Bit().constData(), codec,
                    codecBytes);
        if (!layouts) {
            measure(background, cards, JpegBands::Layout::forWidth(background.width()), codec, codecBytes);
            continue;
        }
        for (const JpegBands::Layout layout :
             {JpegBands::Layout{32, 0}, JpegBands::Layout{16, 0}, JpegBands::Layout{8, 0}, JpegBands::Layout{8, 150},
              JpegBands::Layout{8, 75}, JpegBands::Layout{8, 45}, JpegBands::Layout{8, 25}, JpegBands::Layout{8, 9}})
            measure(background, cards, layout, codec, codecBytes);
    }
    tjDestroy(handle);
    return 0;
}
