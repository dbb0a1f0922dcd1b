#pragma once

#include <QString>
#include <QStringList>

// What the user sets once for sending cards, kept in the program's settings
// (the window's, ~/.config/Dornvale/Dornvale.conf on Linux), where
// dornvale-batch reads it too.
namespace SendingSettings {

// The sender's address on envelopes, one line a line; empty for none.
QStringList returnAddress();
void setReturnAddress(const QStringList &lines);

// The route of a card whose QSOs name none (B, D or E), as Make Cards in the
// window last used it; B until then.
QString defaultRoute();
void setDefaultRoute(const QString &route);

// The address book the window last used for direct mail; empty for none.
QString addressBookPath();
void setAddressBookPath(const QString &path);

} // namespace SendingSettings
