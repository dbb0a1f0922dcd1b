#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

// The addresses a user keeps for calls whose QSOs give none, QSL managers
// above all: a CSV file, one call a line, then its address lines
// ("DL1ABC,Hans Muster,Hauptstr. 1,12345 Berlin,Germany"). Fields may be
// quoted ("a, b" and "" for a quote); blank lines and lines that start with
// "#" are skipped; a call listed again replaces the one before.
//
// The file is outside input: it is read up to kMaxFileBytes, a line longer
// than kMaxLineLength, with more than kMaxLines address lines or with a call
// that is no call is reported with its number in problems() and skipped.
class AddressBook
{
    Q_DECLARE_TR_FUNCTIONS(AddressBook)

public:
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr qsizetype kMaxLineLength = 2000;
    static constexpr qsizetype kMaxLines = 8;
    static constexpr qsizetype kMaxProblems = 100;

    static AddressBook parse(const QByteArray &bytes);
    // Fails when the file is missing, unreadable, not a regular file or
    // larger than kMaxFileBytes; the message names the file.
    static Result readFile(const QString &path, AddressBook &book);

    // The address lines of call (any letter case); empty when unknown.
    QStringList address(QStringView call) const;
    qsizetype size() const { return m_addresses.size(); }
    const QStringList &problems() const { return m_problems; }

private:
    void readLine(QStringView text, qsizetype line);
    void addProblem(qsizetype line, const QString &message);

    QHash<QString, QStringList> m_addresses;
    QStringList m_problems;
    qsizetype m_problemCount = 0;
};

// A multi-line text as lines: split at CR LF, CR or LF, each line trimmed,
// empty ones left out. ADIF's ADDRESS holds its lines this way.
QStringList addressLines(const QString &text);
