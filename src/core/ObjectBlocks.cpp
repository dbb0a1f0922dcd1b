#include "core/ObjectBlocks.h"

#include "core/BlockData.h"
#include "core/CardDesign.h"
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
    in.readString(box.name) && in.readInt64(box.rect.x) && in.readInt64(box.rect.y) && in.readInt64(box.rect.width)
        && in.readInt64(box.rect.height) && in.readColor(box.fillColor) && in.readColor(box.outlineColor)
        && in.readInt64(box.outlineWidth) && in.readInt64(box.cornerRadius);
}

// ---- blocks of records -------------------------------------------------------

template <typename Object> void appendListBlock(QByteArray &out, const char *tag, const QList<Object> &objects)
{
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
    if (!in.readUInt32(count))
        return false;
    objects.clear();
    for (quint32 i = 0; i < std::min(count, kMaxObjectsPerKind); ++i) {
        QByteArray bytes;
        if (!in.readRecord(bytes))
            return false;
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
        if (!in.readUInt8(kind))
            return false;
        // A kind this version does not know had its block skipped too.
        if (kind < std::size(kAllObjectKinds))
            order.append(static_cast<ObjectKind>(kind));
    }
    return true;
}

} // namespace

void appendObjectBlocks(QByteArray &out, const CardDesign &design)
{
    appendListBlock(out, "BOXS", design.objects.boxObjects);
    appendListBlock(out, "QTAB", design.objects.qsoTables);
    appendOrderBlock(out, design.objects.stackingOrder);
}

bool readObjectBlock(const QByteArray &tag, const QByteArray &data, bool complete, CardDesign &design, QString &warning)
{
    bool whole = true;
    QString what;
    if (tag == "BOXS") {
        whole = readListBlock(data, design.objects.boxObjects);
        what = tr("boxes");
    } else if (tag == "QTAB") {
        whole = readListBlock(data, design.objects.qsoTables);
        what = tr("QSO tables");
    } else if (tag == "ORDR") {
        whole = readOrderBlock(data, design.objects.stackingOrder);
        what = tr("stacking order");
    } else {
        return false;
    }
    if (!whole || !complete)
        warning = tr("Its %1 end early; what was complete was read.").arg(what);
    return true;
}
