#pragma once

#include "core/Result.h"
#include "core/log/AdifLog.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <span>

// Reading ADIF logs in the ADI format (.adi, .adif) as logging programs write
// them: an optional header ended by <EOH>, fields <NAME:LENGTH> or
// <NAME:LENGTH:TYPE> followed by LENGTH bytes of data, records ended by <EOR>.
// Names and markers in any letter case, any text between fields, a UTF-8
// byte-order mark, CR LF or LF. Values are decoded as UTF-8, or as Latin-1
// where their bytes are not valid UTF-8.
//
// The bytes are untrusted: the reader never reads past the end, never
// allocates by a declared length, and never fails as a whole. What it cannot
// read goes into log.problems with its byte offset; the fields and records
// around it are kept. A problem in the header has record number 0. A last
// record that the file ends before its <EOR> is kept with eorOffset -1 (and a
// problem), so that nothing that was read is hidden from the user.

// The largest log file that readAdifFile() reads: 512 MiB, far above the
// largest real logs (a million QSOs take about 300 bytes each). Marking adds
// at most some 60 bytes to a QSO, so a log of up to 256 MiB (the limit of
// earlier versions) stays readable once marked unless its QSOs average under
// 60 bytes; marking refuses, before writing, a result above this limit.
inline constexpr qint64 kMaxAdifFileBytes = qint64(512) * 1024 * 1024;

// Where a value lies in the bytes read.
struct AdifValueSpan
{
    quint32 offset;
    quint32 length;
};

// A record as the reader closes it: the record, the bytes being read, and
// where the value of each of the record's fields lies in them, in the
// record's order of fields, as the reader found them. It passes for the
// record itself.
struct AdifClosedRecord
{
    const QsoRecord &record;
    const QByteArray &bytes;
    std::span<const AdifValueSpan> values;
    // The records of one reading that name the same fields in the same order
    // have the same layout; every reading has a number of its own (from 1).
    quint64 reading = 0;
    quint32 layout = 0;

    operator const QsoRecord &() const { return record; }
    QByteArrayView rawValueAt(qsizetype k) const
    {
        const AdifValueSpan &span = values[static_cast<size_t>(k)];
        return QByteArrayView(bytes.constData() + span.offset, span.length);
    }
};

// Told of each record as the reader closes it, in file order and on the
// reading thread, so that a caller can take what it needs from the records in
// the reading's one pass. The record's names and values can be read then; it
// is the one that log.records will hold (a last record that the file cuts off
// comes last, when the file ends).
using AdifRecordObserver = std::function<void(const AdifClosedRecord &closed)>;

// Reads a log from bytes in memory. Byte offsets count from bytes[0].
AdifLog parseAdif(const QByteArray &bytes, const AdifRecordObserver &observer = {});

// Reads the log file at path into log (path, fileSize and contentHash too).
// Fails only when the file cannot be read at all: it is missing, unreadable,
// not a regular file (a folder, pipe or device), or larger than
// kMaxAdifFileBytes; the message names the file. A file that was read
// succeeds even when log.problems is not empty.
// A caller that will never mark the log (a list of its cards) may leave
// contentHash empty, and save hashing every byte of a large log.
enum class LogHashing { Hash, Skip };
Result readAdifFile(const QString &path, AdifLog &log, LogHashing hashing = LogHashing::Hash,
                    const AdifRecordObserver &observer = {});

// Reads only the fields of these names (upper case, "CALL") of each record,
// for a caller that reads no others and never marks the log, such as a list
// of its cards: the bytes of the other fields are let go once read, which
// matters for a large log. The header, the records, their values and
// eorOffset, and the problems are exactly as readAdifFile() and parseAdif()
// have them; contentHash stays empty, so that the log cannot be marked, and
// the offsets of fields count in the bytes kept, not in the file.
Result readAdifFields(const QString &path, AdifLog &log, std::span<const QLatin1StringView> names);
AdifLog parseAdifFields(QByteArray bytes, std::span<const QLatin1StringView> names);

// The hash that AdifLog::contentHash holds for these bytes.
QByteArray adifContentHash(const QByteArray &bytes);
