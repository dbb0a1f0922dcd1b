#pragma once

#include <QString>
#include <QtGlobal>

// Which file a path or an open file is: its device and inode where the
// system has them, so that two names of one file (a link, "./log.adi",
// another spelling of the folder) are known to be one.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    QString canonicalPath; // where inodes are unknown
    bool exists = false;

    static FileIdentity of(const QString &path);
    static FileIdentity ofHandle(int handle); // an open file's descriptor

    bool operator==(const FileIdentity &other) const;
};

// Whether both paths name one existing file.
bool isSameFile(const QString &a, const QString &b);
