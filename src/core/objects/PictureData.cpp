/*
 * Accepts a picture file's bytes after checking their size and recognising the format from their
 * start. It records a SHA-256 hash, which equality compares.
 */
#include "core/objects/PictureData.h"

#include <QCryptographicHash>

namespace {

std::optional<PictureFormat> formatOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return PictureFormat::Png;
    if (bytes.startsWith("\xff\xd8\xff"))
        return PictureFormat::Jpeg;
    // An SVG file is XML text: a declaration, comments or the svg element.
    const QByteArray start = bytes.left(4096).trimmed();
    // Only the first 4096 bytes, trimmed of whitespace, are looked at, so the svg element must
    // start within them.
    if (start.startsWith('<') && start.contains("<svg"))
        return PictureFormat::Svg;
    return std::nullopt;
}

} // namespace

std::optional<PictureData> PictureData::fromBytes(const QByteArray &bytes)
{
    if (bytes.size() > kMaxBytes)
        return std::nullopt;
    const std::optional<PictureFormat> format = formatOf(bytes);
    // The tighter SVG limit can be checked only once the format is known.
    if (!format || (*format == PictureFormat::Svg && bytes.size() > kMaxSvgBytes))
        return std::nullopt;
    PictureData picture;
    picture.m_format = *format;
    picture.m_bytes = bytes;
    picture.m_hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return picture;
}
