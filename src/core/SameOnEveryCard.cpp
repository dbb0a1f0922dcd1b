/*
 * Decides which objects look the same on every card. A text or QR code counts only when it holds
 * no "$$".
 */
#include "core/SameOnEveryCard.h"

namespace {

bool hasMacro(const QString &text)
{
    return text.contains(QLatin1String("$$"));
}

} // namespace

bool drawsSameOnEveryCard(const CardSnapshot &card, ObjectRef ref)
{
    if (ref.index < 0 || ref.index >= objectCount(card, ref.kind))
        return false;
    switch (ref.kind) {
    case ObjectKind::Text: return !hasMacro(card.textObjects.at(ref.index).text);
    case ObjectKind::QrCode: return !hasMacro(card.objects.qrCodes.at(ref.index).content);
    case ObjectKind::QsoTable: return false;
    case ObjectKind::Box:
    case ObjectKind::Line:
    case ObjectKind::Picture: return true;
    }
    return false;
}

qsizetype sameOnEveryCardRun(const CardSnapshot &card, const QList<ObjectRef> &order)
{
    qsizetype run = 0;
    // The run stops at the first object that differs per card. For a box, then a text with "$$",
    // then a line, the run is 1.
    while (run < order.size() && drawsSameOnEveryCard(card, order.at(run)))
        ++run;
    return run;
}
