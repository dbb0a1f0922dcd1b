#include "core/sending/CardDestination.h"

#include "core/sending/CallSign.h"

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CardDestination", text);
}

bool isYes(const QString &value)
{
    return value.trimmed().compare(u"Y", Qt::CaseInsensitive) == 0;
}

QString dxccList(const QList<int> &numbers)
{
    QStringList texts;
    for (int number : numbers)
        texts << QString::number(number);
    return texts.join(u", ");
}

// The first DXCC, else the first COUNTRY, of the card's QSOs against the
// table's row for where the station was.
void checkAgainstLog(const AdifLog &log, const QList<qsizetype> &records, const QString &call, const BureauTable &table,
                     const BureauMatch &homeMatch, const QString &homeCall, QStringList &problems)
{
    const QString location = splitPortableCall(call).location;
    // Most calls are worked at home: their place is their home call, found
    // already.
    const BureauMatch where = location == homeCall ? homeMatch : table.find(location);
    if (!where)
        return;
    for (qsizetype index : records) {
        const QString dxccText = log.records.at(index).value(QLatin1StringView("DXCC")).trimmed();
        bool ok = false;
        const int dxcc = dxccText.toInt(&ok);
        if (!ok || dxcc <= 0) // 0: no DXCC entity (a ship at sea)
            continue;
        if (!where.row->dxcc.isEmpty() && !where.row->dxcc.contains(dxcc))
            problems << tr("%1: the log gives DXCC %2, the prefix table %3 (%4, DXCC %5).")
                            .arg(call)
                            .arg(dxcc)
                            .arg(where.key, where.row->country, dxccList(where.row->dxcc));
        return;
    }
    for (qsizetype index : records) {
        const QString country = log.records.at(index).value(QLatin1StringView("COUNTRY")).trimmed();
        if (country.isEmpty())
            continue;
        // Only a name that the table knows for another country disagrees:
        // logging programs spell countries in many ways.
        const BureauRow *named = table.rowForCountry(country);
        if (named && normalizedCountry(named->country) != normalizedCountry(where.row->country))
            problems << tr("%1: the log gives the country %2, the prefix table %3 (%4).")
                            .arg(call, country, where.key, where.row->country);
        return;
    }
}

} // namespace

CardDestination cardDestination(const AdifLog &log, const QList<qsizetype> &records, const BureauTable &table,
                                DestinationProblems wording)
{
    const bool word = wording == DestinationProblems::Word;
    CardDestination destination;
    QString call;
    QString manager;
    QStringList unreadVia;
    for (qsizetype index : records) {
        const QsoRecord &record = log.records.at(index);
        if (call.isEmpty())
            call = record.value(QLatin1StringView("CALL")).trimmed().toUpper();
        if (isYes(record.value(QLatin1StringView("SWL"))))
            destination.swl = true;
        const QString viaText = record.value(QLatin1StringView("QSL_VIA")).trimmed();
        if (viaText.isEmpty())
            continue;
        const QslVia via = readQslVia(viaText);
        if (!via.understood && !unreadVia.contains(viaText))
            unreadVia << viaText;
        else if (!via.call.isEmpty() && manager.isEmpty())
            manager = via.call;
        else if (!via.call.isEmpty() && via.call != manager && word)
            destination.problems << tr("%1: the QSOs name different managers, %2 and %3; the card goes to %2.")
                                        .arg(call, manager, via.call);
    }
    for (const QString &text : word ? unreadVia : QStringList())
        destination.problems << tr("%1: QSL_VIA “%2” does not name one call; it is not used.").arg(call, text);

    destination.viaManager = !manager.isEmpty();
    destination.routingCall = destination.viaManager ? manager : call;
    destination.homeCall = splitPortableCall(destination.routingCall).home;
    if (!looksLikeCall(destination.homeCall))
        destination.swl = true;
    const BureauMatch match = table.find(destination.homeCall);
    if (match) {
        destination.bureauKey = match.key;
        destination.country = match.row->country;
        destination.hasBureau = match.row->hasBureau;
    } else if (!destination.homeCall.isEmpty() && word) {
        destination.problems << tr("%1: no block of the prefix table matches it.").arg(destination.routingCall);
    }
    if (word)
        checkAgainstLog(log, records, call, table, match, destination.homeCall, destination.problems);
    return destination;
}
