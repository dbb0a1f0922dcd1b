#include "render/CardComposer.h"

#include "core/SameOnEveryCard.h"
#include "render/CardRenderer.h"
#include "render/ColorOver.h"
#include "render/ObjectPainter.h"
#include "render/ObjectReach.h"
#include "render/TouchedRows.h"

#include <QPainter>

#include <cstring>

namespace {

// This thread's card picture, kept between cards, and how it differs from
// the ground it was last drawn over.
struct KeptPicture
{
    QImage picture;
    qint64 groundKey = 0; // the ground's cacheKey
    QList<QRect> changed; // where it may differ from that ground
    const uchar *handedOut = nullptr; // the pixels of the picture given out
};

KeptPicture &keptPicture()
{
    thread_local KeptPicture kept;
    return kept;
}

AnyObject objectOf(const CardSnapshot &card, ObjectRef ref)
{
    return visitObjectList(card, ref.kind, [&](const auto &list) { return AnyObject(list.at(ref.index)); });
}

// Copies the pixels of area (within both) from from into to, both of one
// size and format, 32 bits per pixel.
void copyArea(const QImage &from, QImage &to, const QRect &area)
{
    const qsizetype stride = from.bytesPerLine();
    const qsizetype offset = qsizetype(area.left()) * 4;
    const auto bytes = static_cast<size_t>(area.width()) * 4;
    uchar *target = to.bits();
    const uchar *source = from.constBits();
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(target + y * stride + offset, source + y * stride + offset, bytes);
}

// area without the pixels of hole: up to four rectangles.
QList<QRect> outside(const QRect &area, const QRect &hole)
{
    const QRect common = area & hole;
    if (common.isEmpty())
        return {area};
    QList<QRect> parts;
    if (common.top() > area.top())
        parts.append(QRect(area.left(), area.top(), area.width(), common.top() - area.top()));
    if (common.left() > area.left())
        parts.append(QRect(area.left(), common.top(), common.left() - area.left(), common.height()));
    if (common.right() < area.right())
        parts.append(QRect(common.right() + 1, common.top(), area.right() - common.right(), common.height()));
    if (common.bottom() < area.bottom())
        parts.append(QRect(area.left(), common.bottom() + 1, area.width(), area.bottom() - common.bottom()));
    return parts;
}

// Gives picture the size and format of ground, keeping its pixels when it
// has them already. False without memory.
bool fitTo(QImage &picture, const QImage &ground, KeptPicture &kept)
{
    const bool alike = picture.size() == ground.size() && picture.format() == ground.format()
        && picture.bytesPerLine() == ground.bytesPerLine();
    if (!alike) {
        picture = QImage(ground.size(), ground.format());
        kept.groundKey = 0; // nothing of it is the ground yet
    }
    picture.setDotsPerMeterX(ground.dotsPerMeterX());
    picture.setDotsPerMeterY(ground.dotsPerMeterY());
    return !picture.isNull() && picture.bytesPerLine() == ground.bytesPerLine();
}

// picture made the ground of a new card, but for the pixels of filled, which
// get box's colour over the ground's: only where kept says it differs is
// copied when it was last drawn over this ground.
void restore(QImage &picture, const QImage &ground, const KeptPicture &kept, const QRect &filled, QRgb color)
{
    const QList<QRect> changed = kept.groundKey == ground.cacheKey() ? kept.changed : QList<QRect>{ground.rect()};
    for (const QRect &area : changed) {
        for (const QRect &part : outside(area, filled))
            copyArea(ground, picture, part);
    }
    colorOver(ground, picture, filled, color);
}

} // namespace

std::shared_ptr<const CardComposer::Ground>
CardComposer::drawGround(const CardSnapshot &card, const QList<ObjectRef> &order, const QList<AnyObject> &shared)
{
    auto ground = std::make_shared<Ground>();
    ground->picture = QImage(card.pixelSize(), QImage::Format_RGB32);
    if (ground->picture.isNull()) // not enough memory for a picture this large
        return nullptr;
    ground->backgroundKey = card.backgroundImage.isNull() ? 0 : card.backgroundImage.cacheKey();
    ground->blankFill = card.blankFill.rgba();
    ground->objects = shared;
    // As composeFinalImage() starts: white shows where the background is
    // transparent.
    ground->picture.fill(Qt::white);
    QPainter painter(&ground->picture);
    drawCardGround(painter, card);
    ObjectPainter objects(painter, 1.0, card);
    for (qsizetype i = 0; i < shared.size(); ++i)
        objects.draw(order.at(i), ObjectPainter::Mark::None);
    ground->font = painter.font();
    ground->pen = painter.pen();
    ground->brush = painter.brush();
    painter.end();
    return ground;
}

std::shared_ptr<const CardComposer::Ground> CardComposer::groundFor(const CardSnapshot &card,
                                                                    const QList<AnyObject> &shared)
{
    const std::lock_guard lock(m_mutex);
    const Ground *ground = m_ground.get();
    const bool same = ground && ground->picture.size() == card.pixelSize()
        && ground->backgroundKey == (card.backgroundImage.isNull() ? 0 : card.backgroundImage.cacheKey())
        && ground->blankFill == card.blankFill.rgba() && ground->objects == shared;
    if (!same) {
        m_ground.reset(); // the old ground's memory goes before the new one's comes
        m_ground = drawGround(card, card.drawingOrder(), shared);
    }
    return m_ground;
}

ComposedCard CardComposer::compose(const CardSnapshot &card)
{
    if (!card.hasCard())
        return {};
    const QList<ObjectRef> order = card.drawingOrder();
    const qsizetype run = sameOnEveryCardRun(card, order);
    QList<AnyObject> shared;
    shared.reserve(run);
    for (qsizetype i = 0; i < run; ++i)
        shared.append(objectOf(card, order.at(i)));
    const std::shared_ptr<const Ground> ground = groundFor(card, shared);
    if (!ground)
        return {};

    KeptPicture &kept = keptPicture();
    ComposedCard composed;
    composed.ground = ground->picture;
    composed.picture = std::move(kept.picture);
    kept.picture = QImage();
    kept.handedOut = nullptr;
    if (!fitTo(composed.picture, ground->picture, kept))
        return {};

    TouchedRows touched(composed.picture.size());
    QPainter painter(&composed.picture);
    painter.setFont(ground->font);
    painter.setPen(ground->pen);
    painter.setBrush(ground->brush);
    ObjectPainter objects(painter, 1.0, card);
    // The box of a text right over the ground is blended from the ground
    // while the card is restored, instead of over the restored pixels.
    const TextObjectPainter::FilledBox box =
        run < order.size() ? objects.filledBox(order.at(run)) : TextObjectPainter::FilledBox();
    restore(composed.picture, ground->picture, kept, box.pixels, box.color);
    const ObjectReach reach(painter, card);
    for (qsizetype i = run; i < order.size(); ++i) {
        touched.add(reach.of(order.at(i)));
        if (i == run && !box.pixels.isEmpty())
            objects.drawAroundFilled(order.at(i), box.pixels);
        else
            objects.draw(order.at(i), ObjectPainter::Mark::None);
    }
    painter.end();

    composed.changedRows = touched.ranges();
    composed.changedAreas = touched.rects();
    kept.groundKey = ground->picture.cacheKey();
    kept.changed = touched.rects();
    kept.handedOut = composed.picture.constBits();
    return composed;
}

void CardComposer::recycle(QImage &&card)
{
    KeptPicture &kept = keptPicture();
    if (!card.isNull() && card.isDetached() && card.constBits() == kept.handedOut)
        kept.picture = std::move(card);
}
