#pragma once

#include "core/FieldStyle.h"
#include "core/log/AdifLog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Resolves the macros in the texts of one card. Every macro of a text is
// replaced, left to right: at each "$$" the longest name that matches there
// wins, and among equal names the first source does: "$$NUM" (the QSL number),
// then the values of the card's QSOs, then the macro table in table order.
// Inserted values are not looked at again; letter case counts.
//
// A card merged from a log carries its QSOs as rows. Every ADIF field of the
// k-th QSO is "$$FIELD.k" (the field name in upper case; "$$FIELD" alone is
// row 1), and so are the derived $$DATE (in the design's date format), $$DAY,
// $$MON (DEC), $$YEAR, $$UTC (18:20), $$QSLMODE (SUBMODE when the QSO has
// one, else MODE), $$MHZ (FREQ as logged, else BAND) and $$PSE_TNX (TNX when
// QSL_RCVD is Y or V, else PSE); $$QSOS is the number of QSOs on the card
// and $$ADIF all of them as ADIF records (qsoAdifText).
// Fields that hold a call print 0 as Ø when the design asks for it. On such
// a card a name written like a field ("$$" and upper-case letters, digits or
// underscores, not followed by another letter) that neither the QSO nor the
// table holds resolves to nothing, never to its own text. A plain design has
// no rows and none of these names.
//
// "$${" and the next "}" enclose an optional part: it is left out, braces
// and all, when every macro in it resolves to nothing (a row the card does
// not have counts as nothing), and printed without its braces otherwise.
// "$${via $$QSL_VIA}" prints "via DL1ABC" or nothing. A part without any
// macro, and a "$${" without a closing brace, stay text as they stand, and a
// table name that begins with "$${" keeps its meaning.
class MacroResolver
{
public:
    MacroResolver(const QStringList &macroName, const QStringList &macroString, const QString &qslText,
                  const QList<QsoRecord> &cardQsos = {}, const FieldStyle &style = {});

    // The resolved text; nothing when the text names a QSO row beyond the
    // card's QSOs, which means the text is not drawn at all. A plain design
    // always gives a text.
    std::optional<QString> resolve(const QString &text) const;

    // The highest QSO row that text names, or 0 when it names none: the rows
    // a card must have for the text to be drawn.
    static qsizetype highestRow(const QString &text, const QStringList &macroName);

private:
    enum class Rows { None, Card, Unlimited };
    struct Match;
    struct Resolved;

    MacroResolver(const QStringList &macroName, Rows rows);
    // The first macro at or after from: returns its position and sets match,
    // or returns -1 when there is none.
    qsizetype nextMatch(const QString &text, qsizetype from, Match &match) const;
    // text with its macros resolved, optional parts not looked for.
    Resolved resolvePlain(const QString &text) const;
    // The winning name at the "$$" at position at; a zero length when none.
    Match matchAt(const QString &text, qsizetype at) const;
    // The QSO value named at position at, when the text there reads like a field.
    Match rowMatch(const QString &text, qsizetype at) const;

    QStringList m_macroName;
    QStringList m_macroString;
    QString m_qslText;
    QList<QsoRecord> m_cardQsos;
    FieldStyle m_style;
    Rows m_rows = Rows::None;
};
