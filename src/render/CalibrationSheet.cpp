#include "render/CalibrationSheet.h"

#include "render/PaperPainter.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>

namespace {

constexpr double kOutlineMm = 0.2;
constexpr double kMarkArmMm = 6.0;

// The cross, and beside it what it is for.
void drawMark(QPainter &painter, const QPointF &centre)
{
    painter.drawLine(centre - QPointF(kMarkArmMm, 0), centre + QPointF(kMarkArmMm, 0));
    painter.drawLine(centre - QPointF(0, kMarkArmMm), centre + QPointF(0, kMarkArmMm));
    painter.drawEllipse(centre, 1.0, 1.0);
    const QString text = QCoreApplication::translate("CalibrationSheet",
                                                     "The centre of this cross should be %1 mm from the left edge "
                                                     "and %2 mm from the top edge of the paper.")
                             .arg(CalibrationSheet::kMarkMm.x())
                             .arg(CalibrationSheet::kMarkMm.y());
    PaperPainter::drawLinesToFit(painter, QRectF(centre + QPointF(kMarkArmMm + 2.0, -1.5), QSizeF(150.0, 3.0)), {text},
                                 QFont(QStringLiteral("DejaVu Sans")), 3.0);
}

} // namespace

CalibrationSheet::CalibrationSheet(const PageSetup &setup)
    : m_setup(setup)
{
    m_setup.sheet = PageSetup::Sheet::Labels;
    m_setup.firstPosition = 0;
}

Result CalibrationSheet::write(PageSink &sink) const
{
    const int labels = m_setup.labels.labelsPerSheet();
    return PaperPainter::drawPages(sink, m_setup, m_setup.labels.labelMm, labels,
                                   [this](QPainter &painter, int index, const QRectF &label) {
                                       QFont font(QStringLiteral("DejaVu Sans"));
                                       painter.setPen(QPen(Qt::black, kOutlineMm));
                                       painter.setBrush(Qt::NoBrush);
                                       painter.drawRect(label);
                                       font.setPixelSize(4); // millimetres, under the painter's scale
                                       painter.setFont(font);
                                       painter.drawText(label, Qt::AlignCenter, QString::number(index + 1));
                                       if (index == 0)
                                           drawMark(painter, kMarkMm + m_setup.offsetMm);
                                   });
}
