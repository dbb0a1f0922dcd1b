#pragma once

#include "core/log/AdifLog.h"

#include <QString>

#include <initializer_list>
#include <utility>

// QSO records written by hand: the fields in the order given, closed by an
// <EOR>. Offsets are not real; these records are never written back.
inline QsoRecord qso(std::initializer_list<std::pair<const char *, const char *>> fields)
{
    QsoRecord record;
    for (const auto &[name, value] : fields) {
        AdifField field;
        field.name = QString::fromLatin1(name);
        field.value = QString::fromUtf8(value);
        field.valueLength = field.value.toUtf8().size();
        record.fields.append(field);
    }
    record.eorOffset = 0;
    return record;
}

inline AdifLog logOf(std::initializer_list<QsoRecord> records)
{
    AdifLog log;
    log.records = QList<QsoRecord>(records);
    return log;
}
