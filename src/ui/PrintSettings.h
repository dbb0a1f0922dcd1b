#pragma once

#include "core/Result.h"
#include "render/PageSetup.h"

#include <QString>

// What Page Setup sets for printing and PDF: the sheet layout and how many
// cards the job has. Remembered between runs.
struct PrintSettings
{
    static constexpr int kMaxCards = 10000;

    PageSetup page;
    int cards = 1;

    // The settings last saved, or the defaults; values out of range are
    // brought into range.
    static PrintSettings load();
    void save() const;

    // Why the card does not fit on the sheet (CardOutput::checkFits()), and
    // what to change in Page Setup.
    static QString withAdvice(const Result &notFitting);

    friend bool operator==(const PrintSettings &, const PrintSettings &) = default;
};
