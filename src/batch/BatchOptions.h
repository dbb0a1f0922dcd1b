#pragma once

#include "core/log/QsoFilter.h"
#include "render/PageSetup.h"
#include "render/PictureExport.h"

#include <QString>

#include <optional>

// What one run of dornvale-batch is asked to do.
struct BatchOptions
{
    QString designPath;
    QString logPath;
    QString outputFolder; // where the cards go; not needed for a list
    ExportFormat format = ExportFormat::Jpeg;
    // All cards into one PDF (outputFolder is then the PDF file, or a folder
    // to put it in), laid out on sheets of this kind.
    bool pdf = false;
    PageSetup::Sheet sheet = PageSetup::Sheet::Card;
    bool cutMarks = false;
    QsoFilter filter;
    std::optional<qsizetype> perCard; // else the design's highest row
    std::optional<qint64> firstNumber; // else the design's QSL number
    QString namePattern;
    QString reportPath; // a report whose $$NAME: value lines apply to every card
    bool markSent = false;
    QString markSentTo; // the marked log goes here instead of over the log
    QString via; // B, D, E or M; empty for none
    bool markAgain = false; // also QSOs marked as sent already
    int jobs = 0; // 0: one per core
    bool list = false;
    bool quiet = false;
};
