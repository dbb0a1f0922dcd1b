#pragma once

#include <QImage>
#include <QList>
#include <QRect>

#include <utility>

// A card of a batch as it was composed: the picture, drawn over the batch's
// ground, and where the two may differ.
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
    // Rectangles of pixels outside which the picture is the ground; they
    // cover the same rows.
    QList<QRect> changedAreas;
};
