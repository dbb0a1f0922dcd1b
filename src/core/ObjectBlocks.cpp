/*
 * Writes a design's non-text objects as tagged blocks of the design file and reads them back.
 * appendObjectBlocks writes one block per kind that has objects. Each block is a four-byte tag and
 * a body framed by putBytes, and the body holds a count and then one record per object, laid out
 * by that type's writeRecord. readObjectBlock takes one block at a time and sends it to
 * readListBlock or readOrderBlock, which refill design's lists in place through the matching
 * readRecord. A block that ends early keeps the records that were there and sets a warning.
 */
#include "core/ObjectBlocks.h"

#include "core/BlockData.h"
#include "core/CardDesign.h"
#include "core/PictureBlocks.h"
#include "core/objects/QsoTableRecord.h"

#include <QCoreApplication>

namespace {

// A block claiming more objects than this is read only up to it.
constexpr quint32 kMaxObjectsPerKind = 10000;

QString tr(const char *text)
{
    return QCoreApplication::translate("ObjectBlocks", text);
}

// ---- the records of each kind ----------------------------------------------

void writeRecord(BlockWriter &out, const BoxObject &box)
{
    // The field order here is the record's layout. readRecord must take the fields in the same
    // order, and a new field can only go at the end.
    out.putString(box.name);
    for (const qint64 value : {box.rect.x, box.rect.y, box.rect.width, box.rect.height})
        out.putInt64(value);
    out.putColor(box.fillColor);
    out.putColor(box.outlineColor);
    out.putInt64(box.outlineWidth);
    out.putInt64(box.cornerRadius);
}

void readRecord(BlockReader &in, BoxObject &box)
{
    // The && chain stops at the first read that fails, so a short record leaves the remaining
    // fields at the defaults of the freshly made object.
    in.readString(box.name) && in.readInt64(box.rect.x) && in.readInt64(box.rect.y) && in.readInt64(box.rect.width)
        && in.readInt64(box.rect.height) && in.readColor(box.fillColor) && in.readColor(box.outlineColor)
        && in.readInt64(box.outlineWidth) && in.readInt64(box.cornerRadius);
}

void writeRecord(BlockWriter &out, const LineObject &line)
{
    out.putString(line.name);
    for (const qint64 value : {line.start.x, line.start.y, line.end.x, line.end.y})
        out.putInt64(value);
    out.putColor(line.color);
    out.putInt64(line.width);
}

void readRecord(BlockReader &in, LineObject &line)
{
    in.readString(line.name) && in.readInt64(line.start.x) && in.readInt64(line.start.y) && in.readInt64(line.end.x)
        && in.readInt64(line.end.y) && in.readColor(line.color) && in.readInt64(line.width);
}

void writeRecord(BlockWriter &out, const QrCodeObject &code)
{
    out.putString(code.name);
    for (const qint64 value : {code.rect.x, code.rect.y, code.rect.width, code.rect.height})
        out.putInt64(value);
    out.putString(code.content);
    out.putUInt8(static_cast<quint8>(code.errorCorrection));
    out.putColor(code.darkColor);
    out.putColor(code.lightColor);
    out.putInt64(code.quietZone);
}

void readRecord(BlockReader &in, QrCodeObject &code)
{
    // Starting the level from the current errorCorrection means a record cut before the level byte
    // keeps the default level.
    quint8 level = static_cast<quint8>(code.errorCorrection);
    in.readString(code.name) && in.readInt64(code.rect.x) && in.readInt64(code.rect.y) && in.readInt64(code.rect.width)
        && in.readInt64(code.rect.height) && in.readString(code.content) && in.readUInt8(level)
        && in.readColor(code.darkColor) && in.readColor(code.lightColor) && in.readInt64(code.quietZone);
    // The level and the quiet zone are set through setPropertyValue, not stored raw, so they get
    // the same handling as an edit of those properties.
    setPropertyValue(code, ObjectProperty::ErrorCorrection, static_cast<qint64>(level));
    setPropertyValue(code, ObjectProperty::QuietZone, code.quietZone);
}

// The look of one text: the text's index, then its fields.
struct IndexedLook
{
    // This is the text's position in design.textObjects. Only texts whose look is not plain are
    // written, so the indexes can skip, for example 0 then 3.
    quint32 index = 0;
    TextLook look;
};

void writeRecord(BlockWriter &out, const IndexedLook &text)
{
    const TextLook &look = text.look;
    out.putUInt32(text.index);
    out.putInt64(look.alignment);
    out.putInt64(look.rotation);
    out.putColor(look.outlineColor);
    out.putInt64(look.outlineWidth);
    out.putColor(look.shadowColor);
    out.putInt64(look.shadowOffset);
    out.putColor(look.backgroundColor);
    out.putInt64(look.padding);
    out.putInt64(look.cornerRadius);
}

void readRecord(BlockReader &in, IndexedLook &text)
{
    TextLook &look = text.look;
    in.readUInt32(text.index) && in.readInt64(look.alignment) && in.readInt64(look.rotation)
        && in.readColor(look.outlineColor) && in.readInt64(look.outlineWidth) && in.readColor(look.shadowColor)
        && in.readInt64(look.shadowOffset) && in.readColor(look.backgroundColor) && in.readInt64(look.padding)
        && in.readInt64(look.cornerRadius);
}

// ---- blocks of records -------------------------------------------------------

template <typename Object> void appendListBlock(QByteArray &out, const char *tag, const QList<Object> &objects)
{
    // A kind with no objects writes no block at all.
    if (objects.isEmpty())
        return;
    BlockWriter block;
    block.putUInt32(static_cast<quint32>(objects.size()));
    for (const Object &object : objects)
        block.putRecord([&](BlockWriter &record) { writeRecord(record, object); });
    out.append(tag, 4);
    BlockWriter framed;
    framed.putBytes(block.data());
    out.append(framed.data());
}

// Reads the records of a list block; false when fewer were there than it
// claims.
template <typename Object> bool readListBlock(const QByteArray &data, QList<Object> &objects)
{
    BlockReader in(data);
    quint32 count = 0;
    // If the block is too short to hold even the count, objects is left as it was. The list is
    // cleared only after the count is read.
    if (!in.readUInt32(count))
        return false;
    objects.clear();
    // Reads at most kMaxObjectsPerKind records. A count of 12000 reads 10000 objects and then
    // returns false, so the caller warns.
    for (quint32 i = 0; i < std::min(count, kMaxObjectsPerKind); ++i) {
        QByteArray bytes;
        if (!in.readRecord(bytes))
            return false;
        // Each record gets its own reader, so a short record, or one with extra trailing fields,
        // cannot shift the records after it. A record that ends early still gives an object, with
        // defaults for the missing fields.
        BlockReader record(bytes);
        Object object;
        readRecord(record, object);
        objects.append(object);
    }
    return count <= kMaxObjectsPerKind;
}

void appendOrderBlock(QByteArray &out, const QList<ObjectKind> &order)
{
    if (order.isEmpty())
        return;
    BlockWriter block;
    block.putUInt32(static_cast<quint32>(order.size()));
    for (const ObjectKind kind : order)
        block.putUInt8(static_cast<quint8>(kind));
    out.append("ORDR", 4);
    BlockWriter framed;
    framed.putBytes(block.data());
    out.append(framed.data());
}

bool readOrderBlock(const QByteArray &data, QList<ObjectKind> &order)
{
    BlockReader in(data);
    quint32 count = 0;
    if (!in.readUInt32(count))
        return false;
    order.clear();
    for (quint32 i = 0; i < count; ++i) {
        quint8 kind = 0;
        // Each entry is one byte. The loop returns false at the first missing byte and keeps the
        // kinds read before it.
        if (!in.readUInt8(kind))
            return false;
        // A kind this version does not know had its block skipped too.
        if (kindPosition(kind) >= 0)
            order.append(static_cast<ObjectKind>(kind));
    }
    return true;
}

} // namespace

void appendObjectBlocks(QByteArray &out, const CardDesign &design)
{
    QList<IndexedLook> looks;
    for (qsizetype i = 0; i < design.textObjects.size(); ++i) {
        // Texts with a plain look are left out. On reading, a text with no TXLK entry keeps the
        // look it already has.
        if (!design.textObjects.at(i).look.isPlain())
            looks.append(IndexedLook{static_cast<quint32>(i), design.textObjects.at(i).look});
    }
    appendListBlock(out, "TXLK", looks);
    appendListBlock(out, "BOXS", design.objects.boxObjects);
    appendListBlock(out, "LINE", design.objects.lineObjects);
    appendListBlock(out, "QTAB", design.objects.qsoTables);
    appendPictureBlocks(out, design);
    appendListBlock(out, "QRCD", design.objects.qrCodes);
    appendOrderBlock(out, design.objects.stackingOrder);
}

bool readObjectBlock(const QByteArray &tag, const QByteArray &data, bool complete, CardDesign &design, QString &warning)
{
    bool whole = true;
    QString what;
    if (tag == "TXLK") {
        QList<IndexedLook> looks;
        whole = readListBlock(data, looks);
        for (const IndexedLook &text : looks) {
            // Indexes are checked against the texts already in design, so this block only takes
            // effect if the texts were read before it. Entries past the end are dropped.
            if (text.index < static_cast<quint64>(design.textObjects.size()))
                design.textObjects[text.index].look = text.look;
        }
        what = tr("text styles");
    } else if (tag == "BOXS") {
        // The list is cleared and refilled in place. With a count of 3 but only 2 records, the 2
        // boxes stay, whole is false and the warning names the boxes.
        whole = readListBlock(data, design.objects.boxObjects);
        what = tr("boxes");
    } else if (tag == "LINE") {
        whole = readListBlock(data, design.objects.lineObjects);
        what = tr("lines");
    } else if (tag == "QTAB") {
        whole = readListBlock(data, design.objects.qsoTables);
        what = tr("QSO tables");
    } else if (tag == "QRCD") {
        whole = readListBlock(data, design.objects.qrCodes);
        what = tr("QR codes");
    } else if (tag == "ORDR") {
        whole = readOrderBlock(data, design.objects.stackingOrder);
        what = tr("stacking order");
    } else {
        // An unknown tag returns false and leaves both design and warning untouched.
        return false;
    }
    // complete reports a block whose bytes were cut short before they reached here. whole reports
    // a count that claimed more records than were present, or more than the cap.
    if (!whole || !complete)
        warning = tr("Its %1 end early; what was complete was read.").arg(what);
    return true;
}
