#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <array>

// The variable-length LZW coding of a GIF image's 8-bit indices (minimum code
// size 8), packed least significant bit first. Codes start at 9 bits and grow
// to 12; when the table is full a clear code starts it afresh, as giflib
// does. The coded bytes collect in bytes(), to be taken (and cleared) as
// they grow; cutting them into sub-blocks is left to the caller (GifWriter).
//
// An image may be coded in segments by separate encoders: every segment but
// the first starts without a clear code, in the state right after one, and
// every segment but the last ends with one instead of the end code.
class GifLzwEncoder
{
public:
    static constexpr int kMinimumCodeSize = 8;
    static constexpr int kClearCode = 256;
    static constexpr int kEndCode = 257;

    // firstSegment: begin with a clear code, as an image's data must.
    explicit GifLzwEncoder(bool firstSegment = true);

    // Codes the next count indices.
    void add(const uchar *indices, qsizetype count);
    // Ends the segment: its last code, then finalCode (kEndCode for the last
    // segment, kClearCode before another). The bits that do not fill a
    // byte remain in pendingBits().
    void finish(int finalCode);

    // Whole bytes coded since the last clearBytes().
    QByteArrayView bytes() const { return QByteArrayView(m_data.constData(), m_size); }
    void clearBytes() { m_size = 0; }
    quint32 pendingBits() const { return static_cast<quint32>(m_bits); }
    int pendingBitCount() const { return m_bitCount; }

private:
    static constexpr int kFirstFreeCode = 258;
    static constexpr int kMaxCode = 4095;
    static constexpr int kTableBits = 13; // open addressing, at most half full
    static constexpr quint32 kEmpty = 0xFFFFFFFF;

    void putCode(int code);
    void resetTable();
    // Room for codes covering count more indices: each gives at most two
    // codes of 12 bits (its own and a clear code).
    void reserveFor(qsizetype count);

    // Entries (prefix << 8 | index) << 12 | code.
    std::array<quint32, 1 << kTableBits> m_table{};
    int m_prefix = -1;
    int m_nextCode = kFirstFreeCode;
    int m_codeBits = kMinimumCodeSize + 1;
    quint64 m_bits = 0;
    int m_bitCount = 0;
    QByteArray m_data; // the first m_size bytes are coded, the rest room
    qsizetype m_size = 0;
    char *m_out = nullptr; // m_data's bytes
};
