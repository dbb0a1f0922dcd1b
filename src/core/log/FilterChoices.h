#pragma once

#include <QString>
#include <QStringList>

// What a log's filter offers to choose from, in the order a radio amateur
// looks for it, each value once whatever the letter case it was logged in.

// The bands, lower case as ADIF writes them ("20m", "70cm"), from the longest
// wavelength to the shortest; names that ADIF does not know follow,
// alphabetically.
QStringList bandChoices(const QStringList &bands);
