#pragma once

#include "core/CardDocument.h"
#include "render/CanvasView.h"
#include "render/CardRenderer.h"
#include "ui/ResizeHandles.h"

#include "core/log/AdifLog.h"
#include "core/log/QslCard.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class ObjectSelection;

// The card as the window shows it (Canvas1): the design fitted into the
// canvas with the current object highlighted. A press on an object of any
// kind selects the topmost one under the pointer and a drag moves it, keeping the pointer's offset, as one undo
// step; a drag of one of the current object's grips (ResizeHandles) resizes
// it or moves a line's end in the same way, and Escape takes a drag back.
// Delete or Backspace deletes the selected object and the arrow keys
// move it by one card pixel (ten with Shift). Dropped files are handed on.
// Each paint draws the document's design as it stands, as the card it is
// told to show: the plain design, or a card of a log over it.
class CardCanvas : public QWidget
{
    Q_OBJECT
public:
    CardCanvas(CardDocument *document, ObjectSelection *selection, QWidget *parent = nullptr);

    const CanvasView &view() const { return m_view; }
    bool okToDragObject() const { return m_okToDragObject; }

public slots:
    // Shows card, a card of log, over the design from now on: its QSOs fill
    // the texts' rows and its number stands for $$NUM. No card shows the
    // plain design with the document's QSL number. Repaints.
    void showLogCard(const std::optional<QslCard> &card, const std::shared_ptr<const AdifLog> &log);

signals:
    // The status label's new text (the current object's position).
    void statusChanged(const QString &text);
    // A press on object ref: it is to become current.
    void objectPressed(ObjectRef ref);
    // Local files were dropped on the canvas; asObjects: with Ctrl held, for
    // pictures to go on the card as objects.
    void filesDropped(const QStringList &paths, bool asObjects);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void onPress(QPoint p);
    // Opens a drag of ref's property whose grip stands on the card point
    // anchor, pressed at canvas point p.
    void startDrag(ObjectRef ref, ObjectProperty property, CardPoint anchor, QPoint p);
    // With shift, a corner grip does the opposite of the object's KeepAspect.
    void onDrag(QPoint p, bool shift);
    void onRelease();
    // Puts the dragged property back as it was at the press; false when no
    // drag is on.
    bool cancelDrag();
    // The grips of the current object as the document holds it.
    ResizeHandles currentHandles() const;
    // The pointer's shape over canvas point p: a grip's own, else the arrow.
    void showGripCursor(QPoint p);
    void nudge(qint64 dx, qint64 dy);
    // The card a paint draws: the design merged with the log's card, if any.
    CardSnapshot shownCard() const;

    CardDocument *m_document;
    ObjectSelection *m_selection;
    CardRenderer m_renderer;
    CanvasView m_view;
    std::optional<QslCard> m_logCard;
    std::shared_ptr<const AdifLog> m_log; // the log m_logCard's records index

    bool m_okToDragObject = false;
    bool m_pressClaimed = false;
    // The drag's object, the property it changes and its value at the
    // press, and the pointer's offset from the dragged point (a baseline
    // start, a corner, a grip) at the press, in card pixels.
    ObjectRef m_dragObject;
    ObjectProperty m_dragProperty = ObjectProperty::Position;
    QVariant m_dragBefore;
    qint64 m_grabX = 0;
    qint64 m_grabY = 0;
    // The grip dragged (None for a move), and the grips as they stood at the press.
    ResizeHandles::Grip m_grip = ResizeHandles::Grip::None;
    ResizeHandles m_dragHandles;
    // Open from the press to the release: the drag's moves are one step.
    std::optional<CardDocument::EditStep> m_dragStep;
    // Arrow-key moves of one object in a quick row are one step, as typing is.
    ObjectRef m_nudgedObject;
    QElapsedTimer m_sinceNudge;
};
