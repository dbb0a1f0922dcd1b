/*
 * Fills a QSO table's rows with text resolved from a card's QSOs and paints it: an optional fill
 * under the body rows, clipped cell texts, then the outer frame and grid. draw() builds every
 * row's strings first, so the canvas path can compare them with those of kept pictures. Outputs
 * other than the canvas paint straight onto the painter. On the canvas, drawFromCache reuses a
 * kept picture when scale, pixel ratio, texts and table all match; otherwise it paints one into a
 * transparent image and keeps it, most recently used first.
 */
#include "render/QsoTablePainter.h"

#include "core/MacroResolver.h"
#include "render/GlyphOutline.h"
#include "render/ShapePainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

QsoTablePainter::QsoTablePainter(QPainter &painter, double scale)
    : m_painter(painter)
    , m_scale(scale)
{
}

// With no QSOs on the card, only row 0 shows the cell resolved with the card's own macros. With
// QSOs, row n resolves against a resolver given only the n-th QSO, so 3 QSOs in a 5-row table
// leave rows 3 and 4 blank. A cell that does not resolve is empty.
QString QsoTablePainter::cellText(const QsoTableColumn &column, qint64 row, const CardSnapshot &card)
{
    if (card.cardQsos.isEmpty())
        return row == 0 ? card.macros().resolve(column.cell).value_or(QString()) : QString();
    if (row >= card.cardQsos.size())
        return {};
    const MacroResolver resolver(card.macroName, card.macroString, card.qslText, {card.cardQsos.at(row)},
                                 card.fieldStyle);
    return resolver.resolve(column.cell).value_or(QString());
}

namespace {

// A table as last drawn on a canvas, at one scale.
struct CachedTable
{
    // Compared whole, so a change to any property of the table misses the cache.
    QsoTableObject table;
    QList<QStringList> rows;
    double scale = 0;
    double pixelRatio = 1;
    QPointF origin; // where the picture's corner goes, in the painter's pixels
    QImage picture;
};

// The canvases of the windows paint on the GUI thread; a few tables are kept.
constexpr qsizetype kCachedTables = 8;
// Most recently drawn first, and never more than kCachedTables entries once a new one is added.
thread_local QList<CachedTable> cachedTables;

} // namespace

TextBox QsoTablePainter::draw(const QsoTableObject &source, const CardSnapshot &card, bool highlight, bool onCanvas)
{
    // Every later step uses this copy, so the row count and columns come from it rather than from
    // source.
    const QsoTableObject table = source.bounded();
    const QsoTableLayout layout = table.layout();
    RowTexts rows;
    // The header, when shown, is entry 0 of rows, so body row r sits at index r + 1; drawContents
    // relies on this to pick the header look.
    if (table.headerShown) {
        QStringList headers;
        for (const QsoTableColumn &column : table.columns)
            headers.append(column.header);
        rows.append(headers);
    }
    for (qint64 row = 0; row < table.rows; ++row) {
        QStringList texts;
        for (const QsoTableColumn &column : table.columns)
            texts.append(cellText(column, row, card));
        rows.append(texts);
    }
    if (onCanvas)
        drawFromCache(table, layout, rows);
    else
        drawContents(table, layout, rows);
    ShapePainter shapes(m_painter, m_scale);
    const QRectF rect = shapes.scaledRect(table.rect);
    if (highlight)
        shapes.drawSelectionMark(rect);
    return ShapePainter::boxOf(rect);
}

void QsoTablePainter::drawFromCache(const QsoTableObject &table, const QsoTableLayout &layout, const RowTexts &rows)
{
    const QPaintDevice *device = m_painter.device();
    const double ratio = device ? device->devicePixelRatioF() : 1.0;
    for (qsizetype i = 0; i < cachedTables.size(); ++i) {
        const CachedTable &cached = cachedTables.at(i);
        // The cheap number checks come before the comparisons of texts and table.
        if (cached.scale == m_scale && cached.pixelRatio == ratio && cached.rows == rows && cached.table == table) {
            m_painter.drawImage(cached.origin, cached.picture);
            cachedTables.move(i, 0);
            return;
        }
    }
    // The table's area and its lines, which stand out by half their width.
    const double margin = static_cast<double>(table.lineWidth) * m_scale + 2;
    const QRectF area =
        QRectF(table.rect.x * m_scale, table.rect.y * m_scale, table.rect.width * m_scale, table.rect.height * m_scale)
            .adjusted(-margin, -margin, margin, margin);
    const QSize pixels = (area.size() * ratio).toSize();
    // A picture larger than 8192 × 8192 pixels is not made; the table is painted directly instead.
    if (pixels.isEmpty() || static_cast<qint64>(pixels.width()) * pixels.height() > 64LL * 1024 * 1024) {
        drawContents(table, layout, rows);
        return;
    }
    CachedTable entry{table, rows, m_scale, ratio, area.topLeft(), QImage(pixels, QImage::Format_ARGB32_Premultiplied)};
    entry.picture.setDevicePixelRatio(ratio);
    // Transparent, so the card beneath shows through wherever the table draws nothing.
    entry.picture.fill(Qt::transparent);
    {
        QPainter picture(&entry.picture);
        picture.setRenderHints(m_painter.renderHints());
        // Moves table coordinates so that the area's corner lands on the image's corner.
        picture.translate(-area.topLeft());
        QsoTablePainter(picture, m_scale).drawContents(table, layout, rows);
    }
    m_painter.drawImage(entry.origin, entry.picture);
    cachedTables.prepend(std::move(entry));
    if (cachedTables.size() > kCachedTables)
        cachedTables.removeLast();
}

void QsoTablePainter::drawContents(const QsoTableObject &table, const QsoTableLayout &layout, const RowTexts &rows)
{
    m_painter.save();
    // Covers only the body rows, below the header: with rowHeight 5 and one header row, the fill
    // starts at table.rect.y + 5.
    if (table.rowFill.alpha() > 0 && table.rows > 0) {
        const double top = table.rect.y + layout.rowHeight * layout.headerRows;
        m_painter.fillRect(QRectF(table.rect.x * m_scale, top * m_scale, table.rect.width * m_scale,
                                  layout.rowHeight * static_cast<double>(table.rows) * m_scale),
                           table.rowFill);
    }
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const bool header = table.headerShown && row == 0;
        drawRowTexts(table, layout, row, rows.at(row), header ? table.headerText : table.bodyText);
    }
    drawLines(table, layout);
    m_painter.restore();
}

void QsoTablePainter::drawRowTexts(const QsoTableObject &table, const QsoTableLayout &layout, qint64 row,
                                   const QStringList &texts, const QsoTableText &look)
{
    QFont font(look.font);
    font.setPixelSize(std::max(1, static_cast<int>(look.size * m_scale)));
    font.setBold(look.bold);
    m_painter.setFont(font);
    m_painter.setPen(look.color);
    // The row index counts the header, so the header row has the table's own top.
    const double top = (table.rect.y + layout.rowHeight * static_cast<double>(row)) * m_scale;
    const double height = layout.rowHeight * m_scale;
    // A little room at either side of a cell, so texts keep off the lines.
    const double inset = std::max(1.0, look.size * m_scale / 6.0);
    const QFontMetricsF metrics(font, m_painter.device());
    // The baseline that centres the font's height in the row.
    const double baseline = top + (height + metrics.ascent() - metrics.descent()) / 2;
    for (qsizetype c = 0; c < texts.size(); ++c) {
        if (texts.at(c).isEmpty())
            continue;
        // Cell c spans edges c and c + 1, so columnEdges must hold at least one entry more than
        // texts.
        const double left = layout.columnEdges.at(c) * m_scale + inset;
        const double width = (layout.columnEdges.at(c + 1) - layout.columnEdges.at(c)) * m_scale - 2 * inset;
        if (width <= 0)
            continue;
        // Drawn at a point, not laid out in a box: a paint draws many cells.
        QString shown = texts.at(c);
        double advance = metrics.horizontalAdvance(shown);
        // Only texts wider than the cell are elided, and their width is measured again for
        // alignment.
        if (advance > width) {
            shown = metrics.elidedText(shown, Qt::ElideRight, width);
            advance = metrics.horizontalAdvance(shown);
        }
        double x = left;
        switch (table.columns.at(c).align) {
        case QsoTableColumn::Align::Left: break;
        case QsoTableColumn::Align::Centre: x += (width - advance) / 2; break;
        // A centred text 30 wide in a cell 50 wide starts 10 in from the cell's left inset.
        case QsoTableColumn::Align::Right: x += width - advance; break;
        }
        settleOutlinesOf(m_painter.font());
        m_painter.drawText(QPointF(x, baseline), shown);
    }
}

void QsoTablePainter::drawLines(const QsoTableObject &table, const QsoTableLayout &layout)
{
    if (table.grid == QsoTableGrid::None || table.lineWidth <= 0)
        return;
    QPen pen(table.lineColor, static_cast<double>(table.lineWidth) * m_scale);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    const QRectF outer(table.rect.x * m_scale, table.rect.y * m_scale, table.rect.width * m_scale,
                       table.rect.height * m_scale);
    m_painter.drawRect(outer);
    // Grids other than All stop at the outer frame.
    if (table.grid != QsoTableGrid::All)
        return;
    QList<QLineF> lines;
    const qint64 rowCount = table.rows + layout.headerRows;
    // Only lines between rows are drawn, because the frame gives the top and bottom: one header
    // row and 3 body rows give 3 lines.
    for (qint64 row = 1; row < rowCount; ++row) {
        const double y = (table.rect.y + layout.rowHeight * static_cast<double>(row)) * m_scale;
        lines.append(QLineF(outer.left(), y, outer.right(), y));
    }
    // The first and last edges are skipped, because the frame already draws them.
    for (qsizetype c = 1; c + 1 < layout.columnEdges.size(); ++c) {
        const double x = layout.columnEdges.at(c) * m_scale;
        lines.append(QLineF(x, outer.top(), x, outer.bottom()));
    }
    m_painter.drawLines(lines);
}
