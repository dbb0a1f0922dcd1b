#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QtGlobal>

// Writes the little-endian values of a tagged block of the design file.
class BlockWriter
{
public:
    void putUInt8(quint8 value) { m_data.append(static_cast<char>(value)); }
    void putUInt32(quint32 value);
    void putInt64(qint64 value);
    void putColor(const QColor &color) { putUInt32(color.rgba()); }
    // A length (32 bits) and the bytes.
    void putBytes(const QByteArray &bytes);
    void putString(const QString &text) { putBytes(text.toUtf8()); }
    // A record: its length, then what write() puts into the writer it is given.
    template <typename Write> void putRecord(Write write)
    {
        BlockWriter record;
        write(record);
        putBytes(record.data());
    }

    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};

// Reads the values of a block's data without ever reading past its end. A
// value that is not all there reads as false and leaves its target as it
// was, so a record cut short keeps the defaults of the fields it lacks.
class BlockReader
{
public:
    explicit BlockReader(const QByteArray &data)
        : m_data(data)
    {
    }

    bool readUInt8(quint8 &value);
    bool readUInt32(quint32 &value);
    bool readInt64(qint64 &value);
    bool readColor(QColor &color);
    bool readBytes(QByteArray &bytes);
    bool readString(QString &text);
    // A record written by putRecord: a reader over its bytes.
    bool readRecord(QByteArray &record) { return readBytes(record); }

    bool atEnd() const { return m_position >= m_data.size(); }
    qsizetype remaining() const { return m_data.size() - m_position; }

private:
    const QByteArray m_data;
    qsizetype m_position = 0;
};
