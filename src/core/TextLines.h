#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <functional>

// Reads a text file from outside line by line: UTF-8, a byte-order mark at
// the start skipped, lines ended by LF or CR LF and numbered from 1. A line
// longer than maxLength bytes or not UTF-8 is handed to problem, worded, and
// not read.
void readTextLines(const QByteArray &bytes, qsizetype maxLength,
                   const std::function<void(QStringView text, qsizetype line)> &read,
                   const std::function<void(qsizetype line, const QString &problem)> &problem);
