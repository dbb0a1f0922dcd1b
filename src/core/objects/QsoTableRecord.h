#pragma once

#include "core/objects/QsoTableObject.h"

class BlockReader;
class BlockWriter;

// A QSO table's record in the design file's "QTAB" block: its name, its
// rectangle (four 64-bit card pixels), the rows (64 bits), the header switch
// and the grid (0 none, 1 frame, 2 all; a byte each), the line width (64
// bits), the line colour and the row fill (ARGB), the header's and the
// body's text as records (font, size in 64 bits, bold byte, colour), then
// the column count (32 bits) and per column a record: header, cell text,
// width share (64 bits) and alignment (0 left, 1 centre, 2 right).
void writeRecord(BlockWriter &out, const QsoTableObject &table);
// Fields the record lacks keep their defaults; values out of range are
// brought into range.
void readRecord(BlockReader &in, QsoTableObject &table);
