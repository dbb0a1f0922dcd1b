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

} // namespace SendingSettings
