/*
 * Works out, for each card of one log, the call it is routed to, its home call and its bureau key
 * from the prefix table. Each LogField finds its column by name once, and every of() call and
 * prefetch() reuse it, so one CardDestinations object serves a log's cards one after another. of()
 * reads CALL, SWL and QSL_VIA from the card's records and derives the home call. It then looks
 * that home call up in the table. When wording is on, it also collects problem sentences and runs
 * checkAgainstLog(), which compares the log's DXCC or COUNTRY with the table's row for where the
 * station was. cardDestination() builds a one-off instance for a single card.
 */
#include "core/sending/CardDestination.h"

#include "core/log/AdifStrings.h"
#include "core/sending/CallSign.h"

#include <algorithm>
#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CardDestination", text);
}

// When trimmedAscii gives a view, only a lone Y or y counts. Otherwise the bytes are decoded as an
// ADIF value, trimmed and compared with Y regardless of case.
bool isYes(QByteArrayView raw)
{
    if (const std::optional<QByteArrayView> ascii = trimmedAscii(raw))
        return *ascii == "Y" || *ascii == "y";
    return decodeAdifValue(raw.data(), raw.size()).trimmed().compare(u"Y", Qt::CaseInsensitive) == 0;
}

QString dxccList(const QList<int> &numbers)
{
    QStringList texts;
    for (int number : numbers)
        texts << QString::number(number);
    return texts.join(u", ");
}

} // namespace

CardDestinations::CardDestinations(const AdifLog &log, const BureauTable &table, DestinationProblems wording)
    : m_log(log)
    , m_table(table)
    , m_word(wording == DestinationProblems::Word)
{
}

void CardDestinations::prefetch(const QList<qsizetype> &records)
{
    // Only the first record goes to the CALL field's prefetch; an empty list does nothing.
    if (!records.isEmpty())
        m_call.prefetch(m_log.records.at(records.first()));
}

// The first DXCC, else the first COUNTRY, of the card's QSOs against the
// table's row for where the station was.
void CardDestinations::checkAgainstLog(const QList<qsizetype> &records, const QString &call,
                                       const BureauMatch &homeMatch, const QString &homeCall, QStringList &problems)
{
    const QString location = splitPortableCall(call).location;
    // Most calls are worked at home: their place is their home call, found
    // already.
    const BureauMatch where = location == homeCall ? homeMatch : m_table.find(location);
    // With no row for the location there is nothing to compare, so no problem is worded.
    if (!where)
        return;
    for (qsizetype index : records) {
        const QString dxccText = m_dxcc.value(m_log.records.at(index)).trimmed();
        bool ok = false;
        const int dxcc = dxccText.toInt(&ok);
        // A DXCC that fails to parse or is zero or below skips that QSO, so a later QSO's number
        // is used instead.
        if (!ok || dxcc <= 0) // 0: no DXCC entity (a ship at sea)
            continue;
        // A row with no DXCC list makes no claim. Either way, the first usable DXCC ends the
        // check, and COUNTRY is then never looked at.
        if (!where.row->dxcc.isEmpty() && !where.row->dxcc.contains(dxcc))
            problems << tr("%1: the log gives DXCC %2, the prefix table %3 (%4, DXCC %5).")
                            .arg(call)
                            .arg(dxcc)
                            .arg(where.key, where.row->country, dxccList(where.row->dxcc));
        return;
    }
    for (qsizetype index : records) {
        const QString country = m_country.value(m_log.records.at(index)).trimmed();
        if (country.isEmpty())
            continue;
        // Only a name that the table knows for another country disagrees:
        // logging programs spell countries in many ways.
        const BureauRow *named = m_table.rowForCountry(country);
        // Names are compared after normalizedCountry(), so two spellings of one country that the
        // table maps to the same row raise nothing.
        if (named && normalizedCountry(named->country) != normalizedCountry(where.row->country))
            problems << tr("%1: the log gives the country %2, the prefix table %3 (%4).")
                            .arg(call, country, where.key, where.row->country);
        return;
    }
}

QString CardDestinations::callOf(const QsoRecord &record, const QString &known)
{
    // The call a card was grouped by is most often the QSO's call as it
    // stands: then that string serves.
    if (const std::optional<QByteArrayView> ascii = trimmedAscii(m_call.raw(record));
        ascii && ascii->size() == known.size()) {
        // Only a-z are upper-cased, byte by byte. With raw "ea8/dl1abc" and known "EA8/DL1ABC" the
        // sizes match and every byte agrees, so known is returned without building a new string.
        const bool same = std::equal(ascii->begin(), ascii->end(), known.cbegin(), [](char c, QChar k) {
            return (c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c) == k.unicode();
        });
        if (same)
            return known;
    }
    return m_call.value(record).trimmed().toUpper();
}

CardDestination CardDestinations::of(const QslCard &card)
{
    return of(card.records, card.call);
}

CardDestination CardDestinations::of(const QList<qsizetype> &records, const QString &knownCall)
{
    const bool word = m_word;
    CardDestination destination;
    QString call;
    QString manager;
    QStringList unreadVia;
    for (qsizetype index : records) {
        const QsoRecord &record = m_log.records.at(index);
        // The call comes from the first record only; later QSOs of the card are not compared with
        // it.
        if (call.isEmpty())
            call = callOf(record, knownCall);
        if (isYes(m_swl.raw(record)))
            destination.swl = true;
        const QString viaText = m_via.value(record).trimmed();
        if (viaText.isEmpty())
            continue;
        const QslVia via = readQslVia(viaText);
        // An unreadable QSL_VIA text is kept once for the problem list. The first manager call
        // found becomes the card's manager. A later, different manager only adds a problem, and
        // only when wording.
        if (!via.understood && !unreadVia.contains(viaText))
            unreadVia << viaText;
        else if (!via.call.isEmpty() && manager.isEmpty())
            manager = via.call;
        else if (!via.call.isEmpty() && via.call != manager && word)
            destination.problems << tr("%1: the QSOs name different managers, %2 and %3; the card goes to %2.")
                                        .arg(call, manager, via.call);
    }
    // Without wording the loop runs over an empty list, so no problem is added.
    for (const QString &text : word ? unreadVia : QStringList())
        destination.problems << tr("%1: QSL_VIA “%2” does not name one call; it is not used.").arg(call, text);

    destination.viaManager = !manager.isEmpty();
    destination.routingCall = destination.viaManager ? manager : call;
    destination.homeCall = splitPortableCall(destination.routingCall).home;
    // A home call that does not pass looksLikeCall() marks the card as a listener's, even without
    // SWL Y.
    if (!looksLikeCall(destination.homeCall))
        destination.swl = true;
    const BureauMatch match = m_table.find(destination.homeCall);
    if (match) {
        destination.bureauKey = match.key;
        destination.country = match.row->country;
        destination.hasBureau = match.row->hasBureau;
    } else if (!destination.homeCall.isEmpty() && word) {
        destination.problems << tr("%1: no block of the prefix table matches it.").arg(destination.routingCall);
    }
    if (word)
        checkAgainstLog(records, call, match, destination.homeCall, destination.problems);
    return destination;
}

CardDestination cardDestination(const AdifLog &log, const QList<qsizetype> &records, const BureauTable &table,
                                DestinationProblems wording)
{
    return CardDestinations(log, table, wording).of(records);
}
