#include "render/GifWriter.h"

#include "render/GifLzwEncoder.h"

#include <QIODevice>
#include <QtEndian>

namespace {

void putUInt16(QByteArray &out, int value)
{
    char bytes[2];
    qToLittleEndian(static_cast<quint16>(value), bytes);
    out.append(bytes, 2);
}

// The header, the logical screen with its global table of 256 entries, and
// the image descriptor: everything before the coded pixels.
QByteArray gifHead(const IndexedPicture &picture)
{
    QByteArray head;
    head.reserve(13 + 3 * 256 + 11);
    head.append("GIF87a", 6);
    putUInt16(head, picture.width);
    putUInt16(head, picture.height);
    head.append(static_cast<char>(0xF7)); // global table, 8-bit colour resolution, 2^(7+1) entries
    head.append('\0');                    // background index
    head.append('\0');                    // no aspect ratio
    for (const QRgb colour : picture.palette) {
        head.append(static_cast<char>(qRed(colour)));
        head.append(static_cast<char>(qGreen(colour)));
        head.append(static_cast<char>(qBlue(colour)));
    }
    head.append(static_cast<char>(0x2C)); // image descriptor at (0, 0), full size
    putUInt16(head, 0);
    putUInt16(head, 0);
    putUInt16(head, picture.width);
    putUInt16(head, picture.height);
    head.append(static_cast<char>(0x40)); // interlaced, no local table
    head.append(static_cast<char>(GifLzwEncoder::kMinimumCodeSize));
    return head;
}

} // namespace

std::vector<int> GifWriter::interlacedRowOrder(int height)
{
    std::vector<int> order;
    order.reserve(height > 0 ? height : 0);
    constexpr int start[4] = {0, 4, 2, 1};
    constexpr int step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int row = start[pass]; row < height; row += step[pass])
            order.push_back(row);
    return order;
}

QString GifWriter::write(const IndexedPicture &picture, QIODevice &device)
{
    if (picture.width <= 0 || picture.height <= 0)
        return QStringLiteral("the picture is empty");
    if (picture.width > kMaxSide || picture.height > kMaxSide)
        return QStringLiteral("a GIF can be at most %1 pixels wide and high, and the card is %2 × %3 pixels")
            .arg(kMaxSide).arg(picture.width).arg(picture.height);
    if (picture.indices.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height))
        return QStringLiteral("the palette indices do not match the picture's size");

    QString failure;
    const auto put = [&device, &failure](const QByteArray &bytes) {
        if (device.write(bytes) == bytes.size())
            return true;
        failure = device.errorString();
        return false;
    };
    if (!put(gifHead(picture)))
        return failure;

    // The rows go in pass by pass, as an interlaced image stores them.
    GifLzwEncoder encoder(put);
    for (const int row : interlacedRowOrder(picture.height)) {
        if (!encoder.add(picture.indices.data() + static_cast<size_t>(row) * picture.width, picture.width))
            return failure;
    }
    if (!encoder.finish() || !put(QByteArray(1, ';')))
        return failure;
    return QString();
}
