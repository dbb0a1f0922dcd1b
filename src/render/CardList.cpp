#include "render/CardList.h"

CardList::CardList(CardSnapshot design, std::shared_ptr<const AdifLog> log, QList<QslCard> cards)
    : m_design(std::move(design))
    , m_log(std::move(log))
    , m_cards(std::move(cards))
{
}

CardList CardList::copies(CardSnapshot design, int count)
{
    CardList list;
    list.m_design = std::move(design);
    list.m_cards.resize(std::max(0, count));
    return list;
}

CardSnapshot CardList::at(qsizetype index) const
{
    if (!m_log)
        return m_design;
    return mergedCard(m_design, m_cards.at(index), *m_log);
}
