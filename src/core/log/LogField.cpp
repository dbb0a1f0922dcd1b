/*
 * Looks up one named field across many records of an ADIF log text, and offers helpers that trim
 * or blank-test raw values. It caches the name's id and the field's position in each record
 * layout. Every accessor goes through placeIn, which rebuilds the cache whenever a record from
 * another text arrives.
 */
#include "core/log/LogField.h"

#include "core/Prefetch.h"
#include "core/log/AdifStrings.h"

namespace {

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

qsizetype LogField::placeIn(const QsoRecord &record)
{
    const AdifLogText *text = record.m_text.get();
    if (!text)
        return -1;
    // A new text has its own name ids and layouts, so the cache starts over. Holding the shared
    // pointer keeps that text, and so the address compared here, alive.
    if (text != m_text.get()) {
        m_text = record.m_text;
        m_nameId = text->nameIdOf(m_name);
        m_places.assign(static_cast<size_t>(std::max<qsizetype>(0, text->layoutStarts.size() - 1)), kUnknown);
    }
    // The name never occurs in this text, so no layout needs scanning.
    if (m_nameId < 0)
        return -1;
    // Layouts beyond those counted when the cache was built are added as unknown.
    if (record.m_layout >= m_places.size())
        m_places.resize(static_cast<size_t>(record.m_layout) + 1, kUnknown);
    qint32 &place = m_places[record.m_layout];
    // Each layout is scanned once. A result of -1 records that the layout lacks the field, so
    // later records of that layout skip the scan too.
    if (place == kUnknown) {
        place = -1;
        const qsizetype count = text->layoutSize(record.m_layout);
        for (qsizetype k = 0; k < count; ++k) {
            if (text->nameIdIn(record.m_layout, k) == m_nameId) {
                place = static_cast<qint32>(k);
                break;
            }
        }
    }
    return place;
}

void LogField::prefetch(const QsoRecord &record)
{
    if (const qsizetype k = placeIn(record); k >= 0)
        prefetchMemory(m_text->bytes.constData() + m_text->tagOffsets.at(record.m_first + k));
}

QByteArrayView LogField::raw(const QsoRecord &record)
{
    const qsizetype k = placeIn(record);
    return k < 0 ? QByteArrayView() : record.rawValueAt(k);
}

QString LogField::value(const QsoRecord &record)
{
    const qsizetype k = placeIn(record);
    return k < 0 ? QString() : record.valueAt(k);
}

std::optional<QByteArrayView> trimmedAscii(QByteArrayView raw)
{
    for (const char c : raw) {
        // A non-ASCII byte may decode to other characters, so such bytes are left for the caller
        // to decode.
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    }
    qsizetype begin = 0;
    qsizetype end = raw.size();
    while (begin < end && isAsciiSpace(raw[begin]))
        ++begin;
    while (end > begin && isAsciiSpace(raw[end - 1]))
        --end;
    return raw.sliced(begin, end - begin);
}

bool isBlankValue(QByteArrayView raw)
{
    if (const std::optional<QByteArrayView> ascii = trimmedAscii(raw))
        return ascii->isEmpty();
    // The fallback for non-ASCII bytes: decode, then trim.
    return decodeAdifValue(raw.data(), raw.size()).trimmed().isEmpty();
}
