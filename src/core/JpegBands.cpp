#include "core/JpegBands.h"

#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr int kMaxSide = 65500;
constexpr int kBlockRows = 8; // rows of one block row at 4:4:4

// JFIF APP0: FF D8, FF E0, length, "JFIF\0", version, units, X and Y density.
constexpr qsizetype kJfifUnits = 13;
constexpr qsizetype kJfifEnd = 18;

quint16 dotsPerInch(int dotsPerMeter)
{
    return static_cast<quint16>(std::clamp<long>(std::lround(dotsPerMeter * 0.0254), 1, 65535));
}

// ---- encoding through libjpeg ---------------------------------------------

struct ErrorJump
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump *>(info->err)->jump, 1);
}

void noMessage(j_common_ptr, int)
{
}
void noOutput(j_common_ptr)
{
}

// Encodes rows [top, top + height) of picture (32 bits per pixel) into
// *buffer (malloc'd, the caller frees it), with a restart interval every
// kBandRows rows. Nothing in here has a destructor: a libjpeg failure leaves
// by longjmp.
bool encodeRows(const QImage &picture, int top, int height, int quality, unsigned char **buffer, unsigned long *size)
{
    jpeg_compress_struct info;
    ErrorJump error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOut;
    error.manager.emit_message = noMessage;
    error.manager.output_message = noOutput;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    // 0xffRRGGBB in native byte order, as Qt keeps 32-bit pixels.
    info.in_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    info.dct_method = JDCT_ISLOW;
    info.restart_in_rows = JpegBands::kBandRows / kBlockRows;
    jpeg_start_compress(&info, TRUE);
    constexpr int kRowsAtOnce = 16;
    JSAMPROW rows[kRowsAtOnce];
    while (info.next_scanline < info.image_height) {
        const int first = static_cast<int>(info.next_scanline);
        const int count = std::min(kRowsAtOnce, height - first);
        for (int i = 0; i < count; ++i)
            rows[i] = const_cast<JSAMPROW>(picture.constScanLine(top + first + i));
        jpeg_write_scanlines(&info, rows, static_cast<JDIMENSION>(count));
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

QByteArray encodedRows(const QImage &picture, int top, int height, int quality)
{
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const bool done = encodeRows(picture, top, height, quality, &buffer, &size);
    QByteArray bytes;
    if (done && buffer && size > 0 && size < static_cast<unsigned long>(std::numeric_limits<qsizetype>::max()))
        bytes = QByteArray(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

// ---- the parts of a file ---------------------------------------------------

// Where the coded data begins: after the start-of-scan segment. -1 when
// there is none.
qsizetype codedDataStart(const QByteArray &jpeg)
{
    qsizetype at = 2; // after SOI
    while (at + 4 <= jpeg.size()) {
        if (static_cast<uchar>(jpeg[at]) != 0xFF)
            return -1;
        const auto marker = static_cast<uchar>(jpeg[at + 1]);
        const qsizetype length = (static_cast<uchar>(jpeg[at + 2]) << 8) | static_cast<uchar>(jpeg[at + 3]);
        at += 2 + length;
        if (marker == 0xDA)
            return at <= jpeg.size() ? at : -1;
    }
    return -1;
}

// The coded data of each restart interval, from the start of the coded data
// to the end of the file (EOI), without the markers.
QList<QByteArray> codedIntervals(const QByteArray &jpeg, qsizetype start)
{
    QList<QByteArray> intervals;
    qsizetype from = start;
    for (qsizetype i = start; i + 1 < jpeg.size(); ++i) {
        if (static_cast<uchar>(jpeg[i]) != 0xFF)
            continue;
        const auto next = static_cast<uchar>(jpeg[i + 1]);
        if (next == 0x00) { // a stuffed 0xFF in the data
            ++i;
            continue;
        }
        if ((next >= 0xD0 && next <= 0xD7) || next == 0xD9) {
            intervals.append(jpeg.mid(from, i - from));
            from = i + 2;
            ++i;
            if (next == 0xD9)
                break;
        }
    }
    return intervals;
}

bool encodable(const QImage &picture)
{
    return !picture.isNull() && picture.width() <= kMaxSide && picture.height() <= kMaxSide;
}

QImage thirtyTwoBits(const QImage &picture)
{
    return picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QByteArray JpegBands::encode(const QImage &picture, int quality)
{
    if (!encodable(picture))
        return {};
    const QImage pixels = thirtyTwoBits(picture);
    return pixels.isNull() ? QByteArray() : encodedRows(pixels, 0, pixels.height(), quality);
}

JpegBands::JpegBands(const QImage &background, int quality)
    : m_background(encodable(background) ? thirtyTwoBits(background) : QImage())
    , m_quality(quality)
{
    const QByteArray whole = encode(m_background, quality);
    const qsizetype start = codedDataStart(whole);
    if (start < 0)
        return;
    m_bands = codedIntervals(whole, start);
    if (m_bands.size() != (m_background.height() + kBandRows - 1) / kBandRows) {
        m_bands.clear();
        return;
    }
    m_header = whole.left(start);
    m_wholeSize = whole.size();
}

QByteArray JpegBands::encodeCard(const QImage &card, int *touchedBands) const
{
    return encodeCard(card, {{0, card.height()}}, touchedBands);
}

QByteArray JpegBands::encodeCard(const QImage &card, const QList<std::pair<int, int>> &changedRows,
                                 int *touchedBands) const
{
    if (touchedBands) // encoded whole unless shown otherwise below
        *touchedBands = (card.height() + kBandRows - 1) / kBandRows;
    if (!isValid() || card.size() != m_background.size() || thirtyTwoBits(card).format() != m_background.format())
        return encode(card, m_quality);
    const QImage pixels = thirtyTwoBits(card);
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    QByteArray jpeg;
    jpeg.reserve(m_wholeSize + m_wholeSize / 8); // touched bands may take more
    jpeg += m_header;
    int touched = 0;
    for (int band = 0; band < bandCount(); ++band) {
        const int top = band * kBandRows;
        const int rows = std::min(kBandRows, pixels.height() - top);
        const auto meets = [&](const std::pair<int, int> &r) { return r.first < top + rows && top < r.second; };
        const bool changed = std::any_of(changedRows.begin(), changedRows.end(), meets);
        bool same = true;
        for (int y = top; changed && y < top + rows && same; ++y)
            same =
                std::memcmp(pixels.constScanLine(y), m_background.constScanLine(y), static_cast<size_t>(rowBytes)) == 0;
        if (same) {
            jpeg += m_bands.at(band);
        } else {
            const QByteArray alone = encodedRows(pixels, top, rows, m_quality);
            const qsizetype start = codedDataStart(alone);
            const QList<QByteArray> coded = start < 0 ? QList<QByteArray>() : codedIntervals(alone, start);
            if (coded.size() != 1)
                return encode(card, m_quality);
            jpeg += coded.constFirst();
            ++touched;
        }
        const char marker[2] = {'\xFF', static_cast<char>(band + 1 < bandCount() ? 0xD0 + band % 8 : 0xD9)};
        jpeg.append(marker, 2);
    }
    if (touchedBands)
        *touchedBands = touched;
    return jpeg;
}

bool JpegBands::setResolution(QByteArray &jpeg, const QImage &picture)
{
    if (jpeg.size() < kJfifEnd || !jpeg.startsWith("\xFF\xD8\xFF\xE0") || jpeg.mid(6, 5) != QByteArray("JFIF\0", 5))
        return false;
    auto *header = reinterpret_cast<uchar *>(jpeg.data());
    header[kJfifUnits] = 1; // dots per inch
    qToBigEndian<quint16>(dotsPerInch(picture.dotsPerMeterX()), header + kJfifUnits + 1);
    qToBigEndian<quint16>(dotsPerInch(picture.dotsPerMeterY()), header + kJfifUnits + 3);
    return true;
}
