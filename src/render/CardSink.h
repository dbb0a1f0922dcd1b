#pragma once

#include "core/Result.h"
#include "render/ComposedCard.h"

#include <QByteArray>
#include <QImage>
#include <QtGlobal>

// A composed card on its way to where it goes: the picture itself, or what a
// sink made of it (a file's bytes).
struct PreparedCard
{
    QImage picture;
    QByteArray data;
};

// Where the cards of a batch go: picture files in a folder, or the pages of a
// document. The batch engine composes each card and hands it over in two
// steps, so that the costly part runs on every core and the output still
// comes out in card order.
class CardSink
{
public:
    virtual ~CardSink() = default;

    // Turns the composed card (its picture null when it could not be made)
    // into what write() takes. Runs on worker threads for several cards at
    // once, so it must only read the sink. The picture is unshared: taking
    // it (moving it away) keeps it. A picture left in place is drawn over for
    // a later card, so its pixels must stay as they are (its resolution may
    // change). By default hands the picture on.
    virtual Result prepare(qsizetype index, ComposedCard &card, PreparedCard &prepared) const;

    // Puts one prepared card where it goes. Called on the engine's thread,
    // once per card, in card order; never for a card after a failure or a
    // cancel.
    virtual Result write(qsizetype index, PreparedCard &prepared) = 0;
};
