#include "ui/AnchoredControls.h"

#include <QResizeEvent>

AnchoredControls::AnchoredControls(const QSize &designSize, QWidget *parent)
    : QWidget(parent)
    , m_designSize(designSize)
{
}

void AnchoredControls::place(QWidget *control, const QRect &geometry, Edges anchors)
{
    m_controls.append({control, geometry, anchors});
    control->setParent(this);
    control->setGeometry(geometry);
}

void AnchoredControls::applyAnchors(const QSize &size)
{
    const int dw = size.width() - m_designSize.width();
    const int dh = size.height() - m_designSize.height();
    for (const Anchored &entry : std::as_const(m_controls)) {
        if (!entry.control)
            continue;
        QRect r = entry.designGeometry;
        // Horizontal: with the right edge anchored the control keeps its
        // distance to it, growing when also anchored left, moving otherwise.
        if (entry.anchors & Right) {
            if (entry.anchors & Left)
                r.setWidth(std::max(0, r.width() + dw));
            else
                r.moveLeft(r.left() + dw);
        }
        if (entry.anchors & Bottom) {
            if (entry.anchors & Top)
                r.setHeight(std::max(0, r.height() + dh));
            else
                r.moveTop(r.top() + dh);
        }
        entry.control->setGeometry(r);
    }
}

void AnchoredControls::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyAnchors(event->size());
}
