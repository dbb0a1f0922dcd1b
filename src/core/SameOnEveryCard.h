#pragma once

#include "core/CardSnapshot.h"

#include <QList>

// Whether an object draws the same on every card of a batch over one
// design, so that it can be drawn once for all of them. Conservative: a text
// or QR code with any macro ("$$", which covers the QSL number, the QSO
// rows and the macro table) counts as the card's own, and so does every QSO
// table; pictures, boxes and lines never change from card to card.
bool drawsSameOnEveryCard(const CardSnapshot &card, ObjectRef ref);

// How many objects at the bottom of order (card's drawing order) draw the
// same on every card: the run that can be drawn once under all cards.
qsizetype sameOnEveryCardRun(const CardSnapshot &card, const QList<ObjectRef> &order);
