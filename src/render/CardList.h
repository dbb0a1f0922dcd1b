#pragma once

#include "core/CardSnapshot.h"
#include "core/log/AdifLog.h"
#include "core/log/QslCard.h"

#include <QList>
#include <QSize>
#include <QtGlobal>

#include <memory>

// The cards of one output, in order: the design merged with the QSOs and the
// QSL number of each card of a log, or the design as it stands, a number of
// times. Every value is shared, not copied, and a card is drawn only when it
// is asked for, so a list of a thousand cards holds none of them.
class CardList
{
public:
    CardList() = default;
    // design: the design as drawn without a log (no QSO rows).
    CardList(CardSnapshot design, std::shared_ptr<const AdifLog> log, QList<QslCard> cards);
    // count copies of design, as Print and Save PDF make them.
    static CardList copies(CardSnapshot design, int count);

    qsizetype size() const { return m_cards.size(); }
    bool isEmpty() const { return m_cards.isEmpty(); }
    // The card at index as it is drawn. Only reads: safe on several threads.
    CardSnapshot at(qsizetype index) const;
    // The cards of the log (for copies: as many as there are, without QSOs).
    const QList<QslCard> &cards() const { return m_cards; }
    const std::shared_ptr<const AdifLog> &log() const { return m_log; }
    // The size of every card in pixels: the design's picture or blank stock.
    QSize pixels() const { return m_design.pixelSize(); }

private:
    CardSnapshot m_design;
    std::shared_ptr<const AdifLog> m_log; // none for copies
    QList<QslCard> m_cards;
};
