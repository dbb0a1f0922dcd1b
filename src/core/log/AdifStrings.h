#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <vector>

// The strings of an ADIF log as the reader makes them. Names and short values
// repeat from QSO to QSO, so they are shared: a log of a million fields holds
// a few dozen name strings, and the band, mode or own call of each QSO is one
// string for all of them.

// The value's bytes decoded: UTF-8 when they are valid UTF-8 (ASCII on a fast
// path), otherwise Latin-1, which maps every byte to a character.
QString decodeAdifValue(const char *data, qsizetype length);

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no cut-off sequence.
bool isValidUtf8(const char *data, qsizetype length);

// Upper-cased field names, one shared QString per name whatever its case in
// the file. Names are ASCII.
class AdifFieldNames
{
public:
    AdifFieldNames();
    QString intern(const char *name, qsizetype length) { return m_entries[idOf(name, length)].name; }
    // The name's number: names count from 0 in the order first seen.
    quint32 idOf(const char *name, qsizetype length);
    // The names by number.
    QList<QString> names() const;

private:
    struct Entry
    {
        quint32 hash;
        QByteArray upper;
        QString name;
    };
    void grow();

    std::vector<qint32> m_slots; // index into m_entries, or -1; a power of two
    std::vector<Entry> m_entries;
};

// Decoded values of up to 16 bytes, remembered by their bytes in a small table
// (a newer value takes an older one's place).
class AdifValueCache
{
public:
    QString value(const char *data, qsizetype length);

private:
    static constexpr qsizetype kMaxBytes = 16;
    static constexpr size_t kEntries = 1024; // a power of two
    struct Entry
    {
        QString value;
        qsizetype length = -1;
        char bytes[kMaxBytes];
    };
    std::vector<Entry> m_entries = std::vector<Entry>(kEntries);
};
