#include "ui/ObjectIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kIconSize = 16;

// Draws the icon's picture on a transparent square.
template <typename Draw> QIcon drawnIcon(Draw draw)
{
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1.2));
    draw(painter);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon objectIcon(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text:
        return drawnIcon([](QPainter &p) {
            QFont font = p.font();
            font.setPixelSize(13);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRectF(0, 0, kIconSize, kIconSize), Qt::AlignCenter, QStringLiteral("T"));
        });
    case ObjectKind::Box:
        return drawnIcon([](QPainter &p) {
            p.setBrush(QColor(120, 160, 220, 160));
            p.drawRoundedRect(QRectF(2.5, 3.5, 11, 9), 2, 2);
        });
    case ObjectKind::Line:
        return drawnIcon([](QPainter &p) {
            p.setPen(QPen(QColor(60, 60, 60), 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, 13), QPointF(13, 3));
        });
    case ObjectKind::QsoTable:
        return drawnIcon([](QPainter &p) {
            p.drawRect(QRectF(1.5, 2.5, 13, 11));
            p.drawLine(QLineF(1.5, 6.5, 14.5, 6.5));
            p.drawLine(QLineF(1.5, 10, 14.5, 10));
            p.drawLine(QLineF(6, 2.5, 6, 13.5));
            p.drawLine(QLineF(10.5, 2.5, 10.5, 13.5));
        });
    case ObjectKind::Picture:
        return drawnIcon([](QPainter &p) {
            p.drawRect(QRectF(1.5, 2.5, 13, 11));
            p.setBrush(QColor(90, 150, 90));
            p.drawPolygon(
                QPolygonF({QPointF(2, 13), QPointF(6.5, 7), QPointF(9.5, 10.5), QPointF(11, 9), QPointF(14, 13)}));
            p.setBrush(QColor(230, 180, 40));
            p.drawEllipse(QPointF(11, 5.5), 1.5, 1.5);
        });
    case ObjectKind::QrCode:
        return drawnIcon([](QPainter &p) {
            // Three finder squares and a few modules.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 40, 40));
            for (const QPointF corner : {QPointF(1, 1), QPointF(10, 1), QPointF(1, 10)}) {
                p.drawRect(QRectF(corner, QSizeF(5, 5)));
                p.fillRect(QRectF(corner + QPointF(1, 1), QSizeF(3, 3)), Qt::white);
                p.fillRect(QRectF(corner + QPointF(2, 2), QSizeF(1, 1)), QColor(40, 40, 40));
            }
            p.drawRect(QRectF(10, 10, 2, 2));
            p.drawRect(QRectF(13, 12, 2, 3));
            p.drawRect(QRectF(7, 7, 2, 2));
        });
    }
    return {};
}
