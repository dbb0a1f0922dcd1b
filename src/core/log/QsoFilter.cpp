#include "core/log/QsoFilter.h"

#include "core/log/QsoDateTime.h"

#include <QStringView>

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Matches text against a pattern with * (any run) and ? (any one character),
// ignoring letter case; greedy with backtracking to the last star.
bool wildcardMatches(QStringView pattern, QStringView text)
{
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
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool QsoFilter::matches(const QsoRecord &record) const
{
    const QString sent = record.value(QLatin1StringView("QSL_SENT")).trimmed().toUpper();
    if (pendingOnly && (sent == u"Y" || sent == u"I"))
        return false;
    if (requestedOnly && sent != u"R" && sent != u"Q")
        return false;
    if (from.isValid() || to.isValid()) {
        const QDate date = qsoDate(record);
        if (!date.isValid() || (from.isValid() && date < from) || (to.isValid() && date > to))
            return false;
    }
    if (!band.isEmpty() && !sameText(band, record.value(QLatin1StringView("BAND"))))
        return false;
    if (!mode.isEmpty() && !sameText(mode, record.value(QLatin1StringView("MODE")))
        && !sameText(mode, record.value(QLatin1StringView("SUBMODE"))))
        return false;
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
    return via.size() == 1 && QStringView(u"BDEM").contains(via.front()) ? via : fallback;
}

QList<qsizetype> QsoFilter::chosen(const AdifLog &log) const
{
    QList<qsizetype> indexes;
    for (qsizetype i = 0; i < log.records.size(); ++i) {
        const QsoRecord &record = log.records.at(i);
        if (record.eorOffset >= 0 && !record.value(QLatin1StringView("CALL")).trimmed().isEmpty() && matches(record))
            indexes.append(i);
    }
    return indexes;
}
