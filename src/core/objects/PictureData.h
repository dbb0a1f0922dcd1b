#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <optional>

// The file formats a picture object takes.
enum class PictureFormat : quint8 { Png = 0, Jpeg = 1, Svg = 2 };

// The bytes of a picture file as the design keeps them: unchanged, so an
// export draws from the original. The bytes are implicitly shared, so every
// object (and undo step) holding the same picture holds one copy; the
// design file stores each picture once, found by its content hash.
class PictureData
{
public:
    // The largest picture file taken, and the largest SVG (whose parser
    // works on the whole text at once).
    static constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;
    static constexpr qsizetype kMaxSvgBytes = 2 * 1024 * 1024;

    PictureData() = default;
    // The picture in bytes when they are within the bounds and look like a
    // PNG, JPEG or SVG file; the contents are checked only when decoded.
    static std::optional<PictureData> fromBytes(const QByteArray &bytes);

    bool isNull() const { return m_bytes.isEmpty(); }
    PictureFormat format() const { return m_format; }
    const QByteArray &bytes() const { return m_bytes; }
    // A hash of the bytes: two pictures with the same hash are the same.
    const QByteArray &hash() const { return m_hash; }

    bool operator==(const PictureData &other) const { return m_format == other.m_format && m_hash == other.m_hash; }

private:
    PictureFormat m_format = PictureFormat::Png;
    QByteArray m_bytes;
    QByteArray m_hash;
};

Q_DECLARE_METATYPE(PictureData)
