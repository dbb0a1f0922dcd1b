#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>

// One block of call signs in the prefix table: a row of character positions,
// each a character ("D") or a class in brackets ("[A-R]", "[089]", "[AKNW]"),
// over the characters 0-9 and A-Z. It matches every call whose first
// characters fit it, position by position: "D[A-R]" is the ITU series
// DAA-DRZ, "U[A-I][089]" the Russian calls with a digit 0, 8 or 9 in the third
// place. A block written with a leading "=" matches only whole calls of its
// length: "=KG4[A-Z][A-Z]" matches KG4AB but not KG4ABC.
class PrefixPattern
{
public:
    static constexpr qsizetype kMaxPositions = 12;
    static constexpr int kCharacters = 36; // 0-9, A-Z

    // Reads one block, upper case. On a fault it returns false and says why in
    // error ("an unclosed “[”").
    static bool parse(QStringView text, PrefixPattern &pattern, QString &error);

    // A call as blocks read it: one bit per character, at the character's
    // place in 0-9, A-Z (none for any other), for the first kMaxPositions
    // characters; and its length. Worked out once for the many blocks a
    // call is held against.
    struct Call
    {
        std::array<quint64, kMaxPositions> bits{};
        qsizetype length = 0;
    };
    static Call callOf(QStringView call);

    bool matches(QStringView call) const { return matches(callOf(call)); }
    bool matches(const Call &call) const;

    qsizetype length() const { return m_positions.size(); }
    bool wholeCall() const { return m_wholeCall; }
    // How many different prefixes of its length it matches: the narrower of
    // two blocks of one length is the more particular.
    quint64 breadth() const { return m_breadth; }
    // The characters its first position takes, as a mask over 0-9, A-Z.
    quint64 firstMask() const { return m_positions.isEmpty() ? 0 : m_positions.first(); }
    // The characters it takes at position: every one beyond its length.
    quint64 maskAt(qsizetype position) const
    {
        return position < m_positions.size() ? m_positions[position] : (quint64(1) << kCharacters) - 1;
    }

    // The place of c in 0-9, A-Z, or -1.
    static int indexOf(QChar c);

private:
    QList<quint64> m_positions; // one mask per position, bit indexOf(c)
    quint64 m_breadth = 0;
    bool m_wholeCall = false;
};
