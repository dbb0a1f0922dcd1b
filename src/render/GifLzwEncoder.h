#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <functional>

// The variable-length LZW coding of a GIF image's 8-bit indices (minimum code
// size 8), packed into data sub-blocks of at most 255 bytes. Codes start at 9
// bits and grow to 12; when the table is full a clear code starts it afresh,
// as giflib does. Bytes are handed out in chunks as they are ready.
class GifLzwEncoder
{
public:
    static constexpr int kMinimumCodeSize = 8;

    // sink receives the coded bytes (length-prefixed sub-blocks); it returns
    // false to stop the coding.
    explicit GifLzwEncoder(std::function<bool(const QByteArray &)> sink);

    // Codes the next count indices; false once the sink has refused bytes.
    bool add(const uchar *indices, qsizetype count);
    // Ends the image: the last code, the end code, the remaining bits and the
    // zero-length block that closes the data. False if the sink refused.
    bool finish();

private:
    static constexpr int kClearCode = 256;
    static constexpr int kEndCode = 257;
    static constexpr int kFirstFreeCode = 258;
    static constexpr int kMaxCode = 4095;
    static constexpr int kTableBits = 13; // open addressing, at most half full
    static constexpr quint32 kEmpty = 0xFFFFFFFF;

    void putCode(int code);
    void resetTable();
    bool flushBlocks(bool all);

    std::function<bool(const QByteArray &)> m_sink;
    // Entries (prefix << 8 | index) << 12 | code.
    std::array<quint32, 1 << kTableBits> m_table{};
    int m_prefix = -1;
    int m_nextCode = kFirstFreeCode;
    int m_codeBits = kMinimumCodeSize + 1;
    quint64 m_bits = 0;
    int m_bitCount = 0;
    QByteArray m_data;   // whole bytes not yet cut into blocks
    QByteArray m_blocks; // blocks not yet handed to the sink
    bool m_failed = false;
};
