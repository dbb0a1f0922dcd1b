#pragma once

#include "core/log/AdifLog.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include <array>

// Which QSOs of a log get a card. Every condition that is set must hold.
// Enumerated values compare without regard to letter case, as ADIF has it.
struct QsoFilter
{
    // QSL_SENT is neither Y (sent) nor I (ignore): R, Q, N and a missing
    // field count as pending.
    bool pendingOnly = false;
    // QSL_SENT is R or Q: the station asked for a card.
    bool requestedOnly = false;
    // QSO_DATE within the range, both ends included; a QSO whose date is
    // missing or malformed is left out when either end is set.
    QDate from;
    QDate to;
    // BAND ("20m"), MODE or SUBMODE ("FT8"), and CALL; letter case does not
    // count. A mode finds the QSOs logged with its submodes too ("SSB" finds
    // SSB with SUBMODE USB), a submode only its own ("USB"), whether a log
    // writes it as SUBMODE or, as WSJT-X writes FT8, as MODE. The call may
    // hold the wildcards * and ?, as in "EA8/*".
    QString band;
    QString mode;
    QString call;
    // The route the card is sent by, B (bureau), D (direct), E (electronic)
    // or M (manager): the QSO's QSL_SENT_VIA, or defaultRoute where it names
    // none. Empty: every route.
    QString route;
    QString defaultRoute = QStringLiteral("B");

    // Every field that choosing QSOs and their routes reads.
    static constexpr std::array<QLatin1StringView, 7> kFieldsRead{
        QLatin1StringView("CALL"),     QLatin1StringView("QSL_SENT"), QLatin1StringView("QSL_SENT_VIA"),
        QLatin1StringView("QSO_DATE"), QLatin1StringView("BAND"),     QLatin1StringView("MODE"),
        QLatin1StringView("SUBMODE")};

    bool matches(const QsoRecord &record) const;
    // Whether a QSO with this CALL passes the call's part of the filter.
    bool callMatches(const QString &qsoCall) const;
    // The route of record: its QSL_SENT_VIA when that is B, D, E or M (in
    // any letter case), else fallback.
    static QString routeOf(const QsoRecord &record, const QString &fallback);
    // The route that a QSL_SENT_VIA value names, as routeOf() reads it.
    static QString routeOfVia(const QString &sentVia, const QString &fallback);

    // The indexes of the log's records that match, in file order. A record
    // without a CALL, or one the file ended in before its <EOR>, is never
    // chosen: it cannot go on a card or be marked as sent.
    QList<qsizetype> chosen(const AdifLog &log) const;

private:
    // Whether a QSL_SENT value (trimmed, upper case), or its bytes, pass
    // pendingOnly and requestedOnly.
    bool sentPasses(const QString &sent) const;
    bool sentPasses(QByteArrayView raw) const;
};
