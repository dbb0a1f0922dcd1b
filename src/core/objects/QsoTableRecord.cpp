/*
 * Writes a QSO table into a design-file block and reads it back in the same field order. Writing
 * goes through bounded first and reading ends with it, so the values on both sides of the file
 * stay within the limits. Each text style and each column is a nested record, read through its own
 * BlockReader. A short record therefore leaves its remaining fields as they were without shifting
 * the fields that follow it.
 */
#include "core/objects/QsoTableRecord.h"

#include "core/BlockData.h"

namespace {

void writeText(BlockWriter &out, const QsoTableText &text)
{
    out.putRecord([&text](BlockWriter &record) {
        record.putString(text.font);
        record.putInt64(text.size);
        record.putUInt8(text.bold ? 1 : 0);
        record.putColor(text.color);
    });
}

void readText(BlockReader &in, QsoTableText &text)
{
    QByteArray bytes;
    // With no record left, the text keeps every field it had.
    if (!in.readRecord(bytes))
        return;
    BlockReader record(bytes);
    // Seeded from the current value, so a record that ends before the bold byte keeps it.
    quint8 bold = text.bold ? 1 : 0;
    (void)(record.readString(text.font) && record.readInt64(text.size) && record.readUInt8(bold)
           && record.readColor(text.color));
    // Any byte other than 1 reads as not bold.
    text.bold = bold == 1;
}

void readColumns(BlockReader &in, QsoTableColumns &columns)
{
    quint32 count = 0;
    if (!in.readUInt32(count))
        return;
    // The old columns go only once a count was read; a missing record later leaves the columns
    // read so far.
    columns.clear();
    // At most kMaxColumns records are read, and any surplus records stay unread.
    for (quint32 i = 0; i < std::min<quint32>(count, QsoTableLimits::kMaxColumns); ++i) {
        QByteArray bytes;
        if (!in.readRecord(bytes))
            return;
        BlockReader record(bytes);
        QsoTableColumn column;
        quint8 align = static_cast<quint8>(column.align);
        (void)(record.readString(column.header) && record.readString(column.cell) && record.readInt64(column.width)
               && record.readUInt8(align));
        // An unknown alignment byte becomes Centre.
        column.align = align <= static_cast<quint8>(QsoTableColumn::Align::Right)
            ? static_cast<QsoTableColumn::Align>(align)
            : QsoTableColumn::Align::Centre;
        columns.append(column);
    }
}

} // namespace

void writeRecord(BlockWriter &out, const QsoTableObject &source)
{
    const QsoTableObject table = source.bounded();
    out.putString(table.name);
    for (const qint64 value : {table.rect.x, table.rect.y, table.rect.width, table.rect.height})
        out.putInt64(value);
    out.putInt64(table.rows);
    out.putUInt8(table.headerShown ? 1 : 0);
    out.putUInt8(static_cast<quint8>(table.grid));
    out.putInt64(table.lineWidth);
    out.putColor(table.lineColor);
    out.putColor(table.rowFill);
    writeText(out, table.headerText);
    writeText(out, table.bodyText);
    out.putUInt32(static_cast<quint32>(table.columns.size()));
    for (const QsoTableColumn &column : table.columns) {
        out.putRecord([&column](BlockWriter &record) {
            record.putString(column.header);
            record.putString(column.cell);
            record.putInt64(column.width);
            record.putUInt8(static_cast<quint8>(column.align));
        });
    }
}

void readRecord(BlockReader &in, QsoTableObject &table)
{
    quint8 header = table.headerShown ? 1 : 0;
    quint8 grid = static_cast<quint8>(table.grid);
    // The fixed fields are read in write order, and the && chain stops at the first failure,
    // leaving later fields as they were.
    const bool whole = in.readString(table.name) && in.readInt64(table.rect.x) && in.readInt64(table.rect.y)
        && in.readInt64(table.rect.width) && in.readInt64(table.rect.height) && in.readInt64(table.rows)
        && in.readUInt8(header) && in.readUInt8(grid) && in.readInt64(table.lineWidth) && in.readColor(table.lineColor)
        && in.readColor(table.rowFill);
    table.headerShown = header != 0;
    // An unknown grid byte becomes All.
    table.grid = grid <= static_cast<quint8>(QsoTableGrid::All) ? static_cast<QsoTableGrid>(grid) : QsoTableGrid::All;
    // The texts and columns are read only after a complete fixed part, since they follow it in the
    // stream.
    if (whole) {
        readText(in, table.headerText);
        readText(in, table.bodyText);
        readColumns(in, table.columns);
    }
    // Brings whatever was read from the file into the limits.
    table = table.bounded();
}
