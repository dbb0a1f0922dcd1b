#include "core/Macros.h"

#include "core/MacroResolver.h"
#include "core/NumberText.h"

#include <limits>

namespace Macros {

namespace {
const QString kMacroStart = QStringLiteral("$$");

// Characters as a person counts them: a character outside the Basic
// Multilingual Plane (an emoji, for one) is one character, not two UTF-16 units.
qsizetype characterCount(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}
} // namespace

bool AddMacro(QStringList &macroName, QStringList &macroString, const QString &line)
{
    const qsizetype start = line.indexOf(kMacroStart);
    if (start < 0)
        return false;
    const qsizetype colon = line.indexOf(u':', start + kMacroStart.size());
    if (colon < 0)
        return false;
    // The name keeps any blanks before the colon; the value is trimmed.
    const QString name = line.mid(start, colon - start).toUpper();
    const QString value = line.mid(colon + 1).trimmed();
    if (characterCount(name) < 2 || characterCount(value) < 2)
        return false;
    macroName.append(name);
    macroString.append(value);
    return true;
}

QString HandleMacro(const QString &text, const QStringList &macroName, const QStringList &macroString,
                    const QString &qslText)
{
    // Without QSO rows every text is drawn, so there is always a result.
    return MacroResolver(macroName, macroString, qslText).resolve(text).value_or(text);
}

QString incrementedQslText(const QString &qslText)
{
    const qint64 n = leadingNumber(qslText);
    // Saturate instead of overflowing at the very top of the range.
    return numberText(n == std::numeric_limits<qint64>::max() ? n : n + 1);
}

} // namespace Macros
