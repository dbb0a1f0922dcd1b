// The hash that tells a log changed since it was read: the same bytes give
// the same hash however they are fed, and the changes a second writer makes
// give another.

#include "core/log/LogContentHash.h"

#include <gtest/gtest.h>

namespace {

QByteArray logBytes()
{
    QByteArray bytes = "ADIF export\n<ADIF_VER:5>3.1.4\n<EOH>\n";
    for (int i = 0; i < 2000; ++i)
        bytes += "<CALL:6>DL" + QByteArray::number(1000 + i) + " <QSO_DATE:8>20261212 <QSL_SENT:1>N <EOR>\n";
    return bytes;
}

} // namespace

TEST(LogContentHash, TheSameBytesGiveTheSameHashInAnyPieces)
{
    const QByteArray bytes = logBytes();
    const QByteArray whole = LogContentHash::of(bytes);
    EXPECT_EQ(whole.size(), 16);
    for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(4096), bytes.size()}) {
        LogContentHash streamed;
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            streamed.addData(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
        EXPECT_EQ(streamed.result(), whole) << piece;
    }
    EXPECT_EQ(LogContentHash().result(), LogContentHash::of(QByteArray()));
}

TEST(LogContentHash, ChangesOfAnotherWriterGiveAnotherHash)
{
    const QByteArray bytes = logBytes();
    const QByteArray original = LogContentHash::of(bytes);
    QByteArray marked = bytes;
    marked[marked.indexOf("<QSL_SENT:1>N") + 12] = 'Y';
    QByteArray swapped = bytes;
    std::swap(swapped[100], swapped[101]);
    const QByteArray changed[] = {
        marked,
        swapped,
        bytes + "<CALL:4>N0CA <EOR>\n",
        bytes.chopped(1),
        QByteArray(bytes).replace("DL1999", "DL1998"),
        QByteArray(bytes.size(), '\0'),
    };
    for (const QByteArray &other : changed)
        EXPECT_NE(LogContentHash::of(other), original);
}
