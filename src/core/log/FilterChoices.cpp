/*
 * Turns the band names and mode and submode pairs found in a log into the lists a filter offers.
 * Bands are trimmed, lower-cased and ranked by their place in a fixed ADIF band table, with
 * unknown names after it. Modes are trimmed, upper-cased and gathered with their submodes in
 * sorted containers, so each value comes out once whatever its logged case.
 */
#include "core/log/FilterChoices.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace {

// ADIF's bands from the longest wavelength to the shortest.
const char *const kBands[] = {"2190m", "630m", "560m",  "160m", "80m",  "60m",  "40m", "30m", "20m",
                              "17m",   "15m",  "12m",   "10m",  "8m",   "6m",   "5m",  "4m",  "2m",
                              "1.25m", "70cm", "33cm",  "23cm", "13cm", "9cm",  "6cm", "3cm", "1.25cm",
                              "6mm",   "4mm",  "2.5mm", "2mm",  "1mm",  "submm"};

// The band's place in kBands; past its end for a name ADIF does not know.
int bandRank(const QString &band)
{
    // A linear search of the table. An unknown name leaves known at the end iterator, so its rank
    // is the table's size, 33, which sorts after every known band.
    const auto known = std::find_if(std::begin(kBands), std::end(kBands),
                                    [&band](const char *name) { return band == QLatin1StringView(name); });
    return int(std::distance(std::begin(kBands), known));
}

} // namespace

QStringList bandChoices(const QStringList &bands)
{
    // Pairs of rank and name: the set drops duplicates and sorts by rank, then by name, so unknown
    // bands, which all share one rank, come out alphabetically. For example, "20M " and "20m" both
    // become (8, "20m"), once.
    std::set<std::pair<int, QString>> ordered;
    for (const QString &band : bands) {
        const QString name = band.trimmed().toLower();
        if (!name.isEmpty())
            ordered.emplace(bandRank(name), name);
    }
    QStringList choices;
    choices.reserve(qsizetype(ordered.size()));
    for (const auto &[rank, name] : ordered)
        choices.append(name);
    return choices;
}

QList<ModeChoice> modeChoices(const QList<std::pair<QString, QString>> &modesAndSubmodes)
{
    // std::map keeps the modes alphabetical and std::set their submodes. operator[] creates the
    // entry even when the submode is blank, so a mode logged without submodes still appears, with
    // an empty list.
    std::map<QString, std::set<QString>> submodesOf;
    for (const auto &[mode, submode] : modesAndSubmodes) {
        const QString modeName = mode.trimmed().toUpper();
        if (modeName.isEmpty())
            continue;
        std::set<QString> &submodes = submodesOf[modeName];
        const QString submodeName = submode.trimmed().toUpper();
        // A submode equal to its own mode, as in "SSB"/"SSB", is not offered under itself.
        if (!submodeName.isEmpty() && submodeName != modeName)
            submodes.insert(submodeName);
    }
    QList<ModeChoice> choices;
    choices.reserve(qsizetype(submodesOf.size()));
    for (const auto &[mode, submodes] : submodesOf)
        choices.append({mode, QStringList(submodes.begin(), submodes.end())});
    return choices;
}
