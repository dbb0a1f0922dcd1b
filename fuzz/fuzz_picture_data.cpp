// Feeds arbitrary bytes to the reading of a picture object's file: the
// bounds and format check, the decoders (PNG, JPEG, SVG through Qt SVG) and
// the drawing. Whatever the bytes, nothing may crash, hang or allocate
// beyond the bounds, and what is drawn stays in its rectangle.

#include "core/objects/PictureData.h"
#include "render/PictureDecoding.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    QImageReader::setAllocationLimit(64);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<PictureData> picture = PictureData::fromBytes(bytes);
    if (!picture)
        return 0;
    if (picture->bytes().size() > PictureData::kMaxBytes)
        std::abort();
    const QSize natural = naturalPictureSize(*picture);
    if (!natural.isEmpty() && static_cast<qint64>(natural.width()) * natural.height() > kMaxPicturePixels)
        std::abort();
    const QImage scaled = decodePicture(*picture, QSize(48, 32));
    if (!scaled.isNull() && picture->format() == PictureFormat::Svg && scaled.size() != QSize(48, 32))
        std::abort();
    QImage card(64, 64, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::transparent);
    {
        QPainter painter(&card);
        drawPicture(painter, *picture, QRectF(8, 8, 40, 30));
    }
    // Nothing outside the picture's rectangle is touched.
    if (qAlpha(card.pixel(0, 0)) != 0 || qAlpha(card.pixel(63, 63)) != 0)
        std::abort();
    return 0;
}
