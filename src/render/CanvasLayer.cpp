/*
 * Decides whether the kept layer picture still fits a Source and redraws it when not. holds()
 * compares the cheap inputs first (size, ratio, scale, hints, font, count), then ground and
 * macros, then each object below, skipping the per-object compare for a kind whose list storage is
 * still shared. layerOf() draws afresh on any mismatch, and keep() then records what it was drawn
 * from.
 */
#include "render/CanvasLayer.h"

#include "render/CanvasView.h"
#include "render/ObjectPainter.h"

#include <array>
#include <type_traits>

namespace {

// Whether object ref stands the same in a and in b.
bool sameObject(const CardSnapshot &a, const CardSnapshot &b, ObjectRef ref)
{
    return visitObjectList(a, ref.kind, [&](const auto &inA) {
        return visitObjectList(b, ref.kind, [&](const auto &inB) {
            // The generic lambdas are instantiated for every pair of list types; only matching
            // types can compare, and any other pair counts as different.
            if constexpr (std::is_same_v<decltype(inA), decltype(inB)>)
                return ref.index >= 0 && ref.index < inA.size() && ref.index < inB.size()
                    && inA.at(ref.index) == inB.at(ref.index);
            else
                return false;
        });
    });
}

// Whether a and b hold kind's objects in one shared list, which nothing has
// changed since they took it.
bool sameList(const CardSnapshot &a, const CardSnapshot &b, ObjectKind kind)
{
    return visitObjectList(a, kind, [&](const auto &inA) {
        return visitObjectList(b, kind, [&](const auto &inB) {
            // The same data pointer and size mean the two snapshots share one implicitly shared
            // list, so their objects are equal without comparing them; separately held equal lists
            // just fall back to sameObject.
            if constexpr (std::is_same_v<decltype(inA), decltype(inB)>)
                return inA.size() == inB.size() && inA.constData() == inB.constData();
            else
                return false;
        });
    });
}

bool sameQsos(const QList<QsoRecord> &a, const QList<QsoRecord> &b)
{
    if (a.size() != b.size())
        return false;
    if (a.constData() == b.constData())
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QsoRecord &x = a.at(i);
        const QsoRecord &y = b.at(i);
        if (x.fieldCount() != y.fieldCount())
            return false;
        // Fields are compared in order, so the same fields in another order count as different.
        for (qsizetype k = 0; k < x.fieldCount(); ++k) {
            if (x.nameAt(k) != y.nameAt(k) || x.valueAt(k) != y.valueAt(k))
                return false;
        }
    }
    return true;
}

// Whether texts resolve alike on a and on b.
bool sameMacros(const CardSnapshot &a, const CardSnapshot &b)
{
    // Everything that can change how a text resolves takes part.
    return a.qslText == b.qslText && a.macroName == b.macroName && a.macroString == b.macroString
        && a.fieldStyle == b.fieldStyle && sameQsos(a.cardQsos, b.cardQsos);
}

} // namespace

const QImage &CanvasLayer::layerOf(const Source &source, const std::function<void(QPainter &)> &drawGround)
{
    if (holds(source))
        return m_image;
    // Null when pixels is empty or memory runs out.
    m_image = QImage(source.pixels, QImage::Format_RGB32);
    m_boxes.clear();
    // keep() is skipped, so the next call draws again.
    if (m_image.isNull()) {
        m_order.clear();
        return m_image;
    }
    m_image.setDevicePixelRatio(source.pixelRatio);
    m_image.fill(Qt::white);
    QPainter painter(&m_image);
    // Clearing every hint first leaves exactly source.hints, since setRenderHints only adds hints.
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(source.hints);
    painter.setFont(source.font);
    drawGround(painter);
    CanvasView view;
    view.objectRefs = source.order;
    view.objectBoxes.reserve(source.below);
    drawCanvasObjects(painter, source.card, source.scale, view, 0, source.below);
    painter.end();
    m_boxes = view.objectBoxes;
    keep(source);
    return m_image;
}

bool CanvasLayer::holds(const Source &source) const
{
    const CardSnapshot &card = source.card;
    if (m_image.isNull() || m_image.size() != source.pixels || m_pixelRatio != source.pixelRatio
        || m_scale != source.scale || m_hints != source.hints || m_font != source.font
        || m_order.size() != source.below)
        return false;
    // The background is compared by cache key, since keep() dropped the picture itself.
    if (card.backgroundImage.cacheKey() != m_backgroundKey || card.blankPixels != m_card.blankPixels
        || card.blankFill != m_card.blankFill || !sameMacros(card, m_card))
        return false;
    // One flag per object kind, worked out once instead of for every object in the loop.
    std::array<bool, std::size(kAllObjectKinds)> shared{};
    for (std::size_t k = 0; k < shared.size(); ++k)
        shared[k] = sameList(card, m_card, kAllObjectKinds[k]);
    for (qsizetype position = 0; position < source.below; ++position) {
        const ObjectRef ref = source.order.at(position);
        if (ref != m_order.at(position))
            return false;
        const int k = kindPosition(ref.kind);
        // An object of a kind with no place in kAllObjectKinds is always compared by itself.
        if (!(k >= 0 && shared[static_cast<std::size_t>(k)]) && !sameObject(card, m_card, ref))
            return false;
    }
    return true;
}

void CanvasLayer::keep(const Source &source)
{
    // The values are shared with the design, not copied.
    m_card = source.card;
    // The layer does not hold the background picture; its key stands for it.
    m_card.backgroundImage = QImage();
    m_backgroundKey = source.card.backgroundImage.cacheKey();
    // Only the refs that were drawn are kept, matching the size check in holds().
    m_order = source.order.first(source.below);
    m_scale = source.scale;
    m_pixelRatio = source.pixelRatio;
    m_font = source.font;
    m_hints = source.hints;
}
