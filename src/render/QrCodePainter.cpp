#include "render/QrCodePainter.h"

#include "render/KeptDrawings.h"
#include "render/QrMatrix.h"
#include "render/ShapePainter.h"

#include <QCoreApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb kPlaceholderGround = 0xFFF2F2F2;
constexpr QRgb kPlaceholderMark = 0xFFC62828;

QString tr(const char *text)
{
    return QCoreApplication::translate("QrCodePainter", text);
}

// Calls run(start, end, y) for each run [start, end) of dark modules in row y.
template <typename Run> void forEachDarkRun(const QrMatrix &matrix, Run run)
{
    for (int y = 0; y < matrix.size; ++y) {
        for (int x = 0; x < matrix.size;) {
            if (!matrix.isDark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < matrix.size && matrix.isDark(x, y))
                ++x;
            run(start, x, y);
        }
    }
}

} // namespace

QrCodePainter::QrCodePainter(QPainter &painter, double scale)
    : m_painter(painter)
    , m_scale(scale)
{
}

TextBox QrCodePainter::draw(const QrCodeObject &code, const QString &content, bool highlight, bool editor)
{
    const QRectF area = ShapePainter(m_painter, m_scale).scaledRect(code.rect);
    if (area.width() > 0 && area.height() > 0) {
        // Module edges put on whole pixels and the placeholder's frame stand
        // out of the area by less than this.
        const double margin = std::min(area.width(), area.height()) / 40 + 2;
        const QRectF reach = area.adjusted(-margin, -margin, margin, margin);
        const auto paint = [&](QPainter &painter) {
            QrCodePainter(painter, m_scale).paint(code, content, area, editor);
        };
        // The editor's canvas draws a kept picture.
        if (!editor || !drawKept(m_painter, m_scale, ResolvedQrCode{code, content}, reach, paint))
            paint(m_painter);
    }
    if (highlight)
        ShapePainter(m_painter, m_scale).drawSelectionMark(area);
    return ShapePainter::boxOf(area);
}

void QrCodePainter::paint(const QrCodeObject &code, const QString &content, const QRectF &area, bool editor)
{
    const std::shared_ptr<const QrMatrix> matrix = qrMatrixFor(content, code.errorCorrection);
    if (matrix)
        drawModules(*matrix, code, area);
    else if (!content.isEmpty())
        drawPlaceholder(area, tr("Too long for a QR code"));
    else if (editor)
        drawPlaceholder(area, tr("QR code without content"));
}

QrCodePainter::Layout QrCodePainter::layoutOf(const QRectF &area, int modules) const
{
    const double side = std::min(area.width(), area.height());
    Layout layout;
    layout.module = side / modules;
    layout.square = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    // On pixels (a picture, the screen) with no scaling of the painter's
    // own, each module edge is rounded to a whole pixel: modules then differ
    // by a pixel at most, and no edge is blurred.
    layout.onPixels = layout.module >= 1 && m_painter.paintEngine()
        && m_painter.paintEngine()->type() == QPaintEngine::Raster
        && m_painter.deviceTransform().type() <= QTransform::TxTranslate;
    return layout;
}

void QrCodePainter::drawModules(const QrMatrix &matrix, const QrCodeObject &code, const QRectF &area)
{
    const int quiet = static_cast<int>(std::clamp<qint64>(code.quietZone, 0, QrCodeObject::kMaxQuietZone));
    const Layout layout = layoutOf(area, matrix.size + 2 * quiet);
    const int all = matrix.size + 2 * quiet;
    m_painter.save();
    if (layout.onPixels) {
        // Every edge is a whole pixel of the device: the squares are filled
        // there as pixel rectangles, the fastest fill there is, with the
        // pixels an aliased fill of the same shapes would cover.
        const QPointF shift(m_painter.deviceTransform().dx(), m_painter.deviceTransform().dy());
        const auto edge = [&](int i, double start, double deviceShift) {
            return static_cast<int>(std::round(start + i * layout.module + deviceShift));
        };
        const auto left = [&](int i) { return edge(i, layout.square.left(), shift.x()); };
        const auto top = [&](int i) { return edge(i, layout.square.top(), shift.y()); };
        m_painter.resetTransform();
        if (code.lightColor.alpha() > 0)
            m_painter.fillRect(QRect(QPoint(left(0), top(0)), QPoint(left(all) - 1, top(all) - 1)), code.lightColor);
        forEachDarkRun(matrix, [&](int start, int end, int y) {
            m_painter.fillRect(QRect(QPoint(left(quiet + start), top(quiet + y)),
                                     QPoint(left(quiet + end) - 1, top(quiet + y + 1) - 1)),
                               code.darkColor);
        });
    } else {
        const auto left = [&](int i) { return layout.square.left() + i * layout.module; };
        const auto top = [&](int i) { return layout.square.top() + i * layout.module; };
        // One rectangle per run of dark modules in a row: fewer shapes, and
        // no seams between neighbours in a PDF viewer.
        QPainterPath dark;
        forEachDarkRun(matrix, [&](int start, int end, int y) {
            dark.addRect(
                QRectF(QPointF(left(quiet + start), top(quiet + y)), QPointF(left(quiet + end), top(quiet + y + 1))));
        });
        m_painter.setRenderHint(QPainter::Antialiasing);
        if (code.lightColor.alpha() > 0)
            m_painter.fillRect(QRectF(QPointF(left(0), top(0)), QPointF(left(all), top(all))), code.lightColor);
        m_painter.fillPath(dark, code.darkColor);
    }
    m_painter.restore();
}

void QrCodePainter::drawPlaceholder(const QRectF &area, const QString &message)
{
    const double side = std::min(area.width(), area.height());
    const QRectF square(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.fillRect(square, QColor::fromRgb(kPlaceholderGround));
    QPen pen(QColor::fromRgb(kPlaceholderMark), std::max(side / 40, 1.0));
    m_painter.setPen(pen);
    m_painter.drawRect(square);
    m_painter.drawLine(square.topLeft(), square.bottomRight());
    m_painter.drawLine(square.topRight(), square.bottomLeft());
    if (side >= 24) {
        QFont font = m_painter.font();
        font.setPixelSize(std::max(1, static_cast<int>(side / 10)));
        font.setBold(true);
        m_painter.setFont(font);
        const QRectF band(square.left(), square.center().y() - side / 6, side, side / 3);
        m_painter.fillRect(band, QColor::fromRgb(kPlaceholderGround));
        m_painter.drawText(band, Qt::AlignCenter | Qt::TextWordWrap, message);
    }
    m_painter.restore();
}
