// The QSO table object: its presets, layout, edits and file block.

#include "core/BlockData.h"
#include "core/objects/QsoTableObject.h"
#include "core/objects/QsoTableRecord.h"

#include <gtest/gtest.h>

namespace {

// Flattens the columns to header=cell texts, so a preset's whole column list compares as one
// string list.
QStringList cells(const QsoTableObject &table)
{
    QStringList texts;
    for (const QsoTableColumn &column : table.columns)
        texts << column.header + QLatin1Char('=') + column.cell;
    return texts;
}

// The satellite preset with most style properties moved off their defaults, a non-ASCII name and a
// negative x, so a round trip that drops or mangles a field shows. Columns 2 and 5 must exist in
// the preset, which has six.
QsoTableObject styledTable()
{
    QsoTableObject table = QsoTableObject::satellite();
    table.name = QStringLiteral("Sat QSOs – Ø");
    table.rect = CardRect{-20, 700, 1500, 360};
    table.rows = 5;
    table.headerShown = false;
    table.grid = QsoTableGrid::Frame;
    table.lineWidth = 4;
    table.lineColor = QColor(10, 20, 30);
    table.rowFill = QColor(250, 240, 200, 128);
    table.headerText = QsoTableText{QStringLiteral("DejaVu Serif"), 30, false, QColor(Qt::darkBlue)};
    table.bodyText = QsoTableText{QStringLiteral("DejaVu Sans Mono"), 22, true, QColor(Qt::darkRed)};
    table.columns[2].align = QsoTableColumn::Align::Left;
    table.columns[5].align = QsoTableColumn::Align::Right;
    return table;
}

} // namespace

TEST(QsoTable, PresetsHoldTheUsualColumns)
{
    EXPECT_EQ(
        cells(QsoTableObject::standard()),
        QStringList({"Date=$$DATE", "UTC=$$UTC", "MHz=$$MHZ", "Mode=$$QSLMODE", "RST=$$RST_SENT", "QSL=$$PSE_TNX"}));
    EXPECT_EQ(cells(QsoTableObject::satellite()),
              QStringList({"Date=$$DATE", "UTC=$$UTC", "Satellite=$$SAT_NAME", "Prop=$$PROP_MODE", "Mode=$$QSLMODE",
                           "RST=$$RST_SENT"}));
}

// Worked layout: widths 1 and 2 split 600 points from x 100 into edges 100, 300 and 700. Three
// rows plus the shown header row share 400 points, 100 each; without the header, each row gets 400
// / 3.
TEST(QsoTable, ColumnsShareTheWidthAndRowsTheHeight)
{
    QsoTableObject table;
    table.rect = CardRect{100, 50, 600, 400};
    table.columns = {{"A", "$$CALL", 1, QsoTableColumn::Align::Left}, {"B", "$$BAND", 2, QsoTableColumn::Align::Left}};
    table.rows = 3;
    QsoTableLayout layout = table.layout();
    EXPECT_EQ(layout.columnEdges, QList<double>({100, 300, 700}));
    EXPECT_DOUBLE_EQ(layout.rowHeight, 100);
    EXPECT_EQ(layout.headerRows, 1);
    table.headerShown = false;
    table.columns[0].width = 0;
    table.columns[1].width = 0;
    layout = table.layout();
    EXPECT_DOUBLE_EQ(layout.rowHeight, 400.0 / 3);
    EXPECT_EQ(layout.columnEdges, QList<double>({100, 400, 700})); // no widths: equal shares
}

// setPropertyValue returns whether it took the edit: rows 3 is refused, while 1000 is taken and
// clamped to kMaxRows. A grid number past the last kind becomes All, and Text is not a table
// property, so its value is invalid.
TEST(QsoTable, EditsChangeOnePropertyAndKeepTheLimits)
{
    QsoTableObject table = QsoTableObject::standard();
    EXPECT_FALSE(setPropertyValue(table, ObjectProperty::TableRows, qint64(3)));
    EXPECT_TRUE(setPropertyValue(table, ObjectProperty::TableRows, qint64(1000)));
    EXPECT_EQ(table.rows, QsoTableLimits::kMaxRows);
    EXPECT_TRUE(setPropertyValue(table, ObjectProperty::Position, QVariant::fromValue(CardPoint{7, 9})));
    // Position moves the rectangle and keeps the standard preset's size of 1200 by 400.
    EXPECT_EQ(table.rect, (CardRect{7, 9, 1200, 400}));
    QsoTableColumns columns = table.columns;
    columns.removeLast();
    EXPECT_TRUE(setPropertyValue(table, ObjectProperty::TableColumns, QVariant::fromValue(columns)));
    EXPECT_EQ(propertyValue(table, ObjectProperty::TableColumns).value<QsoTableColumns>().size(), 5);
    EXPECT_TRUE(setPropertyValue(table, ObjectProperty::TableGrid, qint64(1)));
    EXPECT_EQ(table.grid, QsoTableGrid::Frame);
    EXPECT_TRUE(setPropertyValue(table, ObjectProperty::TableGrid, qint64(99)));
    EXPECT_EQ(table.grid, QsoTableGrid::All);
    EXPECT_FALSE(propertyValue(table, ObjectProperty::Text).isValid());
}

// Serialises one table with writeRecord and returns the raw block bytes.
QByteArray recordOf(const QsoTableObject &table)
{
    BlockWriter out;
    writeRecord(out, table);
    return out.data();
}

// Reads one table record into a default object, so any field the bytes lack keeps its default.
QsoTableObject readBack(const QByteArray &data)
{
    BlockReader in(data);
    QsoTableObject table;
    readRecord(in, table);
    return table;
}

// Covers a default table, a preset and the styled table. Rewriting what was read must give the
// same bytes, so no value changes on the way.
TEST(QsoTable, TheRecordRoundTripsEveryValue)
{
    for (const QsoTableObject &table : {QsoTableObject(), QsoTableObject::standard(), styledTable()}) {
        const QByteArray data = recordOf(table);
        EXPECT_EQ(readBack(data), table);
        EXPECT_EQ(recordOf(readBack(data)), data);
    }
}

TEST(QsoTable, ARecordOfAnotherVersionKeepsTheDefaultsOfWhatItLacksAndTheLimits)
{
    const QsoTableObject styled = styledTable();
    // Name and rectangle only: an older record.
    const QsoTableObject shortRecord = readBack(recordOf(styled).left(4 + styled.name.toUtf8().size() + 32));
    EXPECT_EQ(shortRecord.name, styled.name);
    EXPECT_EQ(shortRecord.rect, styled.rect);
    EXPECT_EQ(shortRecord.rows, QsoTableObject().rows);
    EXPECT_TRUE(shortRecord.columns.isEmpty());

    // A record with values out of range: x 0, y 0, width -5, height 100 and rows 1000, then header
    // flag 7, grid 9 and line width -3. Reading clamps width and line width to 0 and rows to
    // kMaxRows, takes a nonzero flag as true, and turns an unknown grid into All.
    BlockWriter out;
    out.putString(QStringLiteral("odd"));
    for (const qint64 value : {0, 0, -5, 100, 1000})
        out.putInt64(value);
    out.putUInt8(7);
    out.putUInt8(9);
    out.putInt64(-3);
    const QsoTableObject odd = readBack(out.data());
    EXPECT_EQ(odd.rect.width, 0);
    EXPECT_EQ(odd.rows, QsoTableLimits::kMaxRows);
    EXPECT_TRUE(odd.headerShown);
    EXPECT_EQ(odd.grid, QsoTableGrid::All);
    EXPECT_EQ(odd.lineWidth, 0);
}
