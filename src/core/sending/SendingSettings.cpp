/*
 * Reads and writes the sending options in the user's settings store under one fixed organisation
 * and application name, opening a QSettings for each call. The getters clamp what they read. The
 * return address is kept to at most kMaxLines lines of kMaxLineLength characters, and the default
 * route to B, D or E, falling back to B otherwise.
 */
#include "core/sending/SendingSettings.h"

#include "core/sending/AddressBook.h"
#include "core/sending/SendingPlan.h"

#include <QSettings>

namespace {

// The program's settings file, whatever the application object is called.
const QString kSettingsName = QStringLiteral("Dornvale");
const QString kReturnAddress = QStringLiteral("Sending/returnAddress");
const QString kDefaultRoute = QStringLiteral("Sending/defaultRoute");
const QString kAddressBook = QStringLiteral("Sending/addressBook");
constexpr qsizetype kMaxLines = 8;
constexpr qsizetype kMaxLineLength = 200;

} // namespace

QStringList SendingSettings::returnAddress()
{
    const QSettings store(QSettings::UserScope, kSettingsName, kSettingsName);
    // The stored text is split by addressLines(), and the lines past the first eight are dropped.
    QStringList lines = addressLines(store.value(kReturnAddress).toString()).mid(0, kMaxLines);
    for (QString &line : lines)
        line.truncate(kMaxLineLength);
    return lines;
}

void SendingSettings::setReturnAddress(const QStringList &lines)
{
    QSettings store(QSettings::UserScope, kSettingsName, kSettingsName);
    // Stored as one newline-joined string, which returnAddress() splits again.
    store.setValue(kReturnAddress, lines.join(u'\n'));
}

QString SendingSettings::defaultRoute()
{
    const QSettings store(QSettings::UserScope, kSettingsName, kSettingsName);
    const QString route = store.value(kDefaultRoute).toString();
    // M is not accepted here, so a stored "M" or an unset value reads as bureau.
    const bool usable =
        route == CardRoutes::kBureau || route == CardRoutes::kDirect || route == CardRoutes::kElectronic;
    return usable ? route : CardRoutes::kBureau;
}

void SendingSettings::setDefaultRoute(const QString &route)
{
    QSettings store(QSettings::UserScope, kSettingsName, kSettingsName);
    store.setValue(kDefaultRoute, route);
}

QString SendingSettings::addressBookPath()
{
    const QSettings store(QSettings::UserScope, kSettingsName, kSettingsName);
    return store.value(kAddressBook).toString();
}

void SendingSettings::setAddressBookPath(const QString &path)
{
    QSettings store(QSettings::UserScope, kSettingsName, kSettingsName);
    store.setValue(kAddressBook, path);
}
