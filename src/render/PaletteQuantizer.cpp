#include "render/PaletteQuantizer.h"

#include "render/FloydSteinbergDitherer.h"

#include <QPainter>
#include <QThread>

#include <libimagequant.h>
#include <omp.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <new>
#include <thread>

namespace {

struct AttrDeleter
{
    void operator()(liq_attr *p) const { liq_attr_destroy(p); }
};
struct ImageDeleter
{
    void operator()(liq_image *p) const { liq_image_destroy(p); }
};
struct ResultDeleter
{
    void operator()(liq_result *p) const { liq_result_destroy(p); }
};

QString liqReason(liq_error error)
{
    switch (error) {
    case LIQ_OUT_OF_MEMORY: return QStringLiteral("there is not enough memory to choose its colours");
    case LIQ_VALUE_OUT_OF_RANGE:
    case LIQ_INVALID_POINTER:
    case LIQ_BUFFER_TOO_SMALL: return QStringLiteral("the picture is too large to choose its colours");
    default: return QStringLiteral("its colours could not be chosen (error %1)").arg(static_cast<int>(error));
    }
}

// The picture as opaque 0xffRRGGBB pixels; transparent parts show white, as
// on the composed card.
QImage opaquePixels(const QImage &picture)
{
    if (picture.format() == QImage::Format_RGB32)
        return picture;
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage flat(picture.size(), QImage::Format_RGB32);
    if (flat.isNull())
        return flat;
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(QPointF(0, 0), picture);
    painter.end();
    return flat;
}

// The pixels the palette is chosen from: the whole picture up to
// PaletteQuantizer::kSamplePixels, else every n-th pixel of every n-th row.
// Sampling keeps real colours of the picture (no averaging), so the
// palette still covers the picture's extremes.
QImage paletteSample(const QImage &pixels)
{
    const double total = static_cast<double>(pixels.width()) * pixels.height();
    if (total <= PaletteQuantizer::kSamplePixels)
        return pixels.convertToFormat(QImage::Format_RGBX8888);
    const int step = static_cast<int>(std::ceil(std::sqrt(total / PaletteQuantizer::kSamplePixels)));
    const int width = (pixels.width() + step - 1) / step;
    const int height = (pixels.height() + step - 1) / step;
    QImage sample(width, height, QImage::Format_RGBX8888);
    if (sample.isNull())
        return sample;
    for (int y = 0; y < height; ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(pixels.constScanLine(y * step));
        uchar *to = sample.scanLine(y);
        for (int x = 0; x < width; ++x, to += 4) {
            const QRgb pixel = from[x * step];
            to[0] = static_cast<uchar>(qRed(pixel));
            to[1] = static_cast<uchar>(qGreen(pixel));
            to[2] = static_cast<uchar>(qBlue(pixel));
            to[3] = 255;
        }
    }
    return sample;
}

// libimagequant's loops run in OpenMP threads. Choosing the palette of a
// sample is short, and on a busy machine the threads spend more time
// spinning while they wait for each other than they save: one thread does
// it in less than half the time then. Restores the setting afterwards.
class SingleOpenMpThread
{
public:
    SingleOpenMpThread()
        : m_previous(omp_get_max_threads())
    {
        omp_set_num_threads(1);
    }
    ~SingleOpenMpThread() { omp_set_num_threads(m_previous); }
    SingleOpenMpThread(const SingleOpenMpThread &) = delete;
    SingleOpenMpThread &operator=(const SingleOpenMpThread &) = delete;

private:
    int m_previous;
};

// Dithers pixels in stripes of PaletteQuantizer::kStripeRows rows; the
// threads take the next stripe not yet taken. Each thread has its own
// ditherer, whose nearest-colour cache is filled as it goes. Returns false
// when memory ran out.
bool ditherInStripes(const QImage &pixels, const IndexedPicture &palette, int threadCount, uchar *indices)
{
    const int stripes = (pixels.height() + PaletteQuantizer::kStripeRows - 1) / PaletteQuantizer::kStripeRows;
    std::atomic<int> nextStripe{0};
    std::atomic<bool> failed{false};
    const auto work = [&]() {
        try {
            FloydSteinbergDitherer ditherer(palette.palette.data(), palette.colorsChosen,
                                            FloydSteinbergDitherer::kTempered);
            for (int stripe = nextStripe++; stripe < stripes && !failed; stripe = nextStripe++) {
                const int first = stripe * PaletteQuantizer::kStripeRows;
                ditherer.ditherRows(pixels, first, first + PaletteQuantizer::kStripeRows, PaletteQuantizer::kLeadRows,
                                    indices);
            }
        } catch (const std::bad_alloc &) {
            failed = true;
        }
    };
    std::vector<std::thread> helpers;
    try {
        for (int i = 1; i < std::min(threadCount, stripes); ++i)
            helpers.emplace_back(work);
    } catch (const std::system_error &) {
        // Fewer threads than asked: the stripes are simply shared by fewer.
    }
    work();
    for (std::thread &helper : helpers)
        helper.join();
    return !failed;
}

} // namespace

PaletteQuantizer::PaletteQuantizer(int speed, int threads)
    : m_speed(speed)
    , m_threads(threads > 0 ? threads : std::max(1, QThread::idealThreadCount()))
{
}

QString PaletteQuantizer::quantize(const QImage &picture, IndexedPicture &out) const
{
    if (picture.isNull())
        return QStringLiteral("there is no picture");
    const QImage pixels = opaquePixels(picture);
    const QImage sample = pixels.isNull() ? QImage() : paletteSample(pixels);
    if (sample.isNull())
        return QStringLiteral("there is not enough memory for the picture");

    std::vector<uchar> indices;
    try {
        indices.resize(static_cast<size_t>(pixels.width()) * static_cast<size_t>(pixels.height()));
    } catch (const std::bad_alloc &) {
        return QStringLiteral("there is not enough memory for the palette indices");
    }

    const SingleOpenMpThread singleThread;
    std::unique_ptr<liq_attr, AttrDeleter> attr(liq_attr_create());
    if (!attr)
        return liqReason(LIQ_OUT_OF_MEMORY);
    liq_set_max_colors(attr.get(), 256);
    liq_set_speed(attr.get(), m_speed);

    std::vector<void *> rows(sample.height());
    for (int y = 0; y < sample.height(); ++y)
        rows[y] = const_cast<uchar *>(sample.constScanLine(y)); // only read
    std::unique_ptr<liq_image, ImageDeleter> image(
        liq_image_create_rgba_rows(attr.get(), rows.data(), sample.width(), sample.height(), 0));
    if (!image)
        return liqReason(LIQ_VALUE_OUT_OF_RANGE);
    liq_result *rawResult = nullptr;
    if (const liq_error error = liq_image_quantize(image.get(), attr.get(), &rawResult); error != LIQ_OK)
        return liqReason(error);
    std::unique_ptr<liq_result, ResultDeleter> result(rawResult);

    const liq_palette *palette = liq_get_palette(result.get());
    out.palette.fill(qRgb(0, 0, 0));
    out.colorsChosen = static_cast<int>(std::clamp<unsigned>(palette->count, 1, 256));
    for (unsigned i = 0; i < palette->count && i < 256; ++i)
        out.palette[i] = qRgb(palette->entries[i].r, palette->entries[i].g, palette->entries[i].b);

    if (!ditherInStripes(pixels, out, m_threads, indices.data()))
        return QStringLiteral("there is not enough memory to dither the picture");
    out.width = pixels.width();
    out.height = pixels.height();
    out.indices = std::move(indices);
    return QString();
}
