// Full colour resolution against halved colour, on cards with coloured text:
// each photo given gets lines of saturated red, blue and green text, and is
// written at quality 100 twice, as Qt's JPEG writer writes it (4:2:0) and as
// the program's export writes it (libjpeg-turbo, 4:4:4, in bands). For each it prints the
// file's size and how far the decoded text area lies from the card drawn
// (PSNR over the text's box, and the mean error of the red and blue channels
// there: the colours that 4:2:0 smears across the text's edges).
// Usage: jpeg_chroma_tool PHOTO...

#include "core/JpegBands.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>
#include <cstdio>

namespace {

struct Distance
{
    double psnr = 0;
    double chromaError = 0; // mean absolute error of R and B, 0 to 255
};

Distance distance(const QImage &drawn, const QImage &decoded, const QRect &box)
{
    double squared = 0;
    double chroma = 0;
    qint64 samples = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(decoded.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            const int dr = qRed(a[x]) - qRed(b[x]);
            const int dg = qGreen(a[x]) - qGreen(b[x]);
            const int db = qBlue(a[x]) - qBlue(b[x]);
            squared += dr * dr + dg * dg + db * db;
            chroma += std::abs(dr) + std::abs(db);
            ++samples;
        }
    }
    const double mse = squared / (3.0 * static_cast<double>(samples));
    return {10 * std::log10(255.0 * 255.0 / std::max(mse, 1e-9)), chroma / (2.0 * static_cast<double>(samples))};
}

QByteArray qtJpeg(const QImage &card)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    card.save(&buffer, "jpeg", 100);
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    std::printf("%-28s %12s %12s %6s %9s %9s %9s %9s\n", "photo", "4:2:0 bytes", "4:4:4 bytes", "size", "PSNR 420",
                "PSNR 444", "RB err420", "RB err444");
    for (int i = 1; i < argc; ++i) {
        QImage card = QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_RGB32);
        if (card.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        QRect box;
        {
            QPainter painter(&card);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(card.height() / 16);
            painter.setFont(font);
            const QColor colours[] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 160, 0)};
            int y = card.height() / 5;
            for (const QColor &colour : colours) {
                painter.setPen(colour);
                const QRect line(card.width() / 10, y, card.width() * 8 / 10, card.height() / 12);
                painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("DL1XYZ 20m SSB 59 TNX QSO"));
                box = box.united(line);
                y += card.height() / 8;
            }
        }
        const QByteArray halved = qtJpeg(card);
        const QByteArray full = JpegBands::encode(card, 100);
        const QImage a = QImage::fromData(halved).convertToFormat(QImage::Format_RGB32);
        const QImage b = QImage::fromData(full).convertToFormat(QImage::Format_RGB32);
        const Distance da = distance(card, a, box);
        const Distance db = distance(card, b, box);
        std::printf("%-28s %12lld %12lld %5.2fx %8.2f %9.2f %9.2f %9.2f\n",
                    QString::fromLocal8Bit(argv[i]).section(QLatin1Char('/'), -1).toLocal8Bit().constData(),
                    static_cast<long long>(halved.size()), static_cast<long long>(full.size()),
                    double(full.size()) / double(halved.size()), da.psnr, db.psnr, da.chromaError, db.chromaError);
    }
    return 0;
}
