#pragma once

#include <QImage>
#include <QList>

#include <utility>

// A card of a batch as it was composed: the picture, drawn over the batch's
// ground, and the rows in which the two may differ.
struct ComposedCard
{
    // The card; null when it has no background or there is not enough memory.
    QImage picture;
    // What the card was drawn over: the background on white with the objects
    // that are the same on every card; null without a card.
    QImage ground;
    // [top, bottom) ranges of rows, top to bottom, outside which the picture
    // is the ground pixel for pixel.
    QList<std::pair<int, int>> changedRows;
};
