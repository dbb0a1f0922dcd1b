#include "core/sending/SendingSettings.h"

#include "core/sending/AddressBook.h"

#include <QSettings>

namespace {

// The program's settings file, whatever the application object is called.
const QString kSettingsName = QStringLiteral("Dornvale");
const QString kReturnAddress = QStringLiteral("Sending/returnAddress");
constexpr qsizetype kMaxLines = 8;
constexpr qsizetype kMaxLineLength = 200;

} // namespace

QStringList SendingSettings::returnAddress()
{
    const QSettings store(QSettings::UserScope, kSettingsName, kSettingsName);
    QStringList lines = addressLines(store.value(kReturnAddress).toString()).mid(0, kMaxLines);
    for (QString &line : lines)
        line.truncate(kMaxLineLength);
    return lines;
}

void SendingSettings::setReturnAddress(const QStringList &lines)
{
    QSettings store(QSettings::UserScope, kSettingsName, kSettingsName);
    store.setValue(kReturnAddress, lines.join(u'\n'));
}
