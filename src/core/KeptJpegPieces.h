#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QSet>

#include <memory>
#include <mutex>

// The coded bytes of JPEG pieces (restart intervals) that come back card
// after card, kept by their pixels: a frame or a text that many cards of a
// batch share, or the edge of a QR code beside the background. A piece's
// coded bytes depend only on its pixels, so a piece found here need not be
// encoded again. A piece is kept once it has been offered twice, so that
// pieces seen on one card only take no memory; what is kept is bounded.
// Safe from any thread.
class KeptJpegPieces
{
public:
    // At most this many bytes of pixels and coded data are kept.
    static constexpr qsizetype kMaxBytes = 24 * 1024 * 1024;

    // The key of the pixels of area in picture (32 bits per pixel).
    static size_t keyOf(const QImage &picture, const QRect &area);

    // The coded bytes kept for exactly the pixels of area, or null.
    QByteArray find(size_t key, const QImage &picture, const QRect &area) const;
    // Offers the coded bytes of the pixels of area, with their key.
    void offer(size_t key, const QImage &picture, const QRect &area, QByteArrayView coded);

private:
    struct Piece
    {
        QSize size;
        QByteArray pixels; // row after row, 4 bytes a pixel
        QByteArray coded;
    };
    static constexpr qsizetype kMaxSeen = 1 << 16;

    mutable std::mutex m_mutex;
    QHash<size_t, std::shared_ptr<const Piece>> m_kept;
    QSet<size_t> m_seen; // offered once, not kept
    qsizetype m_bytes = 0;
};
