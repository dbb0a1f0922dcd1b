/*
 * Turns a QImage into JPEG bytes. A picture that is not already RGB32 or ARGB32 is converted to
 * RGB32, then passed to a TurboJPEG compressor at 4:4:4 with the accurate DCT. The library's
 * output buffer is then copied into a QByteArray. unique_ptr deleters own the compressor handle
 * and the output buffer, so every early return releases them.
 */
#include "core/JpegEncoder.h"

#include <turbojpeg.h>

#include <limits>
#include <memory>

namespace {

struct HandleDeleter
{
    void operator()(void *handle) const { tjDestroy(handle); }
};
struct BufferDeleter
{
    void operator()(unsigned char *buffer) const { tjFree(buffer); }
};

constexpr int kMaxSide = 65535;

} // namespace

QByteArray JpegEncoder::encode(const QImage &picture, int quality)
{
    if (picture.isNull() || picture.width() > kMaxSide || picture.height() > kMaxSide)
        return {};
    // 32-bit pixels as Qt keeps them: 0xffRRGGBB in native byte order.
    const QImage pixels = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull())
        return {};
    // Qt keeps each pixel as one native 32-bit word. On little-endian machines the bytes in memory
    // therefore read B, G, R, unused; on big-endian machines they read unused, R, G, B.
    const int pixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;

    const std::unique_ptr<void, HandleDeleter> handle(tjInitCompress());
    if (!handle)
        return {};
    unsigned char *rawBuffer = nullptr;
    unsigned long size = 0;
    const int status =
        tjCompress2(handle.get(), pixels.constBits(), pixels.width(), static_cast<int>(pixels.bytesPerLine()),
                    pixels.height(), pixelFormat, &rawBuffer, &size, TJSAMP_444, quality, TJFLAG_ACCURATEDCT);
    // The buffer is wrapped before the status is checked, so a buffer the library allocated is
    // freed on failure too.
    const std::unique_ptr<unsigned char, BufferDeleter> buffer(rawBuffer);
    if (status != 0 || !buffer || size == 0
        || static_cast<unsigned long long>(size)
            > static_cast<unsigned long long>(std::numeric_limits<qsizetype>::max()))
        return {};
    return QByteArray(reinterpret_cast<const char *>(buffer.get()), static_cast<qsizetype>(size));
}
