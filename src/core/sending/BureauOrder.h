#pragma once

#include "core/sending/CardDestination.h"

#include <QList>
#include <QtGlobal>

// The order of cards for the bureau, as indexes into destinations: by
// bureau key (in the order of the characters, digits before letters), then
// by home call, then by routing call, a listener's cards after the others of
// their key; cards without a key come last. Cards that compare equal keep
// the order given.
QList<qsizetype> bureauOrder(const QList<CardDestination> &destinations);
