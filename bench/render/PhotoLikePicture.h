#pragma once

#include <QImage>

// A photograph-like picture of size for the benchmarks that need no pictures
// from make-pictures.sh: smooth colour with fine grain, so that JPEG has
// something to encode.
inline QImage photoLikePicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 255 / size.width() + (x * y) % 7) & 0xFF, (y * 200 / size.height()) & 0xFF,
                           (160 + (x ^ y) % 9) & 0xFF);
    }
    return image;
}
