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
    LabelSheet labels; // with the sheet Labels
    int firstLabel = 0; // the first free label of the first sheet, from 0
    bool cutMarks = false;
    // Write the calibration sheet of labels into outputFolder (a PDF file),
    // with no design or log.
    bool calibration = false;
    QsoFilter filter;
    std::optional<qsizetype> perCard; // else the design's highest row
    std::optional<qint64> firstNumber; // else the design's QSL number
    QString namePattern;
    QString reportPath; // a report whose $$NAME: value lines apply to every card
    bool markSent = false;
    QString markSentTo; // the marked log goes here instead of over the log
    // Only the cards of this route (B, D, E or M; empty: all), and the route
    // marked as QSL_SENT_VIA.
    QString via;
    QString defaultVia = QStringLiteral("B"); // the route of cards whose QSOs name none
    bool bureauOrder = false; // sorted by bureau key, then routing call
    bool includeNoBureau = false;
    QString summaryCsv; // the count per bureau key goes into this file
    enum class Addresses { None, Labels, Envelope };
    Addresses addresses = Addresses::None;
    QString addressBook; // a CSV of calls and address lines
    QString envelope = QStringLiteral("DL");
    bool markAgain = false; // also QSOs marked as sent already
    int jobs = 0; // 0: one per core
    bool list = false;
    bool quiet = false;
};
