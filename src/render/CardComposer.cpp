#include "render/CardComposer.h"

#include "core/SameOnEveryCard.h"
#include "render/CardRenderer.h"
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

// picture made the ground of a new card: only where kept says it differs is
// copied when it was last drawn over this ground. False without memory.
bool restore(QImage &picture, const QImage &ground, const KeptPicture &kept)
{
    const bool alike = picture.size() == ground.size() && picture.format() == ground.format()
        && picture.bytesPerLine() == ground.bytesPerLine();
    if (!alike) {
        picture = ground.copy();
        return !picture.isNull();
    }
    if (kept.groundKey == ground.cacheKey()) {
        for (const QRect &area : kept.changed)
            copyArea(ground, picture, area);
    } else {
        copyArea(ground, picture, ground.rect());
    }
    picture.setDotsPerMeterX(ground.dotsPerMeterX());
    picture.setDotsPerMeterY(ground.dotsPerMeterY());
    return true;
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
    if (!restore(composed.picture, ground->picture, kept)) {
        kept.handedOut = nullptr;
        return {};
    }

    TouchedRows touched(composed.picture.size());
    QPainter painter(&composed.picture);
    painter.setFont(ground->font);
    painter.setPen(ground->pen);
    painter.setBrush(ground->brush);
    ObjectPainter objects(painter, 1.0, card);
    const ObjectReach reach(painter, card);
    for (qsizetype i = run; i < order.size(); ++i) {
        touched.add(reach.of(order.at(i)));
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
