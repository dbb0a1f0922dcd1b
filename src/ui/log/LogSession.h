#pragma once

#include "core/log/AdifLog.h"
#include "core/log/CardGrouping.h"
#include "ui/log/LogTableModel.h"

#include <QObject>

#include <memory>
#include <vector>

class CardDocument;

// An open log beside a design: its table, the cards that the QSOs the filter
// lets through make, and the card being previewed. The cards follow the
// design's QSOs per card and its first QSL number (setCardParameters), which
// followDocument() keeps in step with a document's edits.
class LogSession : public QObject
{
    Q_OBJECT
public:
    explicit LogSession(QObject *parent = nullptr);

    // From now on the cards follow document: the QSO rows its texts name and
    // its QSL number, read now and after every edit that can change them.
    void followDocument(const CardDocument *document);

    // Replaces the log (keeping filter and sorting, and the card shown where
    // it can); nullptr closes it.
    void setLog(std::shared_ptr<const AdifLog> log);
    // What the cards of a log being opened are made by: the filter and the
    // card parameters of the moment, and the version of those settings.
    struct CardRequest
    {
        QsoFilter filter;
        qsizetype perCard = 1;
        qint64 firstNumber = 1;
        quint64 settings = 0;
    };
    CardRequest cardRequest() const { return {m_model.filter(), m_perCard, m_firstNumber, m_settings}; }
    // Where the QSOs of cards are: the card of each record (-1 for none), and
    // the number of QSOs on them.
    struct CardPlaces
    {
        std::vector<qsizetype> cardOfRecord;
        qsizetype qsoCount = 0;
    };
    // The cards of a log being opened, made on any thread as request asks,
    // where their QSOs are, and which of its QSOs the filter lets through.
    struct OpeningCards
    {
        QList<QslCard> cards;
        CardPlaces places;
        std::vector<char> matches; // per record
        quint64 settings = 0;
    };
    static OpeningCards cardsFor(const LogIndex &index, const CardRequest &request);

    // What the session showed before it took another log, for the caller to
    // let go of where it likes: a large log takes a while to free.
    struct Shown
    {
        std::shared_ptr<const AdifLog> log;
        std::shared_ptr<const LogIndex> index;
        CardGrouping grouping;
    };
    // Shows a log just opened, with its index made as it was read: the table,
    // the filter's choices, the counts and the cards come together. The
    // cards made as it was read are taken when the settings they were made
    // by have not changed since; else they are made anew. Returns what was
    // shown before.
    [[nodiscard]] Shown openLog(std::shared_ptr<const AdifLog> log, std::shared_ptr<const LogIndex> index,
                                OpeningCards cards);
    const std::shared_ptr<const AdifLog> &log() const { return m_model.log(); }
    bool isOpen() const { return log() != nullptr; }

    LogTableModel &model() { return m_model; }
    const LogTableModel &model() const { return m_model; }

    void setFilter(const QsoFilter &filter);
    // Regroups when the QSOs per card or the first number changed.
    void setCardParameters(qsizetype perCard, qint64 firstNumber);
    qsizetype perCard() const { return m_perCard; }
    qint64 firstNumber() const { return m_firstNumber; }

    const CardGrouping &grouping() const { return m_grouping; }
    qsizetype qsoCount() const { return m_qsoCount; } // QSOs on the cards

    // The card previewed, -1 for none (no cards).
    qsizetype currentCard() const { return m_current; }
    const QslCard *card() const;
    void setCurrentCard(qsizetype index);
    void stepCard(int delta);
    // The card record is on, or -1.
    qsizetype cardOfRecord(qsizetype record) const;

signals:
    // The log's index is there: bands and modes to offer, filters to apply.
    void indexed();
    // The cards were made anew (filter, log or parameters changed).
    void cardsChanged();
    void currentCardChanged(qsizetype index);

private:
    void readCardParameters();
    void regroup();
    void showCards(QList<QslCard> cards, CardPlaces places);

    const CardDocument *m_document = nullptr;

    LogTableModel m_model;
    CardGrouping m_grouping;
    std::vector<qsizetype> m_cardOfRecord;
    qsizetype m_qsoCount = 0;
    qsizetype m_perCard = 1;
    qint64 m_firstNumber = 1;
    qsizetype m_current = -1;
    // Counts the changes of the filter and the card parameters; from 1, so
    // that cards made for no request never pass for the current ones.
    quint64 m_settings = 1;
};
