#pragma once

#include <QByteArray>
#include <QString>

struct CardDesign;

// The design file's tagged blocks of objects beyond texts: one block per
// kind that the design has objects of, and the stacking order when it is
// not the plain one (texts first, then kind by kind). A block's data is a
// count and as many records, each a length and the object's fields; fields
// a later version appends are skipped, fields a record lacks keep their
// defaults. A kind registers its tag and record here.
//
//   "TXLK": per text whose look is not plain: its index, alignment,
//           rotation, outline colour and width, shadow colour and offset,
//           background colour, padding, corner radius.
//   "BOXS": per box: name, x, y, width, height (64 bits each), fill and
//           outline colour (ARGB), outline width, corner radius.
//   "LINE": per line: name, the two ends (x, y), colour, width.
//   "QTAB": per QSO table: see QsoTableRecord.h.
//   "PIXS", "PICT": the pictures and the picture objects: see PictureBlocks.h.
//   "QRCD": per QR code: name, x, y, width, height (64 bits each), content,
//           error-correction level (a byte, 0 L to 3 H), dark and light
//           colour (ARGB), quiet zone in modules (64 bits).
//   "ORDR": the count, then one byte per object: its kind, bottom first.

// Appends the blocks that design needs; a design of texts only needs none.
void appendObjectBlocks(QByteArray &out, const CardDesign &design);

// Reads the block tag into design when it is one of these; false for a tag
// that is not. complete: whether the block's data were all there. A block
// cut short or out of range keeps what it holds whole and sets warning.
bool readObjectBlock(const QByteArray &tag, const QByteArray &data, bool complete, CardDesign &design,
                     QString &warning);
