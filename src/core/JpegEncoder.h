#pragma once

#include <QByteArray>
#include <QImage>

// Encodes a picture as a baseline JPEG file through libjpeg-turbo's TurboJPEG
// API, with the colour at full resolution (4:4:4 chroma, no subsampling) and
// the accurate DCT. Qt's own JPEG writer always halves the colour resolution
// both ways (4:2:0), which blurs the colours along every edge; any JPEG
// reader reads either.
class JpegEncoder
{
public:
    // The file's bytes, or empty when the picture is null, too large for a
    // JPEG (65535 pixels a side) or there is not enough memory. Alpha is
    // ignored: put a transparent picture on a background first.
    static QByteArray encode(const QImage &picture, int quality);
};
