#pragma once

#include "core/log/AdifLog.h"
#include "core/log/QslCard.h"
#include "render/PictureExport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The file names of a batch's cards, made from a pattern such as
// "{num}-{call}". Fields: {num} the QSL number, {call} the station worked,
// {station} the own station, {date} the first QSO's date (2026-12-12), {band}
// and {mode} of the first QSO, {n} the card's place in the batch, with
// leading zeros to the width of the card count, {bureau} the bureau key the
// card is sorted under ("DL", "W4") and {via} its route (B, D, E or M);
// the last two are empty where the cards were not planned for sending.
namespace CardFileNames {

// Every field of a log that naming reads.
inline constexpr std::array<QLatin1StringView, 3> kFieldsRead{QLatin1StringView("QSO_DATE"), QLatin1StringView("BAND"),
                                                              QLatin1StringView("MODE")};

inline const QString kDefaultPattern = QStringLiteral("{num}-{call}");

// What is wrong with a pattern, or an empty string when it can be used.
QString patternProblem(const QString &pattern);

// One name per card, in card order, with the format's extension. Characters
// that cannot stand in a file name are replaced, and no two names are the
// same, even where letter case does not count (a second "5-DL1ABC" becomes
// "5-DL1ABC-2").
QStringList forCards(const QString &pattern, ExportFormat format, const QList<QslCard> &cards, const AdifLog &log);

// name made safe as a file name on every common system: / \ : * ? " < > |
// and control characters become '_', as do leading dots; trailing dots and
// blanks go; names reserved on Windows (CON, NUL, COM1...) get a '_'; an
// empty name becomes "card"; at most kMaxBaseBytes bytes of UTF-8.
QString safeBaseName(const QString &name);

constexpr qsizetype kMaxBaseBytes = 200;

} // namespace CardFileNames
