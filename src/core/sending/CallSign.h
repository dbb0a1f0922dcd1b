#pragma once

#include <QString>
#include <QStringView>

// Reading call signs for sending cards: whether a text has the shape of a
// call, which part of a portable call is the operator's own, and which call a
// QSL_VIA text names. Calls are compared in upper case; these functions
// upper-case what they are given.

// Whether text has the shape of an amateur call: an optional digit, one to
// three letters, one to four digits and one to seven letters ("DL1ABC",
// "3DA0RU", "E71A", "2E0ABC", "GB100RSGB"); at most 12 characters, no slash.
// A listener's number such as "DE1234" or "ONL-4000" is not a call.
bool looksLikeCall(QStringView text);

// A call as worked, split into the operator's own call and the place the
// station was in.
struct PortableCall
{
    // The operator's own call, to whose bureau the card goes: "DL1ABC" for
    // "EA8/DL1ABC", "ON4XYZ" for "DL/ON4XYZ" and "ON4XYZ/DL", "W1ABC" for
    // "W1ABC/4" (a US operator's cards stay with the bureau of his call's own
    // area, wherever he operates).
    QString home;
    // Where the station was: the other country's prefix ("EA8", "DL") where
    // the call has one, else the home call.
    QString location;
};

// Splits call at its slashes. Operating designators (/P, /M, /MM, /AM, /QRP,
// /QRPP, /A, /LH) and call-area digits (/4) are dropped. Of what is left, the
// part with the shape of a call is the home call; when two parts have it
// ("VP2V/W1AB"), the one with more letters after its digits (then the
// longer, then the first). A call without a slash is its own home.
PortableCall splitPortableCall(const QString &call);

// What a QSL_VIA text says.
struct QslVia
{
    QString call; // the manager's call, upper case; empty when the text names none
    bool understood = true; // false when the text is neither a call nor a known route
};

// Reads the forms managers are written in: "DL1ABC", "via DL1ABC",
// "QSL VIA DL1ABC", "DL1ABC (direct)", "MGR: DL1ABC". Words such as BURO,
// DIRECT, LOTW or OQRS name a route, not a call. Conservative: a text with
// two different calls or with any other word is not understood, and names
// no call.
QslVia readQslVia(const QString &text);
