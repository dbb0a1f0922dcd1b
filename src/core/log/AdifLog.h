#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QtGlobal>

// One field of an ADIF record or header, with where its value lies in the file,
// so that the log can be rewritten later changing only what must change.
struct AdifField
{
    QString name; // upper case: "QSL_SENT"
    QString value; // decoded: UTF-8, or Latin-1 where the bytes are not valid UTF-8
    qint64 tagOffset = 0; // byte offset of the '<' that opens the field's tag
    qint64 valueOffset = 0; // byte offset of the value's first byte
    qint64 valueLength = 0; // the value's length in bytes, as the tag gives it
};

// One QSO: the fields of one record in file order.
struct QsoRecord
{
    QList<AdifField> fields;
    // Byte offset of the '<' of this record's <EOR>; -1 when the file ended
    // before the record was closed.
    qint64 eorOffset = -1;

    // The field of that name (upper case), or nullptr.
    const AdifField *field(QLatin1StringView name) const;
    // Its value, or an empty string when the record has no such field.
    QString value(QLatin1StringView name) const;
};

// Something the reader could not read; the records before it are kept.
struct AdifProblem
{
    qint64 byteOffset = 0; // where in the file
    qint64 recordNumber = 0; // 1-based number of the record it belongs to
    QString message; // for a person: "field length is not a number"
};

// A log as read: its header and its records in file order.
struct AdifLog
{
    QString path; // the file it was read from; empty for bytes in memory
    QList<AdifField> headerFields;
    QList<QsoRecord> records;
    QList<AdifProblem> problems; // empty when the whole file was read
    qint64 fileSize = 0; // bytes read
    QByteArray contentHash; // of the bytes read, to detect a file changed since

    bool isComplete() const { return problems.isEmpty(); }
};
