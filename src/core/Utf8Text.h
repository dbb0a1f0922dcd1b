#pragma once

#include <QByteArray>
#include <QString>

// The UTF-8 bytes of text, cut to at most maxBytes without splitting a character.
QByteArray utf8Prefix(const QString &text, qsizetype maxBytes);
