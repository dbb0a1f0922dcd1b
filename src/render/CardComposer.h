#pragma once

#include "core/CardSnapshot.h"

#include <QImage>
#include <QtGlobal>

#include <mutex>

// Composes full-size cards exactly as composeFinalImage() does, for a batch
// of cards on one background: the background on white is drawn once and
// shared, and each thread keeps its picture from card to card, starting each
// card from a copy of that background instead of a fresh card-sized picture.
// compose() may be called from several threads at once.
class CardComposer
{
public:
    // The card; null when it has no background or there is not enough
    // memory. It is the caller's, unshared.
    QImage compose(const CardSnapshot &card);
    // Gives a card that compose() made back to this thread, to be drawn over
    // for its next card. A picture still shared with anyone is left to them.
    void recycle(QImage &&card);

    // The background on white, as the full-size pass starts every card; null
    // without a background.
    QImage backgroundOf(const CardSnapshot &card);

private:
    std::mutex m_mutex;
    QImage m_background;
    // What m_background was drawn from: the picture's key, or a blank's size
    // and fill.
    qint64 m_backgroundKey = 0;
    QSize m_groundSize;
    QRgb m_groundFill = 0;
};
