#include "core/log/AdifLog.h"

#include "core/log/AdifStrings.h"

namespace {

// Decoded short values of this thread, which repeat from QSO to QSO.
AdifValueCache &valueCache()
{
    thread_local AdifValueCache cache;
    return cache;
}

} // namespace

std::pair<qint64, qint64> AdifLogText::valuePlace(qsizetype span) const
{
    // The reader kept only tags of the form <NAME:LENGTH> or
    // <NAME:LENGTH:TYPE> whose value lies within the bytes.
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype i = spans.at(span).tagOffset + 1;
    while (i < size && data[i] != ':')
        ++i;
    ++i;
    qint64 length = 0;
    while (i < size && data[i] >= '0' && data[i] <= '9') {
        if (length <= size)
            length = length * 10 + (data[i] - '0');
        ++i;
    }
    while (i < size && data[i] != '>')
        ++i;
    const qint64 valueOffset = std::min<qint64>(i + 1, size);
    return {valueOffset, std::min(length, size - valueOffset)};
}

QByteArrayView AdifLogText::rawValue(qsizetype span) const
{
    const auto [offset, length] = valuePlace(span);
    return QByteArrayView(bytes.constData() + offset, length);
}

QString AdifLogText::value(qsizetype span) const
{
    const QByteArrayView raw = rawValue(span);
    return valueCache().value(raw.data(), raw.size());
}

AdifField AdifLogText::field(qsizetype span) const
{
    const auto [offset, length] = valuePlace(span);
    return AdifField{nameOf(span), valueCache().value(bytes.constData() + offset, length), spans.at(span).tagOffset,
                     offset, length};
}

QsoRecord::QsoRecord(std::shared_ptr<const AdifLogText> text, qsizetype firstSpan, qsizetype fieldCount,
                     qint64 eorOffset)
    : eorOffset(eorOffset)
    , m_text(std::move(text))
    , m_first(firstSpan)
    , m_count(fieldCount)
{
}

QsoRecord QsoRecord::fromValues(const QList<std::pair<QString, QString>> &fields)
{
    auto text = std::make_shared<AdifLogText>();
    for (const auto &[name, value] : fields) {
        const QByteArray bytes = value.toUtf8();
        qsizetype id = text->names.indexOf(name);
        if (id < 0) {
            id = text->names.size();
            text->names.append(name);
        }
        text->spans.append({static_cast<quint32>(text->bytes.size()), static_cast<quint32>(id)});
        text->bytes += '<' + name.toLatin1() + ':' + QByteArray::number(bytes.size()) + '>' + bytes + ' ';
    }
    const qint64 eor = text->bytes.size();
    text->bytes += "<EOR>";
    const qsizetype count = text->spans.size();
    return QsoRecord(std::move(text), 0, count, eor);
}

QList<AdifField> QsoRecord::fields() const
{
    QList<AdifField> all;
    all.reserve(m_count);
    for (qsizetype k = 0; k < m_count; ++k)
        all.append(fieldAt(k));
    return all;
}

qsizetype QsoRecord::indexOf(QLatin1StringView name) const
{
    for (qsizetype k = 0; k < m_count; ++k) {
        if (nameAt(k) == name)
            return k;
    }
    return -1;
}

std::optional<AdifField> QsoRecord::field(QLatin1StringView name) const
{
    const qsizetype k = indexOf(name);
    return k < 0 ? std::nullopt : std::optional<AdifField>(fieldAt(k));
}

QString QsoRecord::value(QLatin1StringView name) const
{
    const qsizetype k = indexOf(name);
    return k < 0 ? QString() : valueAt(k);
}
