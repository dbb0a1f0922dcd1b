#pragma once

#include <QString>
#include <QStringList>

// The macro table: two parallel lists of names ("$$NAME", upper case) and values.
// Entries are only appended, both lists at once; among entries of the same
// name the first takes effect.
namespace Macros {

// Parses one macro line ("$$name: value") and appends its entry to the table.
// Lines that do not follow the syntax, or whose value has fewer than two
// characters, are ignored. Returns whether an entry was added.
bool AddMacro(QStringList &macroName, QStringList &macroString, const QString &line);

// Resolves one text of a plain design: every "$$NUM" (replaced by qslText) and
// every table name in it, left to right, the longest name at each "$$"
// winning (see MacroResolver).
QString HandleMacro(const QString &text, const QStringList &macroName, const QStringList &macroString,
                    const QString &qslText);

// The QSL field's text after one step of the Increment button.
QString incrementedQslText(const QString &qslText);

} // namespace Macros
