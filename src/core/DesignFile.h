#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QSize>
#include <QString>

struct CardDesign;

// The design file: little-endian, no header. Picture length and JPEG data,
// object count, per object a field count and that many one-byte-length
// strings, and the QSL number's low 32 bits. Then, only when the design has
// one, tagged blocks: "SIZE", length 9, the card's width and height in
// micrometres and its unit (0 mm, 1 in); "BLNK", length 8, blank stock: its
// print resolution in dots per inch and its fill colour as 0xAARRGGBB;
// "FLDS", length 2, the field style when not the default: the date format
// (0 ISO, 1 dd.MM.yyyy, 2 dd/MM/yyyy, 3 MM/dd/yyyy, 4 dd MON yyyy) and 1 for
// slashed zeros in calls; the blocks of objects beyond texts and of the
// stacking order (see ObjectBlocks.h). Readers that stop at the QSL number
// read such a file as before; a block whose values are out of range is ignored.

// Writes the design and the QSL number to path. The file is written to a
// temporary file beside it and replaces the old one only when complete, so a
// failure leaves the old file as it was. Changes nothing in the design.
Result SaveDataFile(const QString &path, const CardDesign &design, const QString &qslText);

// How a design's background is read: decoded into the design, or only
// checked to decode (for a caller that draws nothing, such as a list of the
// cards): the design then keeps the JPEG bytes and no picture, and the
// outcome tells the picture's size.
enum class PictureReading { Decode, CheckOnly };

struct DesignReadOutcome
{
    // Success, or the reason the read stopped (objects complete so far stay in
    // the design; ourFile is not set).
    Result result = Result::success();
    // Set when a part of the file could not be read while the rest was: the
    // background's picture data did not decode (the design then has no
    // background), or a block of objects was cut short.
    QString warning;
    // The QSL field's new text; empty when the read did not reach the number.
    QString qslText;
    // The background's size in pixels as decoding gives it; invalid when the
    // design has none.
    QSize pictureSize;
};

// Reads a design file into design, which should be empty. On success sets
// ourFile to path.
DesignReadOutcome ReadDataFile(const QString &path, CardDesign &design,
                               PictureReading reading = PictureReading::Decode);

// The same, from bytes already in memory (the reader behind ReadDataFile).
DesignReadOutcome readDesignData(const QByteArray &data, CardDesign &design,
                                 PictureReading reading = PictureReading::Decode);

// The bytes that SaveDataFile writes.
QByteArray designData(const CardDesign &design, const QString &qslText);
