#include "ui/CanvasControl.h"

#include <QMouseEvent>
#include <QPainter>

CanvasControl::CanvasControl(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void CanvasControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (onPaint)
        onPaint(painter);
}

void CanvasControl::mousePressEvent(QMouseEvent *event)
{
    // A second button pressed during a drag is part of the same press.
    if (event->buttons() != event->button())
        return;
    const QPoint p = event->position().toPoint();
    m_pressClaimed = onMouseDown && onMouseDown(p.x(), p.y());
    event->accept();
}

void CanvasControl::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressClaimed || event->buttons() == Qt::NoButton)
        return;
    const QPoint p = event->position().toPoint();
    if (onMouseDrag)
        onMouseDrag(p.x(), p.y());
}

void CanvasControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressClaimed || event->buttons() != Qt::NoButton)
        return;
    m_pressClaimed = false;
    const QPoint p = event->position().toPoint();
    if (onMouseUp)
        onMouseUp(p.x(), p.y());
}
