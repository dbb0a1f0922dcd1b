// Indexes arbitrary logs as the window does, while they are read. Whatever the
// log, the reader tells of each record it keeps, in order, once; the index
// made so, from the records or from where the reader found their values, on
// the reading's thread or on a thread of the index's own, is the one made
// from the whole log afterwards; and it says of every QSO what the log engine
// says (filtered by the index, pending or not, by a call, whether it can go
// on a card, and the cards its QSOs make).

#include "FuzzCheck.h"

#include "core/log/AdifReader.h"
#include "core/log/BackgroundLogIndexBuilder.h"
#include "core/log/CardGrouping.h"
#include "core/log/LogIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    LogIndexBuilder builder, fromValues;
    BackgroundLogIndexBuilder background, backgroundFromValues;
    qsizetype told = 0;
    QList<qint64> eors;
    const AdifLog log = parseAdif(bytes, [&](const AdifClosedRecord &closed) {
        const QsoRecord &record = closed;
        builder.add(record);
        background.add(record);
        fromValues.add(closed);
        backgroundFromValues.add(closed);
        ++told;
        eors.append(record.eorOffset);
    });
    fuzzCheck(told == log.records.size());
    for (qsizetype i = 0; i < log.records.size(); ++i)
        fuzzCheck(eors[i] == log.records[i].eorOffset);
    const LogIndex index = builder.take();
    fuzzCheck(index == LogIndex(log));
    fuzzCheck(background.take() == index);
    fuzzCheck(fromValues.take() == index);
    fuzzCheck(backgroundFromValues.take() == index);
    QsoFilter pending;
    pending.pendingOnly = true;
    QsoFilter calls;
    calls.call = QStringLiteral("*a*");
    for (qsizetype i = 0; i < log.records.size(); ++i) {
        const QsoRecord &record = log.records.at(i);
        fuzzCheck(index.matches(i, pending) == pending.matches(record));
        fuzzCheck(index.matches(i, calls) == calls.matches(record));
        fuzzCheck(index.canGoOnCard(i)
                  == (record.eorOffset >= 0 && !record.value(QLatin1StringView("CALL")).trimmed().isEmpty()));
    }
    const QList<qsizetype> chosen = QsoFilter().chosen(log);
    for (const qsizetype perCard : {1, 2}) {
        const QList<QslCard> cards = index.group(chosen, perCard, 1);
        const CardGrouping expected = CardGrouping::group(log, chosen, perCard, 1);
        fuzzCheck(cards.size() == expected.cards.size());
        for (qsizetype c = 0; c < cards.size(); ++c) {
            fuzzCheck(cards[c].number == expected.cards[c].number);
            fuzzCheck(cards[c].ownStation == expected.cards[c].ownStation);
            fuzzCheck(cards[c].call == expected.cards[c].call);
            fuzzCheck(cards[c].records == expected.cards[c].records);
        }
    }
    return 0;
}
