#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// What a log's filter offers to choose from, in the order a radio amateur
// looks for it, each value once whatever the letter case it was logged in.

// The bands, lower case as ADIF writes them ("20m", "70cm"), from the longest
// wavelength to the shortest; names that ADIF does not know follow,
// alphabetically.
QStringList bandChoices(const QStringList &bands);

// A mode, upper case as ADIF writes it ("SSB"), with the submodes logged
// with it ("LSB", "USB"), alphabetically.
struct ModeChoice
{
    QString mode;
    QStringList submodes;

    friend bool operator==(const ModeChoice &, const ModeChoice &) = default;
};

// The modes of the MODE and SUBMODE pairs a log holds, alphabetically. A
// submode is offered under its mode only: a pair without a mode adds nothing.
QList<ModeChoice> modeChoices(const QList<std::pair<QString, QString>> &modesAndSubmodes);
