#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

#include <utility>

// JPEG files in bands: a restart interval every few rows, so that each band's
// coded bytes depend only on its own pixels (every restart resets the
// prediction, and the tables are fixed). Cards over one background then need
// only the bands that their texts touch encoded: every other band's bytes
// are those of the background, encoded once.
//
// Files are baseline JPEG (libjpeg-turbo) with the colour at full resolution
// (4:4:4), the accurate DCT and the standard Huffman tables; any reader reads
// them.
class JpegBands
{
public:
    // Rows of pixels per band (two rows of 8 × 8 blocks): the restart
    // interval stays within JPEG's limit whatever the width.
    static constexpr int kBandRows = 16;

    // The picture as a file, or empty when it is null, larger than 65,500
    // pixels a side or there is not enough memory.
    static QByteArray encode(const QImage &picture, int quality);

    // The background encoded once, for cards of its size.
    JpegBands(const QImage &background, int quality);

    bool isValid() const { return !m_header.isEmpty(); }
    int bandCount() const { return static_cast<int>(m_bands.size()); }

    // Byte for byte what encode(card, quality) gives; the bands whose pixels
    // are the background's are copied instead of encoded. touchedBands, when
    // given, receives the number of bands encoded.
    QByteArray encodeCard(const QImage &card, int *touchedBands = nullptr) const;
    // The same, for a card that the caller promises is the background's
    // pixel for pixel outside changedRows ([top, bottom) ranges of rows):
    // only the bands meeting those rows are compared and encoded.
    QByteArray encodeCard(const QImage &card, const QList<std::pair<int, int>> &changedRows,
                          int *touchedBands = nullptr) const;

    // Writes into the JFIF header of jpeg the resolution that picture
    // records, in dots per inch (as Qt's JPEG writer writes it). Returns false
    // when jpeg does not start with a JFIF header.
    static bool setResolution(QByteArray &jpeg, const QImage &picture);

private:
    QImage m_background; // 32 bits per pixel
    int m_quality;
    QByteArray m_header; // up to the start of the coded data
    QList<QByteArray> m_bands; // coded data of each band, without its marker
    qsizetype m_wholeSize = 0; // of the background's file
};
