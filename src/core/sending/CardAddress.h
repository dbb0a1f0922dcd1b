#pragma once

#include "core/log/AdifLog.h"
#include "core/log/QslCard.h"
#include "core/sending/AddressBook.h"

#include <QList>
#include <QString>
#include <QStringList>

// Where a direct card goes: the call it is sent to and the lines of its
// address, as they are printed on a label or an envelope.
struct CardAddress
{
    QString call; // the manager's call for a card via a manager, else the call worked
    QStringList lines; // the address, without the call; empty when unknown

    bool isKnown() const { return !lines.isEmpty(); }
    // The call, then the address lines (the call once, where the address
    // starts with it already).
    QStringList printedLines() const;
};

// The address of a card: for a card via a QSL manager the manager's from the
// address book (the log's ADDRESS is the station's own); else the first
// ADDRESS of its QSOs, else the address book's for the call, else for the
// operator's home call (DL1ABC for EA8/DL1ABC).
CardAddress cardAddress(const AdifLog &log, const QslCard &card, const AddressBook &book);

// The cards (by call) whose address is not known, in card order.
QStringList callsWithoutAddress(const QList<CardAddress> &addresses);
