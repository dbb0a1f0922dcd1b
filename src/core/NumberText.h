#pragma once

#include <QString>
#include <QtGlobal>

// Numbers as they stand in text fields and in the design file.
//
// leadingNumber() reads the decimal number at the start of a text and truncates
// it toward zero to a 64-bit signed integer; a text that does not begin with a
// number reads as 0. It is lenient in the way a person types numbers:
//   - leading blanks and tabs are skipped;
//   - one optional sign, '+' or '-';
//   - digits, optionally followed by a decimal point and more digits
//     ("12.9" reads as 12, "-12.9" as -12, ".5" as 0);
//   - an optional exponent after the digits, 'e' or 'E' with an optional sign
//     and at least one digit ("1.5e2" reads as 150); an 'e' without digits
//     ends the number ("12e" reads as 12);
//   - anything after the number is ignored ("18px" reads as 18).
// Values beyond the 64-bit range saturate to the largest or smallest value,
// so a run of digits of any length gives a defined result.
qint64 leadingNumber(const QString &text);

// Plain decimal digits with a leading '-' when negative; no grouping.
QString numberText(qint64 value);
