#include "ui/CanvasControl.h"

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
