#include "render/CardSink.h"

Result CardSink::prepare(qsizetype index, ComposedCard &card, PreparedCard &prepared) const
{
    if (card.picture.isNull())
        return Result::failure(
            QStringLiteral("Card %1 could not be made; there may not be enough memory for a card this large.")
                .arg(index + 1));
    prepared.picture = std::move(card.picture);
    return Result::success();
}
