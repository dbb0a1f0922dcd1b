#include "ui/CardCanvas.h"

#include "ui/ObjectSelection.h"

#include "core/CardDocument.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Arrow-key presses closer together than this are one undo step.
constexpr qint64 kNudgeRowMs = 1000;
// A resize leaves an object at least this many canvas pixels wide and high.
constexpr double kLeastSideOnCanvas = 4.0;

bool usableScale(double scale)
{
    return scale > 0.0 && std::isfinite(scale);
}

// A card position from a canvas position: divided by the scale in double
// precision and truncated toward zero, kept inside the 64-bit range.
qint64 cardCoordinate(int canvasPixels, double scale)
{
    const double value = std::trunc(static_cast<double>(canvasPixels) / scale);
    constexpr double kLimit = 9.0e18;
    if (!std::isfinite(value))
        return value < 0 ? -static_cast<qint64>(kLimit) : static_cast<qint64>(kLimit);
    return static_cast<qint64>(std::clamp(value, -kLimit, kLimit));
}

// Where object ref stands on the card: a text's baseline start, the top
// left corner of an object with an area.
CardPoint positionOf(const CardDocument &document, ObjectRef ref)
{
    return document.objectProperty(ref, ObjectProperty::Position).value<CardPoint>();
}

QStringList localFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

CardCanvas::CardCanvas(CardDocument *document, ObjectSelection *selection, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_selection(selection)
{
    setObjectName(QStringLiteral("Canvas1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click gives the canvas the keys for Delete and the arrows; Tab passes it by.
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);
    // The pointer takes a grip's shape while it hovers over one.
    setMouseTracking(true);

    const auto repaintLater = [this] { update(); };
    connect(m_document, &CardDocument::objectAdded, this, repaintLater);
    connect(m_document, &CardDocument::objectRemoved, this, repaintLater);
    connect(m_document, &CardDocument::objectChanged, this, repaintLater);
    connect(m_document, &CardDocument::backgroundChanged, this, repaintLater);
    connect(m_document, &CardDocument::macrosChanged, this, repaintLater);
    connect(m_document, &CardDocument::fieldStyleChanged, this, repaintLater);
    connect(m_document, &CardDocument::cardSizeChanged, this, repaintLater);
    connect(m_document, &CardDocument::qslTextChanged, this, repaintLater);
    connect(m_document, &CardDocument::designReset, this, repaintLater);
    connect(m_selection, &ObjectSelection::currentChanged, this, repaintLater);
}

void CardCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_view.currentObjectNum = m_document->design().stackPosition(m_selection->current());
    if (const std::optional<QString> status = m_renderer.paintCanvas(painter, QSizeF(size()), shownCard(), m_view))
        emit statusChanged(*status);
    // The grips go over the current object's mark.
    if (m_view.currentObjectNum >= 0 && usableScale(m_view.currentObjectScale))
        currentHandles().paint(painter, m_view.currentObjectScale);
}

ResizeHandles CardCanvas::currentHandles() const
{
    return ResizeHandles(*m_document, m_selection->current());
}

void CardCanvas::showGripCursor(QPoint p)
{
    const double scale = m_view.currentObjectScale;
    const ResizeHandles::Grip grip =
        usableScale(scale) ? currentHandles().gripAt(QPointF(p), scale) : ResizeHandles::Grip::None;
    if (grip == ResizeHandles::Grip::None)
        unsetCursor();
    else
        setCursor(ResizeHandles::cursorShape(grip));
}

CardSnapshot CardCanvas::shownCard() const
{
    // The design's values are shared, not copied.
    if (m_logCard && m_log)
        return mergedCard(m_document->snapshot(), *m_logCard, *m_log);
    return m_document->snapshot();
}

void CardCanvas::showLogCard(const std::optional<QslCard> &card, const std::shared_ptr<const AdifLog> &log)
{
    m_logCard = log ? card : std::nullopt;
    m_log = m_logCard ? log : nullptr;
    update();
}

void CardCanvas::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // A second button pressed during a drag is part of the same press.
    if (event->buttons() != event->button())
        return;
    onPress(event->position().toPoint());
}

void CardCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton) {
        showGripCursor(event->position().toPoint());
        return;
    }
    if (!m_pressClaimed)
        return;
    onDrag(event->position().toPoint(), event->modifiers().testFlag(Qt::ShiftModifier));
}

void CardCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressClaimed || event->buttons() != Qt::NoButton)
        return;
    m_pressClaimed = false;
    onRelease();
}

void CardCanvas::onPress(QPoint p)
{
    // A grip of the current object comes first: grips stand on its edges,
    // half outside it, and may lie over other objects.
    const ObjectRef current = m_selection->current();
    if (m_document->design().isValidRef(current) && usableScale(m_view.currentObjectScale)) {
        const ResizeHandles handles = currentHandles();
        const ResizeHandles::Grip grip = handles.gripAt(QPointF(p), m_view.currentObjectScale);
        if (grip != ResizeHandles::Grip::None) {
            startDrag(current, ResizeHandles::property(grip), handles.anchor(grip), p);
            m_grip = grip;
            m_dragHandles = handles;
            return;
        }
    }
    // The topmost object under the pointer (the last drawn) becomes current
    // and can be dragged at once.
    // The boxes are those of the last paint; an object removed since then
    // is not there to press.
    ObjectRef hit = m_view.objectRefAt(p.x(), p.y());
    if (!m_document->design().isValidRef(hit))
        hit = {};
    m_pressClaimed = !hit.isNull();
    m_okToDragObject = m_pressClaimed;
    if (!m_pressClaimed)
        return;
    emit objectPressed(hit);
    startDrag(hit, ObjectProperty::Position, positionOf(*m_document, hit), p);
}

void CardCanvas::startDrag(ObjectRef ref, ObjectProperty property, CardPoint anchor, QPoint p)
{
    m_pressClaimed = true;
    m_okToDragObject = true;
    m_dragObject = ref;
    m_dragProperty = property;
    m_dragBefore = m_document->objectProperty(ref, property);
    m_grip = ResizeHandles::Grip::None;
    const double scale = m_view.currentObjectScale;
    m_grabX = cardCoordinate(p.x(), scale) - anchor.x;
    m_grabY = cardCoordinate(p.y(), scale) - anchor.y;
    // All the moves up to the release are one undo step.
    m_dragStep.emplace(*m_document);
}

void CardCanvas::onDrag(QPoint p, bool shift)
{
    if (!m_okToDragObject || m_dragObject != m_selection->current() || !m_document->design().isValidRef(m_dragObject))
        return;
    const double scale = m_view.currentObjectScale;
    if (!usableScale(scale))
        return;
    const CardPoint to{cardCoordinate(p.x(), scale) - m_grabX, cardCoordinate(p.y(), scale) - m_grabY};
    if (m_grip == ResizeHandles::Grip::None) {
        m_document->setObjectProperty(m_dragObject, ObjectProperty::Position, QVariant::fromValue(to),
                                      EditMerge::Merge);
        return;
    }
    const bool keepAspect = m_dragHandles.keepsAspect() != shift;
    const auto leastSide = static_cast<qint64>(std::ceil(kLeastSideOnCanvas / scale));
    m_document->setObjectProperty(m_dragObject, m_dragProperty,
                                  m_dragHandles.draggedTo(m_grip, to, keepAspect, leastSide), EditMerge::Merge);
}

void CardCanvas::onRelease()
{
    m_okToDragObject = false;
    m_dragObject = {};
    m_grip = ResizeHandles::Grip::None;
    m_dragStep.reset();
}

bool CardCanvas::cancelDrag()
{
    if (!m_okToDragObject || !m_dragStep)
        return false;
    // Within the drag's own step: the step then changes nothing and goes.
    if (m_document->design().isValidRef(m_dragObject) && m_dragBefore.isValid())
        m_document->setObjectProperty(m_dragObject, m_dragProperty, m_dragBefore, EditMerge::Merge);
    // The button is still held; the moves up to its release do nothing.
    m_okToDragObject = false;
    m_grip = ResizeHandles::Grip::None;
    m_dragStep.reset();
    return true;
}

void CardCanvas::nudge(qint64 dx, qint64 dy)
{
    const ObjectRef n = m_selection->current();
    if (!m_document->design().isValidRef(n))
        return;
    const CardPoint at = positionOf(*m_document, n);
    // A press after a pause, or on another object, starts a step of its own;
    // presses in a quick row join the last one.
    if (n != m_nudgedObject || !m_sinceNudge.isValid() || m_sinceNudge.elapsed() > kNudgeRowMs)
        m_document->endEditStep();
    const CardPoint to{at.x + dx, at.y + dy};
    m_document->setObjectProperty(n, ObjectProperty::Position, QVariant::fromValue(to), EditMerge::Merge);
    m_nudgedObject = n;
    m_sinceNudge.start();
}

void CardCanvas::keyPressEvent(QKeyEvent *event)
{
    const qint64 step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace: m_document->deleteObject(m_selection->current()); break;
    case Qt::Key_Left: nudge(-step, 0); break;
    case Qt::Key_Right: nudge(step, 0); break;
    case Qt::Key_Up: nudge(0, -step); break;
    case Qt::Key_Down: nudge(0, step); break;
    case Qt::Key_Escape:
        if (!cancelDrag()) {
            QWidget::keyPressEvent(event);
            return;
        }
        break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void CardCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CardCanvas::dropEvent(QDropEvent *event)
{
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    emit filesDropped(files, event->modifiers().testFlag(Qt::ControlModifier));
}
