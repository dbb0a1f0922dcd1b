/*
 * Decides which log records a QsoFilter picks. It checks QSL_SENT status, date range, band, mode
 * or submode, route and a wildcard call pattern, applied one by one in matches(). chosen() walks
 * the whole log and skips records without <EOR> or without a CALL. When only the QSL_SENT flags
 * are set, it reads that field's raw bytes instead of decoding the record's fields. routeOf() and
 * routeOfVia() are static, so other code can work out a card's route without a filter.
 */
#include "core/log/QsoFilter.h"

#include "core/Prefetch.h"
#include "core/log/AdifStrings.h"
#include "core/log/LogField.h"
#include "core/log/QsoDateTime.h"

#include <QStringView>

#include <optional>

namespace {

bool sameText(const QString &a, const QString &b)
{
    // Both sides are trimmed, so " 20M " and "20m" compare equal.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Matches text against a pattern with * (any run) and ? (any one character),
// ignoring letter case; greedy with backtracking to the last star.
bool wildcardMatches(QStringView pattern, QStringView text)
{
    // p and t walk the pattern and the text. star is the pattern index of the last '*' seen, or
    // -1. resume is the text position that star has consumed up to.
    qsizetype p = 0, t = 0, star = -1, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p].toCaseFolded() == text[t].toCaseFolded())) {
            ++p;
            ++t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    // The text is used up, so only trailing stars may remain. "K1*" therefore matches "K1", but
    // "K1?" does not.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool QsoFilter::sentPasses(const QString &sent) const
{
    // Callers pass the value already trimmed and upper-cased, so only exact "Y", "I", "R" and "Q"
    // are compared here.
    if (pendingOnly && (sent == u"Y" || sent == u"I"))
        return false;
    return !requestedOnly || sent == u"R" || sent == u"Q";
}

bool QsoFilter::sentPasses(QByteArrayView raw) const
{
    const std::optional<QByteArrayView> ascii = trimmedAscii(raw);
    // Raw bytes that are not plain ASCII, or that hold more than one character after trimming, go
    // through full ADIF decoding and the QString overload. This keeps both paths in agreement.
    if (!ascii || ascii->size() > 1)
        return sentPasses(decodeAdifValue(raw.data(), raw.size()).trimmed().toUpper());
    // An empty value becomes '\0'. It passes pendingOnly but fails requestedOnly, just as an empty
    // string does in the other overload.
    const char c = ascii->isEmpty() ? '\0' : ascii->front();
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
    if (pendingOnly && (upper == 'Y' || upper == 'I'))
        return false;
    return !requestedOnly || upper == 'R' || upper == 'Q';
}

bool QsoFilter::matches(const QsoRecord &record) const
{
    if (!sentPasses(record.value(QLatin1StringView("QSL_SENT")).trimmed().toUpper()))
        return false;
    if (from.isValid() || to.isValid()) {
        // A set date bound rejects any record whose QSO_DATE is invalid, since such a date cannot
        // be placed in the range.
        const QDate date = qsoDate(record);
        if (!date.isValid() || (from.isValid() && date < from) || (to.isValid() && date > to))
            return false;
    }
    if (!band.isEmpty() && !sameText(band, record.value(QLatin1StringView("BAND"))))
        return false;
    // The filter's mode may equal either the record's MODE or its SUBMODE, so "FT8" finds FT8
    // logged either way.
    if (!mode.isEmpty() && !sameText(mode, record.value(QLatin1StringView("MODE")))
        && !sameText(mode, record.value(QLatin1StringView("SUBMODE"))))
        return false;
    // A record without a B/D/E/M route counts as defaultRoute here, so a route filter of "B" also
    // takes records with no QSL_SENT_VIA.
    if (!route.isEmpty() && routeOf(record, defaultRoute).compare(route, Qt::CaseInsensitive) != 0)
        return false;
    return callMatches(record.value(QLatin1StringView("CALL")));
}

bool QsoFilter::callMatches(const QString &qsoCall) const
{
    return call.isEmpty() || wildcardMatches(call.trimmed(), qsoCall.trimmed());
}

QString QsoFilter::routeOf(const QsoRecord &record, const QString &fallback)
{
    return routeOfVia(record.value(QLatin1StringView("QSL_SENT_VIA")), fallback);
}

QString QsoFilter::routeOfVia(const QString &sentVia, const QString &fallback)
{
    const QString via = sentVia.trimmed().toUpper();
    // Only a single letter B, D, E or M counts as a route. Empty text, "BD" or anything else falls
    // back.
    return via.size() == 1 && QStringView(u"BDEM").contains(via.front()) ? via : fallback;
}

QList<qsizetype> QsoFilter::chosen(const AdifLog &log) const
{
    // The filters most runs ask for read only CALL and QSL_SENT: those are
    // read by their bytes.
    const bool sentOnly =
        !from.isValid() && !to.isValid() && band.isEmpty() && mode.isEmpty() && route.isEmpty() && call.isEmpty();
    LogField callField(QLatin1StringView("CALL"));
    LogField sentField(QLatin1StringView("QSL_SENT"));
    QList<qsizetype> indexes;
    const qsizetype count = log.records.size();
    for (qsizetype i = 0; i < count; ++i) {
        // The CALL field of the record kPrefetchAhead positions ahead is prefetched, so its bytes
        // are likely in cache when the loop gets there.
        if (i + kPrefetchAhead < count)
            callField.prefetch(log.records.at(i + kPrefetchAhead));
        const QsoRecord &record = log.records.at(i);
        // An unclosed record, or one whose CALL is blank, is skipped before any filter condition
        // is tested.
        if (record.eorOffset < 0 || isBlankValue(callField.raw(record)))
            continue;
        if (sentOnly ? sentPasses(sentField.raw(record)) : matches(record))
            indexes.append(i);
    }
    return indexes;
}
