#pragma once

#include "render/PageSetup.h"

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

    friend bool operator==(const PrintSettings &, const PrintSettings &) = default;
};
