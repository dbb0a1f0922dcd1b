#include "render/CardSink.h"

Result CardSink::prepare(qsizetype index, QImage &card, const QImage & /*background*/, PreparedCard &prepared) const
{
    if (card.isNull())
        return Result::failure(
            QStringLiteral("Card %1 could not be made; there may not be enough memory for a card this large.")
                .arg(index + 1));
    prepared.picture = std::move(card);
    return Result::success();
}
