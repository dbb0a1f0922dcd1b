#pragma once

#include "render/CardFileNames.h"
#include "render/PictureExport.h"

#include <QString>

// What Make Cards is asked to do: which QSOs, where the cards go, and how
// the QSOs are marked when they are marked as sent.
struct MakeCardsRequest
{
    enum class Scope { Shown, Selected };
    enum class Target { Pictures, Pdf, Printer };

    Scope scope = Scope::Shown;
    Target target = Target::Pictures;
    QString folder;
    ExportFormat format = ExportFormat::Jpeg;
    QString namePattern = CardFileNames::kDefaultPattern;
    QString pdfPath;
    QString via; // QSL_SENT_VIA: B, D, E, M or empty
    QString defaultRoute = QStringLiteral("B"); // of cards whose QSOs name none: B, D or E
    bool includeNoBureau = false; // a bureau run keeps the countries without a bureau
    QString summaryCsv; // the bureau bundles as CSV, written here; empty for none
};
