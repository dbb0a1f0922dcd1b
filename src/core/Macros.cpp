#include "core/Macros.h"

#include "core/NumberText.h"

#include <algorithm>
#include <limits>

namespace Macros {

namespace {
const QString kMacroStart = QStringLiteral("$$");
const QString kNumMacro = QStringLiteral("$$NUM");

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

QString HandleMacro(const QString &text, const QStringList &macroName,
                    const QStringList &macroString, const QString &qslText)
{
    const qsizetype num = text.indexOf(kNumMacro);
    if (num >= 0) {
        QString resolved = text;
        return resolved.replace(num, kNumMacro.size(), qslText);
    }
    const qsizetype entries = std::min(macroName.size(), macroString.size());
    for (qsizetype i = 0; i < entries; ++i) {
        const qsizetype at = text.indexOf(macroName[i]);
        if (at >= 0) {
            QString resolved = text;
            return resolved.replace(at, macroName[i].size(), macroString[i]);
        }
    }
    return text;
}

QString incrementedQslText(const QString &qslText)
{
    const qint64 n = leadingNumber(qslText);
    // Saturate instead of overflowing at the very top of the range.
    return numberText(n == std::numeric_limits<qint64>::max() ? n : n + 1);
}

} // namespace Macros
