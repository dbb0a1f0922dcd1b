#pragma once

#include <QString>
#include <QStringList>

// The macro table: two parallel lists of names ("$$NAME", upper case) and values.
// Entries are only appended, both lists at once; the first entry whose name
// occurs in a text takes effect.
namespace Macros {

// Parses one macro line ("$$name: value") and appends its entry to the table.
// Lines that do not follow the syntax, or whose value has fewer than two
// characters, are ignored. Returns whether an entry was added.
bool AddMacro(QStringList &macroName, QStringList &macroString, const QString &line);

// Resolves one text: "$$NUM" first (replaced by qslText), else the first table
// entry whose name occurs in the text. At most one replacement is made.
QString HandleMacro(const QString &text, const QStringList &macroName,
                    const QStringList &macroString, const QString &qslText);

// The QSL field's text after one step of the Increment button.
QString incrementedQslText(const QString &qslText);

} // namespace Macros
