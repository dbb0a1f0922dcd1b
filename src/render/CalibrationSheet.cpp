#include "render/CalibrationSheet.h"

#include "render/PaperPainter.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double kOutlineMm = 0.2;
constexpr double kMarkArmMm = 6.0;

// Printers leave the paper's edge blank; text stays this far inside it.
constexpr double kPrintableEdgeMm = 5.0;
constexpr double kGapMm = 1.0;
constexpr double kTextLineMm = 3.0;

// The cross.
void drawMark(QPainter &painter, const QPointF &centre)
{
    painter.drawLine(centre - QPointF(kMarkArmMm, 0), centre + QPointF(kMarkArmMm, 0));
    painter.drawLine(centre - QPointF(0, kMarkArmMm), centre + QPointF(0, kMarkArmMm));
    painter.drawEllipse(centre, 1.0, 1.0);
}

// The band of the page where no label is, above the first row or below the
// last, whichever is taller, within what a printer can print.
QRectF clearBandMm(const LabelSheet &sheet)
{
    const double left = std::max(kPrintableEdgeMm, sheet.marginMm.x());
    const double width = std::max(0.0, sheet.pageMm.width() - 2.0 * left);
    const double lastRowBottom = sheet.labelRectMm(sheet.labelsPerSheet() - 1).bottom();
    const QRectF above(left, kPrintableEdgeMm, width, sheet.marginMm.y() - kGapMm - kPrintableEdgeMm);
    const QRectF below(left, lastRowBottom + kGapMm, width,
                       sheet.pageMm.height() - kPrintableEdgeMm - lastRowBottom - kGapMm);
    return above.height() >= below.height() ? above : below;
}

// What the cross is for, in the clear band, so that it crosses no label.
void drawExplanation(QPainter &painter, const QRectF &band)
{
    if (band.height() <= 0.0 || band.width() <= 0.0)
        return;
    const QString text = QCoreApplication::translate("CalibrationSheet",
                                                     "The centre of this cross should be %1 mm from the left edge "
                                                     "and %2 mm from the top edge of the paper.")
                             .arg(CalibrationSheet::kMarkMm.x())
                             .arg(CalibrationSheet::kMarkMm.y());
    const double lineMm = std::min(kTextLineMm, band.height());
    const QRectF line(band.left(), band.center().y() - lineMm / 2.0, band.width(), lineMm);
    PaperPainter::drawLinesToFit(painter, line, {text}, QFont(QStringLiteral("DejaVu Sans")), lineMm);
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
    return PaperPainter::drawPages(
        sink, m_setup, m_setup.labels.labelMm, labels, [this](QPainter &painter, int index, const QRectF &label) {
            QFont font(QStringLiteral("DejaVu Sans"));
            painter.setPen(QPen(Qt::black, kOutlineMm));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(label);
            font.setPixelSize(4); // millimetres, under the painter's scale
            painter.setFont(font);
            painter.drawText(label, Qt::AlignCenter, QString::number(index + 1));
            if (index != 0)
                return;
            drawMark(painter, kMarkMm + m_setup.offsetMm);
            drawExplanation(painter, clearBandMm(m_setup.labels).translated(m_setup.offsetMm));
        });
}
