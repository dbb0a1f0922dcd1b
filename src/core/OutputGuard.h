#pragma once

#include "core/Result.h"

#include <QList>
#include <QString>

// A file that a command reads from, and so must never write to.
struct InputFile
{
    QString role; // "the design", "the log", "the report"
    QString path;
    bool isLog = false; // its backups are inputs too
};

// Refuses an output path that is one of the inputs (the same file under any
// name: compared by identity, not by spelling) or a backup of a log, before
// anything is written. The message names the file and what it is.
Result refuseOutputOntoInput(const QString &outputPath, const QList<InputFile> &inputs);

// Makes the folder and the folders above it where missing; a failure says
// why, as the system gives it ("Not a directory", "Permission denied").
Result makeFolder(const QString &path);
