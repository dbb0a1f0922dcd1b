#pragma once

#include "core/log/AdifLog.h"

#include <QString>

#include <initializer_list>
#include <utility>

// QSO records written by hand: the fields in the order given, closed by an
// <EOR>. Offsets are not real; these records are never written back.
inline QsoRecord qso(std::initializer_list<std::pair<const char *, const char *>> fields)
{
    QList<std::pair<QString, QString>> values;
    for (const auto &[name, value] : fields)
        values.append({QString::fromLatin1(name), QString::fromUtf8(value)});
    QsoRecord record = QsoRecord::fromValues(values);
    record.eorOffset = 0;
    return record;
}

inline AdifLog logOf(std::initializer_list<QsoRecord> records)
{
    AdifLog log;
    log.records = QList<QsoRecord>(records);
    return log;
}
