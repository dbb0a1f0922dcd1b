#include "render/ObjectReach.h"

#include "render/ShapePainter.h"

#include <QPainter>

#include <algorithm>

namespace {

// The pixels around an edge that antialiasing and smooth scaling may touch,
// with room to spare.
constexpr double kEdge = 2;

QRectF grown(const QRectF &rect, double by)
{
    return rect.adjusted(-by, -by, by, by);
}

} // namespace

ObjectReach::ObjectReach(QPainter &painter, const CardSnapshot &card)
    : m_painter(painter)
    , m_card(card)
    , m_macros(card.macros())
    , m_texts(painter, 1.0)
{
}

QRectF ObjectReach::of(ObjectRef ref) const
{
    // A rectangle on the card as the painters place it, at scale 1.
    const ShapePainter shapes(m_painter, 1.0);
    const auto placed = [&shapes](const CardRect &rect) { return shapes.scaledRect(rect); };
    switch (ref.kind) {
    case ObjectKind::Text: {
        const TextObjectClass &text = m_card.textObjects.at(ref.index);
        const std::optional<QString> t = m_macros.resolve(text.text);
        return t ? m_texts.reach(text, *t) : QRectF();
    }
    case ObjectKind::Box: return grown(placed(m_card.objects.boxObjects.at(ref.index).rect), kEdge);
    case ObjectKind::Picture: return grown(placed(m_card.objects.pictureObjects.at(ref.index).rect), kEdge);
    case ObjectKind::Line: {
        const LineObject &line = m_card.objects.lineObjects.at(ref.index);
        const QRectF ends = QRectF(placed(CardRect{line.start.x, line.start.y, 0, 0}).topLeft(),
                                   placed(CardRect{line.end.x, line.end.y, 0, 0}).topLeft())
                                .normalized();
        // The round ends stand out by half the width.
        return grown(ends, shapes.scaledLength(line.width) / 2 + kEdge);
    }
    case ObjectKind::QrCode: {
        const QRectF area = placed(m_card.objects.qrCodes.at(ref.index).rect);
        // Module edges put on whole pixels, and the placeholder's frame.
        return grown(area, std::min(area.width(), area.height()) / 40 + 2 + kEdge);
    }
    case ObjectKind::QsoTable: {
        const QsoTableObject table = m_card.objects.qsoTables.at(ref.index).bounded();
        // Texts larger than their rows stand out of them; lines by half
        // their width.
        const double texts = 2.0 * static_cast<double>(std::max(table.headerText.size, table.bodyText.size));
        return grown(placed(table.rect), texts + static_cast<double>(table.lineWidth) + kEdge);
    }
    }
    // A kind without a reach of its own may draw anywhere.
    return grown(QRectF(m_painter.window()), kEdge);
}
