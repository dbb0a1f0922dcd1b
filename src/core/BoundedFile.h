#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A whole file from outside, read up to a size limit.
struct BoundedRead
{
    enum Fault { None, Missing, NotAFile, TooLarge, CannotOpen, CannotRead };
    Fault fault = None;
    QString systemError; // the system's reason, for CannotOpen and CannotRead
    QByteArray bytes; // the file's bytes when fault is None
};

// Reads the file at path when it is a regular file (a folder, a pipe or a
// device could block or stream without end) of at most maxBytes, also after
// reading (it may grow meanwhile). The callers word the faults for their kind
// of file.
BoundedRead readBoundedFile(const QString &path, qint64 maxBytes);

// Why read failed, worded for a file of its kind ("prefix table", "address
// book"; limit: "1024 KB"), naming the file at path; empty when it did not.
QString boundedReadProblem(const BoundedRead &read, const QString &kind, const QString &path, const QString &limit);
