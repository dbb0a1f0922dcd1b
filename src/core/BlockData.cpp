/*
 * Writes and reads the little-endian values of a design file's blocks, where byte strings and
 * records are a 32-bit length followed by the bytes. Each read checks the bytes left before it
 * moves the position, so a read that fails moves nothing.
 */
#include "core/BlockData.h"

#include <QtEndian>

void BlockWriter::putUInt32(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    m_data.append(bytes, 4);
}

void BlockWriter::putInt64(qint64 value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    m_data.append(bytes, 8);
}

void BlockWriter::putBytes(const QByteArray &bytes)
{
    putUInt32(static_cast<quint32>(bytes.size()));
    m_data.append(bytes);
}

bool BlockReader::readUInt8(quint8 &value)
{
    if (remaining() < 1)
        return false;
    // The cast makes a byte such as 0xFF read as 255, not as a negative char.
    value = static_cast<quint8>(m_data.at(m_position++));
    return true;
}

bool BlockReader::readUInt32(quint32 &value)
{
    if (remaining() < 4)
        return false;
    value = qFromLittleEndian<quint32>(m_data.constData() + m_position);
    m_position += 4;
    return true;
}

bool BlockReader::readInt64(qint64 &value)
{
    if (remaining() < 8)
        return false;
    value = qFromLittleEndian<qint64>(m_data.constData() + m_position);
    m_position += 8;
    return true;
}

bool BlockReader::readColor(QColor &color)
{
    quint32 rgba = 0;
    if (!readUInt32(rgba))
        return false;
    color = QColor::fromRgba(rgba);
    return true;
}

bool BlockReader::readBytes(QByteArray &bytes)
{
    const qsizetype start = m_position;
    quint32 length = 0;
    // The length is trusted only as far as the bytes are there.
    if (!readUInt32(length) || static_cast<quint64>(length) > static_cast<quint64>(remaining())) {
        // readUInt32 has already stepped over the length, so the position goes back to where the
        // length began.
        m_position = start;
        return false;
    }
    bytes = m_data.mid(m_position, length);
    m_position += length;
    return true;
}

bool BlockReader::readString(QString &text)
{
    QByteArray bytes;
    if (!readBytes(bytes))
        return false;
    // Bytes that are not valid UTF-8 still read as true; they decode with replacement characters.
    text = QString::fromUtf8(bytes);
    return true;
}
