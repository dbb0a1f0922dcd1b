#pragma once

#include "core/log/AdifLog.h"

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One field of many records, found by its name: the name's number and its
// place in each layout of a log's text are looked up once, not once per
// record. For texts read in full; keeps the one it last read alive. Not to
// be shared between threads.
class LogField
{
public:
    // name: upper case, as the log's names are; its bytes must outlast the
    // field.
    explicit LogField(QLatin1StringView name)
        : m_name(name)
    {
    }

    // The value's bytes as the file holds them; empty when the record has
    // no such field.
    QByteArrayView raw(const QsoRecord &record);
    // The value decoded, as record.value() gives it.
    QString value(const QsoRecord &record);
    // Whether the record has the field.
    bool isIn(const QsoRecord &record) { return placeIn(record) >= 0; }
    // Asks the processor to fetch the field's bytes, for a record to be read
    // soon: records lie far apart in a large log, and a loop over them waits
    // on memory more than it works.
    void prefetch(const QsoRecord &record);

private:
    static constexpr qint32 kUnknown = -2;

    // The field's number among the record's fields, or -1.
    qsizetype placeIn(const QsoRecord &record);

    QLatin1StringView m_name;
    std::shared_ptr<const AdifLogText> m_text;
    qint64 m_nameId = -1;
    std::vector<qint32> m_places; // by layout: the field's number, -1, or kUnknown
};

// The bytes without what QString::trimmed() would drop from the text they
// decode to, when they are all ASCII (and so decode to exactly these
// characters); nothing for any other bytes.
std::optional<QByteArrayView> trimmedAscii(QByteArrayView raw);

// Whether the value decodes to nothing but blanks.
bool isBlankValue(QByteArrayView raw);
