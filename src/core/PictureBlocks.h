#pragma once

#include "core/objects/PictureData.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct CardDesign;

// The design file's blocks of picture objects. Each picture's bytes are
// stored once, however many objects show it:
//
//   "PIXS": the store: the count, then per picture a record of its format
//           (one byte: 0 PNG, 1 JPEG, 2 SVG) and its bytes (a length and the
//           bytes; a picture beyond the bounds of PictureData is dropped).
//   "PICT": per picture object a record: name, x, y, width, height,
//           opacity (64 bits each), keep aspect (one byte), and the index of
//           its picture in the store (32 bits).
//
// The store is written first; a reader takes them in either order.

// Appends the two blocks when design has pictures; nothing otherwise.
void appendPictureBlocks(QByteArray &out, const CardDesign &design);

// Reads the picture blocks of one design file, block by block.
class PictureBlockReader
{
public:
    // Reads the block tag into design when it is one of the two; false for
    // any other tag. A block cut short keeps what it holds whole and sets
    // warning; an object whose picture is not in the store has none.
    bool read(const QByteArray &tag, const QByteArray &data, bool complete, CardDesign &design, QString &warning);

private:
    // Gives each object read its picture from the store as far as it goes.
    void resolve(CardDesign &design) const;

    QList<PictureData> m_store;
    QList<quint32> m_storeIndex; // per object read: its picture's index
};
