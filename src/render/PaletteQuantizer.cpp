#include "render/PaletteQuantizer.h"

#include <QPainter>

#include <libimagequant.h>

#include <memory>
#include <new>

namespace {

struct AttrDeleter { void operator()(liq_attr *p) const { liq_attr_destroy(p); } };
struct ImageDeleter { void operator()(liq_image *p) const { liq_image_destroy(p); } };
struct ResultDeleter { void operator()(liq_result *p) const { liq_result_destroy(p); } };

QString liqReason(liq_error error)
{
    switch (error) {
    case LIQ_OUT_OF_MEMORY:
        return QStringLiteral("there is not enough memory to choose its colours");
    case LIQ_VALUE_OUT_OF_RANGE:
    case LIQ_INVALID_POINTER:
    case LIQ_BUFFER_TOO_SMALL:
        return QStringLiteral("the picture is too large to choose its colours");
    default:
        return QStringLiteral("its colours could not be chosen (error %1)").arg(static_cast<int>(error));
    }
}

// The picture as opaque RGBA bytes, the layout libimagequant reads.
QImage rgbaPixels(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGBX8888);
    QImage flat(picture.size(), QImage::Format_RGBX8888);
    if (flat.isNull())
        return flat;
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(QPointF(0, 0), picture);
    painter.end();
    return flat;
}

} // namespace

PaletteQuantizer::PaletteQuantizer(int speed) : m_speed(speed) {}

QString PaletteQuantizer::quantize(const QImage &picture, IndexedPicture &out) const
{
    if (picture.isNull())
        return QStringLiteral("there is no picture");
    const QImage pixels = rgbaPixels(picture);
    if (pixels.isNull())
        return QStringLiteral("there is not enough memory for the picture");

    const int width = pixels.width();
    const int height = pixels.height();
    std::vector<void *> rows;
    std::vector<uchar> indices;
    std::vector<unsigned char *> indexRows;
    try {
        rows.resize(height);
        indices.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        indexRows.resize(height);
    } catch (const std::bad_alloc &) {
        return QStringLiteral("there is not enough memory for the palette indices");
    }
    for (int y = 0; y < height; ++y) {
        // libimagequant only reads the rows; its interface is not const.
        rows[y] = const_cast<uchar *>(pixels.constScanLine(y));
        indexRows[y] = indices.data() + static_cast<size_t>(y) * width;
    }

    std::unique_ptr<liq_attr, AttrDeleter> attr(liq_attr_create());
    if (!attr)
        return liqReason(LIQ_OUT_OF_MEMORY);
    liq_set_max_colors(attr.get(), 256);
    liq_set_speed(attr.get(), m_speed);

    std::unique_ptr<liq_image, ImageDeleter> image(
        liq_image_create_rgba_rows(attr.get(), rows.data(), width, height, 0));
    if (!image)
        return liqReason(LIQ_VALUE_OUT_OF_RANGE);

    liq_result *rawResult = nullptr;
    if (const liq_error error = liq_image_quantize(image.get(), attr.get(), &rawResult); error != LIQ_OK)
        return liqReason(error);
    std::unique_ptr<liq_result, ResultDeleter> result(rawResult);

    // Full Floyd–Steinberg error diffusion.
    liq_set_dithering_level(result.get(), 1.0f);
    if (const liq_error error = liq_write_remapped_image_rows(result.get(), image.get(), indexRows.data());
        error != LIQ_OK)
        return liqReason(error);

    // The palette is read after remapping: libimagequant may refine it then.
    const liq_palette *palette = liq_get_palette(result.get());
    out.width = width;
    out.height = height;
    out.palette.fill(qRgb(0, 0, 0));
    out.colorsChosen = static_cast<int>(std::min<unsigned>(palette->count, 256));
    for (int i = 0; i < out.colorsChosen; ++i)
        out.palette[i] = qRgb(palette->entries[i].r, palette->entries[i].g, palette->entries[i].b);
    out.indices = std::move(indices);
    return QString();
}
