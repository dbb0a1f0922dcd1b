/*
 * Builds the two preset QSO tables and works out where a table's columns and rows fall in its
 * rectangle. It also brings a table's values into QsoTableLimits and maps each ObjectProperty a
 * table has to its field. Column widths are relative shares, so layout turns them into absolute
 * edges by dividing by their sum. The setters clamp rows, line width, column count and text sizes
 * as bounded does. Column widths and the rectangle are clamped only by bounded.
 */
#include "core/objects/QsoTableObject.h"

#include "core/objects/AssignValue.h"

#include <algorithm>

namespace {

using Align = QsoTableColumn::Align;

// Starts from the default table, so the presets differ only in their columns.
QsoTableObject withColumns(QsoTableColumns columns)
{
    QsoTableObject table;
    table.columns = std::move(columns);
    return table;
}

// A size below 1, such as 0 or -5, becomes 1; one above kMaxTextSize becomes kMaxTextSize.
QsoTableText boundedText(QsoTableText text)
{
    text.size = std::clamp<qint64>(text.size, 1, QsoTableLimits::kMaxTextSize);
    return text;
}

} // namespace

// The widths are shares that total 22+12+16+12+10+10 = 82, so Date takes 22/82 of the table's
// width.
QsoTableObject QsoTableObject::standard()
{
    return withColumns({{QStringLiteral("Date"), QStringLiteral("$$DATE"), 22, Align::Centre},
                        {QStringLiteral("UTC"), QStringLiteral("$$UTC"), 12, Align::Centre},
                        {QStringLiteral("MHz"), QStringLiteral("$$MHZ"), 16, Align::Centre},
                        {QStringLiteral("Mode"), QStringLiteral("$$QSLMODE"), 12, Align::Centre},
                        {QStringLiteral("RST"), QStringLiteral("$$RST_SENT"), 10, Align::Centre},
                        {QStringLiteral("QSL"), QStringLiteral("$$PSE_TNX"), 10, Align::Centre}});
}

// The shares total 22+12+18+10+12+10 = 84.
QsoTableObject QsoTableObject::satellite()
{
    return withColumns({{QStringLiteral("Date"), QStringLiteral("$$DATE"), 22, Align::Centre},
                        {QStringLiteral("UTC"), QStringLiteral("$$UTC"), 12, Align::Centre},
                        {QStringLiteral("Satellite"), QStringLiteral("$$SAT_NAME"), 18, Align::Centre},
                        {QStringLiteral("Prop"), QStringLiteral("$$PROP_MODE"), 10, Align::Centre},
                        {QStringLiteral("Mode"), QStringLiteral("$$QSLMODE"), 12, Align::Centre},
                        {QStringLiteral("RST"), QStringLiteral("$$RST_SENT"), 10, Align::Centre}});
}

QsoTableLayout QsoTableObject::layout() const
{
    QsoTableLayout layout;
    layout.headerRows = headerShown ? 1 : 0;
    // At least one row is counted, so a table with no rows and no header never divides by zero.
    // For example, height 400 with 3 rows and the header gives 4 rows of 100.
    const qint64 rowCount = std::max<qint64>(1, rows + layout.headerRows);
    layout.rowHeight = static_cast<double>(rect.height) / static_cast<double>(rowCount);
    double total = 0;
    // Negative widths count as 0, so they neither shrink the total nor make a column run
    // backwards.
    for (const QsoTableColumn &column : columns)
        total += static_cast<double>(std::max<qint64>(column.width, 0));
    double left = static_cast<double>(rect.x);
    layout.columnEdges.append(left);
    for (const QsoTableColumn &column : columns) {
        // When no width is positive, the columns share the width evenly. With no columns at all
        // the loop does not run and only the left edge is returned. For example, x 50, width 1200
        // and widths 10 and 30 give a total of 40 and edges 50, 350 and 1250.
        const double share = total > 0 ? static_cast<double>(std::max<qint64>(column.width, 0)) / total
                                       : 1.0 / static_cast<double>(columns.size());
        // Edges accumulate from the left, so the last one lands on x + width, up to rounding.
        left += share * static_cast<double>(rect.width);
        layout.columnEdges.append(left);
    }
    return layout;
}

QsoTableObject QsoTableObject::bounded() const
{
    // Works on a copy, so the table itself is left as it was.
    QsoTableObject table = *this;
    table.rows = std::clamp<qint64>(rows, 0, QsoTableLimits::kMaxRows);
    // Keeps the first kMaxColumns columns and drops the rest.
    table.columns = columns.mid(0, QsoTableLimits::kMaxColumns);
    for (QsoTableColumn &column : table.columns)
        column.width = std::clamp<qint64>(column.width, 0, QsoTableLimits::kMaxColumnWidth);
    table.lineWidth = std::clamp<qint64>(lineWidth, 0, QsoTableLimits::kMaxLineWidth);
    // Far beyond any card, and well inside what a painter draws.
    constexpr qint64 kFar = 10'000'000;
    // The position may be negative but the size may not.
    table.rect = CardRect{std::clamp(rect.x, -kFar, kFar), std::clamp(rect.y, -kFar, kFar),
                          std::clamp<qint64>(rect.width, 0, kFar), std::clamp<qint64>(rect.height, 0, kFar)};
    table.headerText = boundedText(headerText);
    table.bodyText = boundedText(bodyText);
    return table;
}

QVariant propertyValue(const QsoTableObject &table, ObjectProperty property)
{
    switch (property) {
    case ObjectProperty::Name: return table.name;
    case ObjectProperty::Position: return QVariant::fromValue(table.rect.topLeft());
    case ObjectProperty::Rect: return QVariant::fromValue(table.rect);
    case ObjectProperty::FillColor: return table.rowFill;
    case ObjectProperty::OutlineColor: return table.lineColor;
    case ObjectProperty::OutlineWidth: return table.lineWidth;
    case ObjectProperty::TableColumns: return QVariant::fromValue(table.columns);
    case ObjectProperty::TableRows: return table.rows;
    case ObjectProperty::TableHeaderShown: return table.headerShown;
    // The grid travels as qint64, the type its setter reads back.
    case ObjectProperty::TableGrid: return static_cast<qint64>(table.grid);
    case ObjectProperty::TableHeaderText: return QVariant::fromValue(table.headerText);
    case ObjectProperty::TableBodyText: return QVariant::fromValue(table.bodyText);
    default: return {};
    }
}

bool setPropertyValue(QsoTableObject &table, ObjectProperty property, const QVariant &value)
{
    switch (property) {
    case ObjectProperty::Name: return assignValue(table.name, value.toString());
    // Moving replaces the corner and keeps the size.
    case ObjectProperty::Position: {
        const CardPoint to = value.value<CardPoint>();
        return assignValue(table.rect, CardRect{to.x, to.y, table.rect.width, table.rect.height});
    }
    case ObjectProperty::Rect: return assignValue(table.rect, value.value<CardRect>());
    case ObjectProperty::FillColor: return assignValue(table.rowFill, value.value<QColor>());
    case ObjectProperty::OutlineColor: return assignValue(table.lineColor, value.value<QColor>());
    case ObjectProperty::OutlineWidth:
        return assignValue(table.lineWidth, std::clamp<qint64>(value.toLongLong(), 0, QsoTableLimits::kMaxLineWidth));
    case ObjectProperty::TableColumns:
        // Only the column count is limited here; widths stay as given until bounded runs.
        return assignValue(table.columns, value.value<QsoTableColumns>().mid(0, QsoTableLimits::kMaxColumns));
    case ObjectProperty::TableRows:
        return assignValue(table.rows, std::clamp<qint64>(value.toLongLong(), 0, QsoTableLimits::kMaxRows));
    case ObjectProperty::TableHeaderShown: return assignValue(table.headerShown, value.toBool());
    case ObjectProperty::TableGrid: {
        // Grid values past All become All, and those below None become None.
        const qint64 grid = std::clamp<qint64>(value.toLongLong(), 0, static_cast<qint64>(QsoTableGrid::All));
        return assignValue(table.grid, static_cast<QsoTableGrid>(grid));
    }
    case ObjectProperty::TableHeaderText:
        // The text size is clamped before comparing, so an out-of-range size equal to the clamped
        // one counts as no change.
        return assignValue(table.headerText, boundedText(value.value<QsoTableText>()));
    case ObjectProperty::TableBodyText: return assignValue(table.bodyText, boundedText(value.value<QsoTableText>()));
    default: return false;
    }
}
