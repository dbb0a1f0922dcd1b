#pragma once

#include "core/Result.h"
#include "core/sending/PrefixPattern.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

// One row of the prefix table: the country that a set of call blocks belongs
// to, and the key its cards are sorted under for the bureau.
struct BureauRow
{
    QString key; // "DL"; a "#" stands for the call's area digit: "W#" makes W1..W0
    QList<int> dxcc; // the ADIF DXCC entity numbers of its calls; empty: not checked
    bool hasBureau = true; // false: the country has no QSL bureau
    QString country; // "Germany"
    qsizetype line = 0; // where it stands in its file, from 1
};

// The row that a call falls under, and its key for that call.
struct BureauMatch
{
    const BureauRow *row = nullptr;
    QString key; // "W4" for W4ABC under the row "W#"

    explicit operator bool() const { return row != nullptr; }
};

// The prefix table: rows of call blocks with the bureau key of each, read
// from a UTF-8 text file (resources/bureau-prefixes.txt describes the format
// and names its sources). A call falls under the row of its most particular
// block: a whole-call block first, then the longest block, then the
// narrowest, and of blocks as long and as narrow, the one further down the
// file, so that a row added at the end overrides.
//
// The text is outside input: it is read up to kMaxFileBytes, a line longer
// than kMaxLineLength or one that cannot be read is reported with its number
// in problems() and skipped, and the rows around it are kept.
class BureauTable
{
    Q_DECLARE_TR_FUNCTIONS(BureauTable)

public:
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;
    static constexpr qsizetype kMaxLineLength = 1000;
    static constexpr qsizetype kMaxProblems = 100; // listed one by one; the rest are counted

    static BureauTable parse(const QByteArray &bytes);
    // Reads the file at path into table. Fails when the file is missing,
    // unreadable, not a regular file, larger than kMaxFileBytes or holds no
    // row; the message names the file.
    static Result readFile(const QString &path, BureauTable &table);
    // The table that comes with the program.
    static const BureauTable &shipped();
    // "bureau-prefixes.txt" in the window's settings folder (on Linux
    // ~/.config/Dornvale/Dornvale), for the window and dornvale-batch alike:
    // a file there replaces the shipped table.
    static QString userFilePath();
    // The table in use: the file at userPath when there is one, else the
    // shipped table. A user's file that cannot be read leaves the shipped
    // table in use and says why in message; a file read with bad lines says
    // how many were skipped.
    static BureauTable load(const QString &userPath, QString &message);

    // The row for a call in upper case, as splitPortableCall() gives it.
    BureauMatch find(QStringView call) const;
    // The row whose country is name, without regard to letter case, spaces
    // and punctuation; nullptr when no row has it.
    const BureauRow *rowForCountry(const QString &name) const;

    const QList<BureauRow> &rows() const { return m_rows; }
    // "Line 12: ..." for every line that was skipped, at most kMaxProblems,
    // then one line that counts the others.
    const QStringList &problems() const { return m_problems; }

private:
    struct Block
    {
        PrefixPattern pattern;
        qsizetype row;
    };
    // Blocks by their first character (those with one there), the others
    // apart; each list most particular first.
    struct Index
    {
        std::array<QList<qsizetype>, 36> byFirst;
        QList<qsizetype> general;
        // The same lists cut down to the blocks that take a call's first two
        // characters, by the pair's number (first * 36 + second): most calls
        // are held against a handful of blocks, not all that start alike.
        std::vector<QList<qsizetype>> byPair;
        std::vector<QList<qsizetype>> generalByPair;
    };

    void addProblem(qsizetype line, const QString &message);
    void readLine(QStringView text, qsizetype line);
    void buildIndex();
    bool moreParticular(qsizetype a, qsizetype b) const;
    qsizetype bestIn(const Index &index, QStringView call, const PrefixPattern::Call &read) const;

    QList<BureauRow> m_rows;
    QList<Block> m_blocks;
    Index m_whole;
    Index m_prefix;
    QHash<QString, qsizetype> m_countries; // normalized name -> row
    QStringList m_problems;
    qsizetype m_problemCount = 0;
};

// A country's name as rowForCountry() compares it: upper case, letters and
// digits only.
QString normalizedCountry(const QString &name);
