#pragma once

#include "core/CardSize.h"
#include "render/CardFileNames.h"
#include "render/CardList.h"
#include "render/PageSetup.h"
#include "render/PageSink.h"
#include "render/PictureExport.h"

#include <QString>

#include <memory>
#include <variant>

// Picture files in a folder, one per card, named from a pattern
// (CardFileNames).
struct PictureFolder
{
    QString folder;
    ExportFormat format = ExportFormat::Jpeg;
    QString namePattern = CardFileNames::kDefaultPattern;
};

// Pages: the cards at their size on sheets as setup lays them out, into a
// PDF file or onto a printer.
struct PageOutput
{
    PageSetup setup;
    std::shared_ptr<PageSink> sink;
};

// What a CardOutput is asked to make: the cards, their size on paper, and
// where they go.
struct CardsRequest
{
    CardList cards;
    CardSize printSize;
    std::variant<PictureFolder, PageOutput> output = PictureFolder();
    int jobs = 0; // pictures are made on this many threads; 0: one per core
};
