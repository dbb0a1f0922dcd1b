#pragma once

#include "core/Result.h"
#include "render/PageSetup.h"

#include <QHash>
#include <QPointF>
#include <QString>
#include <QStringList>

// What Page Setup sets for printing and PDF: the sheet layout and how many
// cards the job has. Remembered between runs.
struct PrintSettings
{
    static constexpr int kMaxCards = 10000;

    PageSetup page;
    int cards = 1;
    // Each printer's own calibration, by the printer's name: added to the
    // page's offset when that printer prints.
    QHash<QString, QPointF> calibrations;
    // The sender's address on envelopes (kept where dornvale-batch reads it).
    QStringList returnAddress;

    // The page as printer prints it: its calibration added to the offset.
    PageSetup pageFor(const QString &printer) const;

    // The settings last saved, or the defaults; values out of range are
    // brought into range.
    static PrintSettings load();
    void save() const;

    // Why the card does not fit on the sheet (CardOutput::checkFits()), and
    // what to change in Page Setup.
    static QString withAdvice(const Result &notFitting);

    friend bool operator==(const PrintSettings &, const PrintSettings &) = default;
};
