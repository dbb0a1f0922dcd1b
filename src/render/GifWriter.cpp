#include "render/GifWriter.h"

#include "render/GifLzwEncoder.h"

#include <QIODevice>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <system_error>
#include <thread>

namespace {

constexpr qsizetype kBlockBytes = 255;
constexpr qsizetype kChunkBytes = 64 * 1024; // handed to the device at a time

// Cuts the coded bit stream into sub-blocks of at most 255 bytes and hands
// them to the device in large chunks. Bits that do not fill a byte wait for
// the next ones, so segments coded apart join without a gap.
class BlockOutput
{
public:
    explicit BlockOutput(QIODevice &device)
        : m_device(device)
    {
    }

    // Taken a chunk at a time, so that a large segment is not held twice.
    bool putBytes(QByteArrayView bytes)
    {
        for (qsizetype at = 0; at < bytes.size(); at += kChunkBytes) {
            const QByteArrayView chunk = bytes.sliced(at, std::min(kChunkBytes, bytes.size() - at));
            if (m_bitCount == 0) {
                m_data.append(chunk);
            } else {
                for (const char byte : chunk)
                    putBits(static_cast<uchar>(byte), 8);
            }
            if (!cut(false))
                return false;
        }
        return true;
    }

    void putBits(quint32 bits, int count)
    {
        m_bits |= static_cast<quint64>(bits) << m_bitCount;
        m_bitCount += count;
        while (m_bitCount >= 8) {
            m_data.append(static_cast<char>(m_bits & 0xFF));
            m_bits >>= 8;
            m_bitCount -= 8;
        }
    }

    // The last bits, padded to a byte, the last blocks and the empty block
    // that ends the image's data.
    bool finish()
    {
        if (m_bitCount > 0)
            putBits(0, 8 - m_bitCount);
        if (!cut(true))
            return false;
        return write(QByteArray(1, '\0'));
    }

    bool write(const QByteArray &bytes)
    {
        if (m_device.write(bytes) == bytes.size())
            return true;
        if (m_failure.isEmpty())
            m_failure = m_device.errorString();
        return false;
    }

    const QString &failure() const { return m_failure; }

private:
    bool cut(bool all)
    {
        qsizetype at = 0;
        while (m_data.size() - at >= kBlockBytes || (all && at < m_data.size())) {
            const qsizetype length = std::min(kBlockBytes, m_data.size() - at);
            m_blocks.append(static_cast<char>(length));
            m_blocks.append(m_data.constData() + at, length);
            at += length;
        }
        m_data.remove(0, at);
        if (m_blocks.isEmpty() || (!all && m_blocks.size() < kChunkBytes))
            return true;
        const bool written = write(m_blocks);
        m_blocks.clear();
        return written;
    }

    QIODevice &m_device;
    QByteArray m_data; // whole bytes not yet cut into blocks
    QByteArray m_blocks; // blocks not yet written
    quint64 m_bits = 0;
    int m_bitCount = 0;
    QString m_failure;
};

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
    head.append('\0'); // background index
    head.append('\0'); // no aspect ratio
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

QString GifWriter::write(const IndexedPicture &picture, QIODevice &device, int threads)
{
    if (picture.width <= 0 || picture.height <= 0)
        return QStringLiteral("the picture is empty");
    if (picture.width > kMaxSide || picture.height > kMaxSide)
        return QStringLiteral("a GIF can be at most %1 pixels wide and high, and the card is %2 × %3 pixels")
            .arg(kMaxSide)
            .arg(picture.width)
            .arg(picture.height);
    if (picture.indices.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height))
        return QStringLiteral("the palette indices do not match the picture's size");

    BlockOutput output(device);
    if (!output.write(gifHead(picture)))
        return output.failure();

    // The rows go in pass by pass, as an interlaced image stores them. A
    // large picture is coded in two segments, the second on another thread;
    // where it splits depends on the picture alone, so the bytes do too.
    const std::vector<int> rows = interlacedRowOrder(picture.height);
    const size_t pixels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    const size_t split = pixels >= kSegmentPixels ? rows.size() / 2 : rows.size();
    const auto rowIndices = [&](size_t i) {
        return picture.indices.data() + static_cast<size_t>(rows[i]) * picture.width;
    };

    GifLzwEncoder second(false);
    const auto codeSecond = [&]() {
        for (size_t i = split; i < rows.size(); ++i)
            second.add(rowIndices(i), picture.width);
        second.finish(GifLzwEncoder::kEndCode);
    };
    std::thread helper;
    if (split < rows.size() && (threads > 0 ? threads : QThread::idealThreadCount()) > 1) {
        try {
            helper = std::thread(codeSecond);
        } catch (const std::system_error &) {
            // Coded on this thread below instead.
        }
    }
    struct Joiner
    {
        std::thread &thread;
        ~Joiner()
        {
            if (thread.joinable())
                thread.join();
        }
    } joiner{helper};

    GifLzwEncoder first(true);
    for (size_t i = 0; i < split; ++i) {
        first.add(rowIndices(i), picture.width);
        if (first.bytes().size() >= kChunkBytes) {
            if (!output.putBytes(first.bytes()))
                return output.failure();
            first.clearBytes();
        }
    }
    first.finish(split < rows.size() ? GifLzwEncoder::kClearCode : GifLzwEncoder::kEndCode);
    if (!output.putBytes(first.bytes()))
        return output.failure();
    output.putBits(first.pendingBits(), first.pendingBitCount());
    if (split < rows.size()) {
        if (helper.joinable())
            helper.join();
        else
            codeSecond();
        if (!output.putBytes(second.bytes()))
            return output.failure();
        output.putBits(second.pendingBits(), second.pendingBitCount());
    }
    if (!output.finish() || !output.write(QByteArray(1, ';')))
        return output.failure();
    return QString();
}
