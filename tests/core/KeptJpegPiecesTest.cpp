#include "core/KeptJpegPieces.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A picture of two pieces side by side, 16 × 8 each, of different pixels.
QImage twoPieces()
{
    QImage picture(32, 8, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7, y * 30, x < 16 ? 40 : 200));
    }
    return picture;
}

const QRect kLeft(0, 0, 16, 8);
const QRect kRight(16, 0, 16, 8);

} // namespace

TEST(KeptJpegPieces, KeepsAPieceOnlyOnceItComesBack)
{
    const QImage picture = twoPieces();
    const size_t key = KeptJpegPieces::keyOf(picture, kLeft);
    KeptJpegPieces kept;
    EXPECT_TRUE(kept.find(key, picture, kLeft).isEmpty());
    kept.offer(key, picture, kLeft, "coded left");
    EXPECT_TRUE(kept.find(key, picture, kLeft).isEmpty());
    kept.offer(key, picture, kLeft, "coded left");
    EXPECT_EQ(kept.find(key, picture, kLeft), QByteArray("coded left"));
    // The same pixels elsewhere in another picture are the same piece.
    QImage moved(48, 16, QImage::Format_RGB32);
    moved.fill(Qt::black);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x)
            moved.setPixel(x + 30, y + 5, picture.pixel(x, y));
    }
    const QRect there(30, 5, 16, 8);
    EXPECT_EQ(KeptJpegPieces::keyOf(moved, there), key);
    EXPECT_EQ(kept.find(key, moved, there), QByteArray("coded left"));
}

TEST(KeptJpegPieces, NeverGivesTheBytesOfOtherPixels)
{
    QImage picture = twoPieces();
    const size_t left = KeptJpegPieces::keyOf(picture, kLeft);
    EXPECT_NE(KeptJpegPieces::keyOf(picture, kRight), left);
    KeptJpegPieces kept;
    kept.offer(left, picture, kLeft, "coded left");
    kept.offer(left, picture, kLeft, "coded left");
    // Other pixels under the same key, as when two keys collide.
    EXPECT_TRUE(kept.find(left, picture, kRight).isEmpty());
    // One pixel changed; and a piece of another size.
    picture.setPixel(15, 7, qRgb(1, 2, 3));
    EXPECT_TRUE(kept.find(left, picture, kLeft).isEmpty());
    EXPECT_TRUE(kept.find(left, picture, QRect(0, 0, 16, 7)).isEmpty());
}

TEST(KeptJpegPieces, KeepsNoMoreThanItsBound)
{
    // Pieces of 256 × 8 pixels (8 KiB) with a kilobyte of coded bytes each:
    // more of them than the bound holds.
    QImage picture(256, 8, QImage::Format_RGB32);
    const QRect all = picture.rect();
    const QByteArray coded(1024, 'c');
    const qsizetype pieceBytes = 256 * 8 * 4 + coded.size();
    const qsizetype fitting = KeptJpegPieces::kMaxBytes / pieceBytes;
    KeptJpegPieces kept;
    const auto pieceNumber = [&](qsizetype n) {
        picture.fill(QColor::fromRgb(static_cast<QRgb>(n)));
        picture.setPixel(0, 0, static_cast<uint>(n * 7919));
        return KeptJpegPieces::keyOf(picture, all);
    };
    for (qsizetype n = 0; n < fitting + 10; ++n) {
        const size_t key = pieceNumber(n);
        kept.offer(key, picture, all, coded);
        kept.offer(key, picture, all, coded);
    }
    EXPECT_EQ(kept.find(pieceNumber(0), picture, all), coded);
    EXPECT_EQ(kept.find(pieceNumber(fitting - 1), picture, all), coded);
    EXPECT_TRUE(kept.find(pieceNumber(fitting), picture, all).isEmpty());
    EXPECT_TRUE(kept.find(pieceNumber(fitting + 9), picture, all).isEmpty());
}
