/*
 * Sends each object of a card snapshot to the painter for its kind and returns the box that the
 * editor's mark asks for. Texts and QR codes first pass their content through the card's macro
 * resolver, and a text whose macro does not resolve is not drawn. drawCardObjects walks the card's
 * drawing order with no marks. drawCanvasObjects walks a range of the view's object list,
 * appending one box per object and keeping the current object's box and scale. filledBox and
 * drawAroundFilled let a caller fill a text's box itself and then draw only what lies around it.
 */
#include "render/ObjectPainter.h"

#include "render/CanvasView.h"
#include "render/PicturePainter.h"
#include "render/QrCodePainter.h"
#include "render/QsoTablePainter.h"
#include "render/ShapePainter.h"

#include <QPainter>

namespace {

// The box of an object that is not drawn: it contains no point.
constexpr TextBox kNoBox{0, 0, -1, -1};

} // namespace

// The macro resolver is built once here, so every object drawn through this painter resolves
// against the same card's macros.
ObjectPainter::ObjectPainter(QPainter &painter, double scale, const CardSnapshot &card)
    : m_painter(painter)
    , m_scale(scale)
    , m_card(card)
    , m_macros(card.macros())
    , m_texts(painter, scale)
{
}

TextBox ObjectPainter::draw(ObjectRef ref, Mark mark)
{
    // The painters take two flags: whether to mark the object as the current one, and, as mark !=
    // Mark::None, whether its box is wanted.
    const bool highlight = mark == Mark::Highlight;
    switch (ref.kind) {
    case ObjectKind::Text: return drawText(m_card.textObjects.at(ref.index), mark);
    case ObjectKind::Line:
        return ShapePainter(m_painter, m_scale)
            .drawLine(m_card.objects.lineObjects.at(ref.index), highlight, mark != Mark::None);
    case ObjectKind::Box:
        return ShapePainter(m_painter, m_scale)
            .drawBox(m_card.objects.boxObjects.at(ref.index), highlight, mark != Mark::None);
    case ObjectKind::QsoTable:
        return QsoTablePainter(m_painter, m_scale)
            .draw(m_card.objects.qsoTables.at(ref.index), m_card, highlight, mark != Mark::None);
    case ObjectKind::Picture:
        return PicturePainter(m_painter, m_scale)
            .draw(m_card.objects.pictureObjects.at(ref.index), highlight, mark != Mark::None);
    case ObjectKind::QrCode: {
        const QrCodeObject &code = m_card.objects.qrCodes.at(ref.index);
        // Content naming a QSO row the card does not have gives no code.
        const QString content = m_macros.resolve(code.content).value_or(QString());
        return QrCodePainter(m_painter, m_scale).draw(code, content, highlight, mark != Mark::None);
    }
    }
    // Every case above returns, so this is reached only for a kind value outside the listed
    // enumerators.
    return kNoBox;
}

TextObjectPainter::FilledBox ObjectPainter::filledBox(ObjectRef ref)
{
    // Only texts have a filled box; every other kind gives the default, empty one.
    if (ref.kind != ObjectKind::Text)
        return {};
    const TextObjectClass &object = m_card.textObjects.at(ref.index);
    const std::optional<QString> t = m_macros.resolve(object.text);
    // A text whose macro does not resolve is not drawn, so nothing is filled for it either.
    return t ? m_texts.filledBox(object, *t) : TextObjectPainter::FilledBox();
}

void ObjectPainter::drawAroundFilled(ObjectRef ref, const QRect &pixels)
{
    // The skip area must be cleared after the draw, or later texts drawn through this painter
    // would also leave those pixels untouched.
    m_texts.skipBoxWithin(pixels);
    draw(ref, Mark::None);
    m_texts.skipBoxWithin(QRect());
}

TextBox ObjectPainter::drawText(const TextObjectClass &object, Mark mark)
{
    const std::optional<QString> t = m_macros.resolve(object.text);
    // A text naming a QSO row the card does not have is not drawn, and its
    // box contains no point, so it cannot be hit. The current object still
    // records its place, with the box of an empty text.
    if (!t && mark != Mark::Highlight)
        return kNoBox;
    // Only a highlighted text gets here unresolved; it is drawn as an empty string so that the
    // current object still has a place.
    const QString text = t.value_or(QString());
    switch (mark) {
    // Nobody asks for the box when there is no mark, so measuring it is skipped.
    case Mark::None: m_texts.draw(object, text, false); return kNoBox;
    case Mark::Highlight: return m_texts.draw(object, text, true);
    case Mark::Box: break;
    }
    // For Mark::Box the box is measured separately and the text is drawn unmarked; for
    // Mark::Highlight, draw() itself returns the box.
    const TextBox box = m_texts.measure(object, text);
    m_texts.draw(object, text, false);
    return box;
}

void drawCardObjects(QPainter &painter, const CardSnapshot &card, double scale)
{
    ObjectPainter objects(painter, scale, card);
    for (const ObjectRef &ref : card.drawingOrder())
        objects.draw(ref, ObjectPainter::Mark::None);
}

void drawCanvasObjects(QPainter &painter, const CardSnapshot &card, double scale, CanvasView &view, qsizetype from,
                       qsizetype to)
{
    ObjectPainter objects(painter, scale, card);
    for (qsizetype position = from; position < to; ++position) {
        // The current object is matched by its position in view.objectRefs, not by its kind or
        // index.
        const bool current = position == view.currentObjectNum;
        const TextBox box = objects.draw(view.objectRefs.at(position),
                                         current ? ObjectPainter::Mark::Highlight : ObjectPainter::Mark::Box);
        // A box is appended for every object, undrawn ones included, so the boxes stay in step
        // with the refs drawn; kNoBox contains no point and is never hit.
        view.objectBoxes.append(box);
        if (current) {
            // The current object's box and the scale it was drawn at are kept together, so the box
            // can be turned back into card units.
            view.currentObjectX = box.x;
            view.currentObjectY = box.y;
            view.currentObjectH = box.h;
            view.currentObjectW = box.w;
            view.currentObjectScale = scale;
        }
    }
}
