#include "ui/log/LogSession.h"

#include "core/CardDocument.h"
#include "core/log/CardParameters.h"

#include <algorithm>

LogSession::LogSession(QObject *parent)
    : QObject(parent)
{
}

void LogSession::followDocument(const CardDocument *document)
{
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (!m_document)
        return;
    // The rows a design names change with its texts and its macro table.
    connect(m_document, &CardDocument::objectAdded, this, &LogSession::readCardParameters);
    connect(m_document, &CardDocument::objectRemoved, this, &LogSession::readCardParameters);
    connect(m_document, &CardDocument::objectChanged, this, &LogSession::readCardParameters);
    connect(m_document, &CardDocument::macrosChanged, this, &LogSession::readCardParameters);
    connect(m_document, &CardDocument::designReset, this, &LogSession::readCardParameters);
    connect(m_document, &CardDocument::qslTextChanged, this, &LogSession::readCardParameters);
    readCardParameters();
}

void LogSession::readCardParameters()
{
    const CardParameters parameters = CardParameters::ofDesign(m_document->design(), m_document->qslText());
    setCardParameters(parameters.perCard, parameters.firstNumber);
}

void LogSession::setLog(std::shared_ptr<const AdifLog> log)
{
    // The card shown stays the card of the same QSO where it can.
    const QslCard *shown = card();
    const qsizetype firstRecord = shown && !shown->records.isEmpty() ? shown->records.constFirst() : -1;
    std::shared_ptr<const LogIndex> index = log ? std::make_shared<const LogIndex>(*log) : nullptr;
    m_model.setLog(std::move(log), std::move(index));
    emit indexed();
    regroup();
    if (firstRecord >= 0 && cardOfRecord(firstRecord) >= 0)
        setCurrentCard(cardOfRecord(firstRecord));
}

LogSession::OpeningCards LogSession::cardsFor(const LogIndex &index, const CardRequest &request)
{
    // As LogTableModel::chosen() chooses them.
    std::vector<char> matches(static_cast<size_t>(index.size()));
    QList<qsizetype> chosen;
    for (qsizetype i = 0; i < index.size(); ++i) {
        matches[static_cast<size_t>(i)] = index.matches(i, request.filter) ? 1 : 0;
        if (matches[static_cast<size_t>(i)] && index.canGoOnCard(i))
            chosen.append(i);
    }
    CardPlaces places;
    places.qsoCount = chosen.size(); // every QSO chosen goes on a card
    QList<QslCard> cards = index.group(chosen, request.perCard, request.firstNumber, &places.cardOfRecord);
    return {std::move(cards), std::move(places), std::move(matches), request.settings};
}

LogSession::Shown LogSession::openLog(std::shared_ptr<const AdifLog> log, std::shared_ptr<const LogIndex> index,
                                      OpeningCards cards)
{
    Shown before{m_model.log(), m_model.sharedIndex(), std::move(m_grouping)};
    // What the filter lets through was worked out with the cards, for the
    // filter of the moment.
    const bool current = cards.settings == m_settings;
    m_model.setLog(std::move(log), std::move(index), current ? std::move(cards.matches) : std::vector<char>());
    emit indexed();
    if (current && m_model.isIndexed())
        showCards(std::move(cards.cards), std::move(cards.places));
    else
        regroup();
    return before;
}

void LogSession::setFilter(const QsoFilter &filter)
{
    ++m_settings;
    m_model.setFilter(filter);
    regroup();
}

void LogSession::setCardParameters(qsizetype perCard, qint64 firstNumber)
{
    perCard = std::max<qsizetype>(perCard, 1);
    if (perCard == m_perCard && firstNumber == m_firstNumber)
        return;
    const qsizetype current = m_current;
    ++m_settings;
    m_perCard = perCard;
    m_firstNumber = firstNumber;
    regroup();
    if (current >= 0 && current < m_grouping.cards.size())
        setCurrentCard(current);
}

void LogSession::regroup()
{
    if (!log() || !m_model.isIndexed()) {
        showCards({}, {});
        return;
    }
    const QList<qsizetype> chosen = m_model.chosen();
    CardPlaces places;
    places.qsoCount = chosen.size();
    QList<QslCard> cards = m_model.logIndex().group(chosen, m_perCard, m_firstNumber, &places.cardOfRecord);
    showCards(std::move(cards), std::move(places));
}

void LogSession::showCards(QList<QslCard> cards, CardPlaces places)
{
    m_grouping = CardGrouping{};
    m_cardOfRecord.clear();
    m_qsoCount = 0;
    if (log() && m_model.isIndexed()) {
        m_grouping.cards = std::move(cards);
        m_grouping.nextNumber = m_firstNumber + m_grouping.cards.size();
        m_cardOfRecord = std::move(places.cardOfRecord);
        m_qsoCount = places.qsoCount;
    }
    m_current = m_grouping.cards.isEmpty() ? -1 : 0;
    emit cardsChanged();
    emit currentCardChanged(m_current);
}

const QslCard *LogSession::card() const
{
    return m_current >= 0 && m_current < m_grouping.cards.size() ? &m_grouping.cards.at(m_current) : nullptr;
}

void LogSession::setCurrentCard(qsizetype index)
{
    if (m_grouping.cards.isEmpty())
        return;
    index = std::clamp<qsizetype>(index, 0, m_grouping.cards.size() - 1);
    if (index == m_current)
        return;
    m_current = index;
    emit currentCardChanged(m_current);
}

void LogSession::stepCard(int delta)
{
    if (m_current >= 0)
        setCurrentCard(m_current + delta);
}

qsizetype LogSession::cardOfRecord(qsizetype record) const
{
    return record >= 0 && static_cast<size_t>(record) < m_cardOfRecord.size() ? m_cardOfRecord[record] : -1;
}
