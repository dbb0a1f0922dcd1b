#pragma once

#include "core/ObjectProperty.h"

#include <QColor>
#include <QString>
#include <QVariant>

// How much of a QR code may be lost and still read: about 7, 15, 25 or 30
// per cent. A higher level makes a larger code of the same content.
enum class QrErrorCorrection : quint8 { Low = 0, Medium = 1, Quartile = 2, High = 3 };

// A QR code on the card. Its content is a text with macros, resolved per
// card like a text object's ("$$ADIF" puts the card's QSOs in it). The code
// is square: it fills the largest square centred in rect, quiet zone
// included. Drawn as vector squares in a PDF.
struct QrCodeObject
{
    static constexpr qint64 kMaxQuietZone = 40;

    QString name = QStringLiteral("QR code");
    CardRect rect{50, 50, 300, 300};
    QString content;
    QrErrorCorrection errorCorrection = QrErrorCorrection::Medium;
    QColor darkColor = QColor(Qt::black);
    QColor lightColor = QColor(Qt::white); // alpha 0: the card shows through
    qint64 quietZone = 2; // modules of light colour around the code

    // The station's page, for the receiver to look up.
    static QString webPagePreset() { return QStringLiteral("https://www.qrz.com/db/$$STATION_CALLSIGN"); }
    // The card's QSOs as ADIF records, for the receiver's logger.
    static QString adifPreset() { return QStringLiteral("$$ADIF"); }

    bool operator==(const QrCodeObject &) const = default;
};

// The value of property, as ObjectProperty names its type; no value for a
// property a QR code does not have. KeepAspect is always true.
QVariant propertyValue(const QrCodeObject &code, ObjectProperty property);
// Sets property to value, kept in range; false when that changes nothing.
bool setPropertyValue(QrCodeObject &code, ObjectProperty property, const QVariant &value);
