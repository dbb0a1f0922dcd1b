#include "core/JpegBands.h"

#include "core/KeptJpegPieces.h"

#include <cstdio> // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int kMaxSide = 65500;
constexpr int kBlock = 8; // pixels a side of one block (and MCU, at 4:4:4)
constexpr int kMaxRestartInterval = 65535; // MCUs

// JFIF APP0: FF D8, FF E0, length, "JFIF\0", version, units, X and Y density.
constexpr qsizetype kJfifUnits = 13;
constexpr qsizetype kJfifEnd = 18;

quint16 dotsPerInch(int dotsPerMeter)
{
    return static_cast<quint16>(std::clamp<long>(std::lround(dotsPerMeter * 0.0254), 1, 65535));
}

int blocksAcross(int width)
{
    return (width + kBlock - 1) / kBlock;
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

// libjpeg's output appended to a QByteArray, which grows as it fills.
struct ByteArrayDestination
{
    jpeg_destination_mgr manager;
    QByteArray *bytes;
    qsizetype expected; // bytes to make room for at first

    static ByteArrayDestination *of(j_compress_ptr info)
    {
        return reinterpret_cast<ByteArrayDestination *>(info->dest);
    }

    // Makes room for more after the first `written` bytes; a failure leaves
    // through libjpeg's error exit.
    static void growFrom(j_compress_ptr info, qsizetype written, qsizetype more)
    {
        ByteArrayDestination *self = of(info);
        bool grown = false;
        try {
            self->bytes->resize(written + more);
            grown = true;
        } catch (const std::bad_alloc &) {
        }
        if (!grown)
            ERREXIT(info, JERR_OUT_OF_MEMORY);
        self->manager.next_output_byte = reinterpret_cast<JOCTET *>(self->bytes->data()) + written;
        self->manager.free_in_buffer = static_cast<size_t>(more);
    }
    static void start(j_compress_ptr info)
    {
        growFrom(info, of(info)->bytes->size(), std::max<qsizetype>(of(info)->expected, 4096));
    }
    static boolean full(j_compress_ptr info)
    {
        const qsizetype written = of(info)->bytes->size();
        growFrom(info, written, std::max<qsizetype>(written / 2, 65536));
        return TRUE;
    }
    static void finish(j_compress_ptr info)
    {
        ByteArrayDestination *self = of(info);
        self->bytes->resize(reinterpret_cast<const char *>(self->manager.next_output_byte) - self->bytes->constData());
    }
};

// One libjpeg compressor, used for one picture after another.
struct Compressor
{
    jpeg_compress_struct info;
    ErrorJump error;
    ByteArrayDestination destination;

    Compressor()
    {
        info.err = jpeg_std_error(&error.manager);
        error.manager.error_exit = jumpOut;
        error.manager.emit_message = noMessage;
        error.manager.output_message = noOutput;
        jpeg_create_compress(&info); // allocates nothing that can fail but its own struct
        destination.manager.init_destination = ByteArrayDestination::start;
        destination.manager.empty_output_buffer = ByteArrayDestination::full;
        destination.manager.term_destination = ByteArrayDestination::finish;
        info.dest = &destination.manager;
    }
    ~Compressor() { jpeg_destroy_compress(&info); }
    Compressor(const Compressor &) = delete;
    Compressor &operator=(const Compressor &) = delete;
};

// Appends to *out the file of the pixels of picture (32 bits per pixel)
// within area, with a restart interval every restartInterval MCUs. Nothing in
// here has a destructor: a libjpeg failure leaves by longjmp.
bool encodeArea(Compressor &compressor, const QImage &picture, const QRect &area, int quality, int restartInterval,
                QByteArray *out, qsizetype expected)
{
    jpeg_compress_struct &info = compressor.info;
    compressor.destination.bytes = out;
    compressor.destination.expected = expected;
    if (setjmp(compressor.error.jump)) {
        jpeg_abort_compress(&info);
        return false;
    }
    info.image_width = static_cast<JDIMENSION>(area.width());
    info.image_height = static_cast<JDIMENSION>(area.height());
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
    info.restart_interval = static_cast<unsigned int>(restartInterval);
    jpeg_start_compress(&info, TRUE);
    constexpr int kRowsAtOnce = 16;
    JSAMPROW rows[kRowsAtOnce];
    const qsizetype left = qsizetype(area.x()) * 4;
    while (info.next_scanline < info.image_height) {
        const int first = static_cast<int>(info.next_scanline);
        const int count = std::min(kRowsAtOnce, area.height() - first);
        for (int i = 0; i < count; ++i)
            rows[i] = const_cast<JSAMPROW>(picture.constScanLine(area.y() + first + i) + left);
        jpeg_write_scanlines(&info, rows, static_cast<JDIMENSION>(count));
    }
    jpeg_finish_compress(&info);
    return true;
}

// ---- the parts of a file ---------------------------------------------------

// Where the coded data begins in the file at jpeg[from, size): after the
// start-of-scan segment. -1 when there is none.
qsizetype codedDataStart(const QByteArray &jpeg, qsizetype from)
{
    const auto *bytes = reinterpret_cast<const uchar *>(jpeg.constData());
    qsizetype at = from + 2; // after SOI
    while (at + 4 <= jpeg.size()) {
        if (bytes[at] != 0xFF)
            return -1;
        const uchar marker = bytes[at + 1];
        at += 2 + ((bytes[at + 2] << 8) | bytes[at + 3]);
        if (marker == 0xDA)
            return at <= jpeg.size() ? at : -1;
    }
    return -1;
}

// Finds the restart intervals of the coded data that starts at `start` and
// ends with the file's EOI: starts[i] is where the data of interval i begins,
// starts[count] the end of the file; each interval's data ends two bytes
// (its marker) before the next begins. False unless there are exactly count.
bool findIntervals(const QByteArray &jpeg, qsizetype start, qsizetype count, qsizetype *starts)
{
    const char *bytes = jpeg.constData();
    const qsizetype size = jpeg.size();
    starts[0] = start;
    qsizetype found = 0;
    for (qsizetype at = start; at < size;) {
        const void *next = std::memchr(bytes + at, 0xFF, static_cast<size_t>(size - at));
        if (!next)
            return false;
        const qsizetype i = static_cast<const char *>(next) - bytes;
        if (i + 1 >= size)
            return false;
        const auto marker = static_cast<uchar>(bytes[i + 1]);
        at = i + 2;
        if (marker == 0x00) // a stuffed 0xFF in the data
            continue;
        const bool restart = marker >= 0xD0 && marker <= 0xD7;
        if (!(restart || marker == 0xD9) || ++found > count)
            return false;
        starts[found] = at;
        if (marker == 0xD9)
            return found == count && at == size;
    }
    return false;
}

// The marker that ends interval i of count: RSTn, numbered from 0 modulo 8,
// or EOI after the last.
void appendMarker(QByteArray &jpeg, qsizetype i, qsizetype count)
{
    const char marker[2] = {'\xFF', static_cast<char>(i + 1 < count ? 0xD0 + i % 8 : 0xD9)};
    jpeg.append(marker, 2);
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

// The layout as the encoder can write it for this width: whole rows of
// kBandRows unless the bands and pieces asked for fit.
JpegBands::Layout fitted(JpegBands::Layout layout, int width)
{
    const int blocks = blocksAcross(width);
    const bool pieces = layout.pieceBlocks > 0 && layout.pieceBlocks < blocks;
    if (pieces) {
        if (layout.bandRows == kBlock && blocks % layout.pieceBlocks == 0 && layout.pieceBlocks <= kMaxRestartInterval)
            return layout;
    } else if (layout.bandRows >= kBlock && layout.bandRows % kBlock == 0
               && qint64(blocks) * (layout.bandRows / kBlock) <= kMaxRestartInterval) {
        return {layout.bandRows, 0};
    }
    return {JpegBands::kBandRows, 0};
}

// MCUs per restart interval.
int restartInterval(JpegBands::Layout layout, int width)
{
    return layout.pieceBlocks > 0 ? layout.pieceBlocks : blocksAcross(width) * (layout.bandRows / kBlock);
}

QByteArray encodedWhole(const QImage &picture, int quality, JpegBands::Layout layout)
{
    if (!encodable(picture))
        return {};
    const QImage pixels = thirtyTwoBits(picture);
    if (pixels.isNull())
        return {};
    layout = fitted(layout, pixels.width());
    Compressor compressor;
    QByteArray jpeg;
    // Quality 100 takes about a byte per pixel on a detailed photo.
    if (!encodeArea(compressor, pixels, pixels.rect(), quality, restartInterval(layout, pixels.width()), &jpeg,
                    qsizetype(pixels.width()) * pixels.height()))
        return {};
    return jpeg;
}

// Bands [top, bottom) by pieces [left, right), encoded in one go.
struct PieceArea
{
    int top;
    int bottom;
    int left;
    int right;
};

// Pieces that an area may take in beside the differing ones, rather than
// being cut in two: encoding a piece costs about as much as starting the
// encoder once more.
constexpr int kSparePieces = 1;

// Areas that cover every differing piece (differs: bandCount rows of
// `pieces` flags) and few others. Each band's runs of differing pieces go
// on down an area above them as long as they fill it but for kSparePieces;
// a run that fits no area starts one.
std::vector<PieceArea> areasToEncode(const std::vector<char> &differs, int bandCount, int pieces)
{
    std::vector<PieceArea> done;
    std::vector<PieceArea> open;
    std::vector<PieceArea> next;
    std::vector<std::pair<int, int>> runs;
    for (int band = 0; band <= bandCount; ++band) {
        runs.clear();
        const char *flags = band < bandCount ? differs.data() + qsizetype(band) * pieces : nullptr;
        for (int p = 0; flags && p < pieces;) {
            if (!flags[p]) {
                ++p;
                continue;
            }
            const int left = p;
            while (p < pieces && flags[p])
                ++p;
            runs.emplace_back(left, p);
        }
        next.clear();
        for (PieceArea area : open) {
            int filled = 0;
            bool inside = true;
            for (const auto &[left, right] : runs) {
                if (right <= area.left || left >= area.right)
                    continue;
                inside = inside && left >= area.left && right <= area.right;
                filled += std::min(right, area.right) - std::max(left, area.left);
            }
            if (inside && filled > 0 && area.right - area.left - filled <= kSparePieces) {
                area.bottom = band + 1;
                next.push_back(area);
            } else {
                done.push_back(area);
            }
        }
        for (const auto &run : runs) {
            const int left = run.first;
            const int right = run.second;
            const bool taken = std::any_of(next.begin(), next.end(), [&](const PieceArea &area) {
                return left >= area.left && right <= area.right && area.bottom == band + 1;
            });
            if (!taken)
                next.push_back({band, band + 1, left, right});
        }
        open.swap(next);
    }
    return done;
}

} // namespace

JpegBands::Layout JpegBands::Layout::forWidth(int width)
{
    const int blocks = blocksAcross(width);
    const int wanted = kPieceWidth / kBlock;
    // The divisor of the blocks nearest to the wanted piece, within a factor
    // of two of it, and leaving at least two pieces.
    int best = 0;
    for (int d = wanted / 2; d <= wanted * 2 && d < blocks; ++d) {
        if (blocks % d == 0
            && (best == 0 || std::abs(std::log(double(d) / wanted)) < std::abs(std::log(double(best) / wanted))))
            best = d;
    }
    return best > 0 ? Layout{kBlock, best} : Layout{kBandRows, 0};
}

QByteArray JpegBands::encode(const QImage &picture, int quality)
{
    return encodedWhole(picture, quality, Layout::forWidth(picture.width()));
}

QByteArray JpegBands::encode(const QImage &picture, int quality, Layout layout)
{
    return encodedWhole(picture, quality, layout);
}

JpegBands::JpegBands(const QImage &background, int quality)
    : JpegBands(background, quality, Layout::forWidth(background.width()))
{
    m_layoutForWidth = true;
}

JpegBands::JpegBands(const QImage &background, int quality, Layout layout)
    : m_background(encodable(background) ? thirtyTwoBits(background) : QImage())
    , m_quality(quality)
    , m_layout(fitted(layout, background.width()))
    , m_layoutForWidth(false)
    , m_kept(std::make_unique<KeptJpegPieces>())
{
    m_file = encodedWhole(m_background, quality, m_layout);
    const qsizetype start = codedDataStart(m_file, 0);
    if (start < 0)
        return;
    m_bandCount = (m_background.height() + m_layout.bandRows - 1) / m_layout.bandRows;
    m_piecesPerBand = m_layout.pieceBlocks > 0 ? blocksAcross(m_background.width()) / m_layout.pieceBlocks : 1;
    const qsizetype count = qsizetype(m_bandCount) * m_piecesPerBand;
    QList<qsizetype> starts(count + 1);
    if (findIntervals(m_file, start, count, starts.data()))
        m_starts = std::move(starts);
}

JpegBands::~JpegBands() = default;

QByteArray JpegBands::wholeCard(const QImage &card) const
{
    return m_layoutForWidth ? encode(card, m_quality) : encode(card, m_quality, m_layout);
}

QByteArray JpegBands::encodeCard(const QImage &card, int *touchedBands) const
{
    return encodeCard(card, {{0, card.height()}}, touchedBands);
}

// Piece i's coded data is bytes[at[i], end[i]), or the background's when
// at[i] is -1.
struct JpegBands::CodedPieces
{
    QByteArray bytes;
    std::vector<qsizetype> at;
    std::vector<qsizetype> end;
};

QByteArray JpegBands::encodeCard(const QImage &card, const QList<std::pair<int, int>> &changedRows,
                                 int *touchedBands) const
{
    QList<QRect> areas;
    areas.reserve(changedRows.size());
    for (const auto &[top, bottom] : changedRows) {
        const int from = std::max(top, 0);
        const int to = std::min(bottom, card.height());
        if (from < to)
            areas.append(QRect(0, from, card.width(), to - from));
    }
    return encodeCardWithin(card, areas, touchedBands);
}

bool JpegBands::encodesEveryPiece()
{
    static const bool every = qEnvironmentVariableIsSet("DORNVALE_BENCH_EVERY_PIECE");
    return every;
}

QByteArray JpegBands::encodeCardWithin(const QImage &card, const QList<QRect> &changedAreas, int *touchedBands) const
{
    if (touchedBands) // encoded whole unless shown otherwise below
        *touchedBands = (card.height() + m_layout.bandRows - 1) / m_layout.bandRows;
    if (encodesEveryPiece() || !isValid() || card.size() != m_background.size()
        || thirtyTwoBits(card).format() != m_background.format())
        return wholeCard(card);
    const QImage pixels = thirtyTwoBits(card);
    CodedPieces coded;
    coded.at.assign(static_cast<size_t>(m_starts.size() - 1), -1);
    coded.end.assign(coded.at.size(), 0);
    std::vector<char> differs = differingPieces(pixels, changedAreas);
    int touched = 0;
    for (int band = 0; band < m_bandCount; ++band) {
        const auto begin = differs.begin() + qsizetype(band) * m_piecesPerBand;
        touched += std::find(begin, begin + m_piecesPerBand, 1) != begin + m_piecesPerBand;
    }
    // Pieces met on earlier cards are copied; the others are encoded, and
    // offered to be kept.
    std::vector<size_t> keys(differs.size());
    for (size_t i = 0; i < differs.size(); ++i) {
        if (!differs[i])
            continue;
        const QRect area = pieceArea(static_cast<qsizetype>(i));
        keys[i] = KeptJpegPieces::keyOf(pixels, area);
        const QByteArray kept = m_kept->find(keys[i], pixels, area);
        if (kept.isEmpty())
            continue;
        coded.at[i] = coded.bytes.size();
        coded.bytes.append(kept);
        coded.end[i] = coded.bytes.size();
        differs[i] = 0;
    }
    if (!encodeDiffering(pixels, differs, coded))
        return wholeCard(card);
    for (size_t i = 0; i < differs.size(); ++i) {
        if (differs[i])
            m_kept->offer(keys[i], pixels, pieceArea(static_cast<qsizetype>(i)),
                          QByteArrayView(coded.bytes.constData() + coded.at[i], coded.end[i] - coded.at[i]));
    }
    if (touchedBands)
        *touchedBands = touched;
    return assembled(coded);
}

QRect JpegBands::pieceArea(qsizetype piece) const
{
    const int band = static_cast<int>(piece / m_piecesPerBand);
    const int top = band * m_layout.bandRows;
    const int height = std::min(m_layout.bandRows, m_background.height() - top);
    if (m_piecesPerBand == 1)
        return {0, top, m_background.width(), height};
    const int pieceWidth = m_layout.pieceBlocks * kBlock;
    const int x = static_cast<int>(piece % m_piecesPerBand) * pieceWidth;
    return {x, top, std::min(pieceWidth, m_background.width() - x), height};
}

std::vector<char> JpegBands::differingPieces(const QImage &pixels, const QList<QRect> &changedAreas) const
{
    const int pieces = m_piecesPerBand;
    const int pieceWidth = pieces == 1 ? pixels.width() : m_layout.pieceBlocks * kBlock;
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    // Only the pieces that the areas meet are compared.
    std::vector<char> met(static_cast<size_t>(m_starts.size() - 1), 0);
    for (const QRect &changed : changedAreas) {
        const QRect area = changed.normalized() & pixels.rect();
        if (area.isEmpty())
            continue;
        for (int band = area.top() / m_layout.bandRows; band <= area.bottom() / m_layout.bandRows; ++band) {
            char *flags = met.data() + qsizetype(band) * pieces;
            std::fill(flags + area.left() / pieceWidth, flags + area.right() / pieceWidth + 1, 1);
        }
    }
    std::vector<char> differs(met.size(), 0);
    for (size_t i = 0; i < met.size(); ++i) {
        if (!met[i])
            continue;
        const QRect piece = pieceArea(static_cast<qsizetype>(i));
        const qsizetype x = qsizetype(piece.left()) * 4;
        const auto size = static_cast<size_t>(std::min(qsizetype(piece.width()) * 4, rowBytes - x));
        for (int y = piece.top(); y <= piece.bottom() && !differs[i]; ++y)
            differs[i] = std::memcmp(pixels.constScanLine(y) + x, m_background.constScanLine(y) + x, size) != 0;
    }
    return differs;
}

bool JpegBands::encodeDiffering(const QImage &pixels, const std::vector<char> &differs, CodedPieces &coded) const
{
    const int pieces = m_piecesPerBand;
    const qsizetype fileBytesPerRow = m_file.size() / std::max(1, pixels.height());
    std::vector<qsizetype> starts;
    Compressor compressor;
    for (const PieceArea &area : areasToEncode(differs, m_bandCount, pieces)) {
        const int top = area.top * m_layout.bandRows;
        const int height = std::min(area.bottom * m_layout.bandRows, pixels.height()) - top;
        const int pieceWidth = m_layout.pieceBlocks * kBlock;
        const int x = pieces == 1 ? 0 : area.left * pieceWidth;
        const int width = pieces == 1 ? pixels.width() : std::min(area.right * pieceWidth, pixels.width()) - x;
        const qsizetype at = coded.bytes.size();
        const qsizetype expected = fileBytesPerRow * height * width / pixels.width() * 5 / 4 + 4096;
        if (!encodeArea(compressor, pixels, QRect(x, top, width, height), m_quality,
                        restartInterval(m_layout, pixels.width()), &coded.bytes, expected))
            return false;
        const int wide = area.right - area.left;
        const qsizetype count = qsizetype(area.bottom - area.top) * wide;
        starts.resize(static_cast<size_t>(count + 1));
        const qsizetype start = codedDataStart(coded.bytes, at);
        if (start < 0 || !findIntervals(coded.bytes, start, count, starts.data()))
            return false;
        for (qsizetype k = 0; k < count; ++k) {
            const auto i = static_cast<size_t>((area.top + k / wide) * pieces + area.left + k % wide);
            coded.at[i] = starts[static_cast<size_t>(k)];
            coded.end[i] = starts[static_cast<size_t>(k) + 1] - 2; // before the marker
        }
    }
    return true;
}

QByteArray JpegBands::assembled(const CodedPieces &coded) const
{
    // The background's header, then each piece's coded data and its marker;
    // runs of the background's pieces are copied with theirs.
    const auto count = static_cast<qsizetype>(coded.at.size());
    QByteArray jpeg;
    jpeg.reserve(m_file.size() + coded.bytes.size());
    jpeg.append(m_file.constData(), m_starts.first());
    for (qsizetype i = 0; i < count;) {
        const auto piece = static_cast<size_t>(i);
        if (coded.at[piece] >= 0) {
            jpeg.append(coded.bytes.constData() + coded.at[piece], coded.end[piece] - coded.at[piece]);
            appendMarker(jpeg, i, count);
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < count && coded.at[static_cast<size_t>(end)] < 0)
            ++end;
        jpeg.append(m_file.constData() + m_starts.at(i), m_starts.at(end) - m_starts.at(i));
        i = end;
    }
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
