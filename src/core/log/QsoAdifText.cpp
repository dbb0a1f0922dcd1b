/*
 * Turns a list of QSOs into ADIF record text: each field from a fixed list that has a value
 * becomes a tag, and each QSO is closed by <EOR>.
 */
#include "core/log/QsoAdifText.h"

QString qsoAdifText(const QList<QsoRecord> &qsos)
{
    static const char *const kFields[] = {"CALL", "QSO_DATE", "TIME_ON", "BAND", "MODE", "SUBMODE", "RST_SENT"};
    QString text;
    for (const QsoRecord &qso : qsos) {
        for (const char *name : kFields) {
            const QString value = qso.value(QLatin1StringView(name));
            if (value.isEmpty())
                continue;
            // The length counts UTF-8 bytes, not characters, so a one-character value "É" is
            // written with length 2.
            text +=
                QStringLiteral("<%1:%2>%3").arg(QLatin1StringView(name), QString::number(value.toUtf8().size()), value);
        }
        text += QStringLiteral("<EOR>");
    }
    return text;
}
