#pragma once

#include <QString>
#include <QStringList>

// Splits report text from the clipboard into the lines that reach AddMacro.
// CR and LF each end a line, so CR LF, LF, CR and mixtures all work; lines of
// fewer than two characters (blank lines, the empty line inside CR LF) are
// dropped. The last line counts even without a line end.
QStringList reportLines(const QString &clipboardText);
