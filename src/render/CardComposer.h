#pragma once

#include "core/CardSnapshot.h"
#include "core/objects/AnyObject.h"
#include "render/ComposedCard.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPen>
#include <QtGlobal>

#include <memory>
#include <mutex>

// Composes full-size cards exactly as composeFinalImage() does, for a batch
// of cards over one design. The ground, the background on white with the
// objects at the bottom of the stacking order that are the same on every
// card (drawsSameOnEveryCard), is drawn once and shared. Each thread keeps
// its picture from card to card: it starts each card by restoring from the
// ground the rows that the last card touched, and draws only the objects
// above the ground, recording the rows they reach. compose() may be called
// from several threads at once.
class CardComposer
{
public:
    // The card, over its ground. The picture is the caller's, unshared.
    ComposedCard compose(const CardSnapshot &card);
    // Gives the picture of this thread's last card back, to be drawn over
    // for its next card; its pixels must be as compose() left them. Any
    // other picture, or one still shared, is left to its holders.
    void recycle(QImage &&card);

private:
    // The ground and what it was drawn from.
    struct Ground
    {
        QImage picture;
        qint64 backgroundKey = 0; // the background picture's key, 0 for blank stock
        QRgb blankFill = 0;
        QList<AnyObject> objects; // drawn over the background, bottom first
        // The painter's state after the last of them, as the next object
        // would find it in a single pass.
        QFont font;
        QPen pen;
        QBrush brush;
    };

    // The ground for card whose bottom objects are shared; null without a
    // card or memory for it.
    std::shared_ptr<const Ground> groundFor(const CardSnapshot &card, const QList<AnyObject> &shared);
    static std::shared_ptr<const Ground> drawGround(const CardSnapshot &card, const QList<ObjectRef> &order,
                                                    const QList<AnyObject> &shared);

    std::mutex m_mutex;
    std::shared_ptr<const Ground> m_ground;
};
