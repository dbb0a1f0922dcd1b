/*
 * Writes a design's picture objects as two blocks and reads them back: a store of distinct
 * pictures, and the objects, which point into the store by index. appendPictureBlocks keeps each
 * picture's bytes only once, keyed by its hash. PictureBlockReader holds the store and the
 * objects' indexes between calls, so one reader must see both blocks of a file. It calls resolve
 * after either block, which lets the two blocks arrive in either order.
 */
#include "core/PictureBlocks.h"

#include "core/BlockData.h"
#include "core/CardDesign.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// A block claiming more entries than this is read only up to it.
constexpr quint32 kMaxEntries = 10000;

void appendBlock(QByteArray &out, const char *tag, const BlockWriter &block)
{
    out.append(tag, 4);
    BlockWriter framed;
    framed.putBytes(block.data());
    out.append(framed.data());
}

// Reads count records of data, calling readOne with a reader over each;
// false when fewer were there than claimed.
template <typename ReadOne> bool readRecords(const QByteArray &data, ReadOne readOne)
{
    BlockReader in(data);
    quint32 count = 0;
    if (!in.readUInt32(count))
        return false;
    // Reads at most kMaxEntries records. A larger count reads that many and returns false, so the
    // caller warns.
    for (quint32 i = 0; i < std::min(count, kMaxEntries); ++i) {
        QByteArray bytes;
        if (!in.readRecord(bytes))
            return false;
        BlockReader record(bytes);
        readOne(record);
    }
    return count <= kMaxEntries;
}

PictureData readStoredPicture(BlockReader &in)
{
    quint8 format = 0;
    QByteArray bytes;
    if (!in.readUInt8(format) || !in.readBytes(bytes))
        return {};
    const std::optional<PictureData> picture = PictureData::fromBytes(bytes);
    // A picture whose decoded format differs from its stored format byte is dropped as well.
    if (!picture || static_cast<quint8>(picture->format()) != format)
        return {};
    return *picture;
}

} // namespace

void appendPictureBlocks(QByteArray &out, const CardDesign &design)
{
    const QList<PictureObject> &objects = design.objects.pictureObjects;
    if (objects.isEmpty())
        return;
    QHash<QByteArray, quint32> indexOf;
    BlockWriter store;
    BlockWriter pictures;
    QList<const PictureData *> stored;
    pictures.putUInt32(static_cast<quint32>(objects.size()));
    for (const PictureObject &object : objects) {
        const auto found = indexOf.constFind(object.picture.hash());
        // Indexes follow first appearance. Objects A, B and a copy of A get 0, 1 and 0, and the
        // store holds two pictures.
        const quint32 index = found != indexOf.cend() ? *found : static_cast<quint32>(stored.size());
        if (found == indexOf.cend()) {
            indexOf.insert(object.picture.hash(), index);
            // stored points into design's objects, which outlive this function's use of them
            // below.
            stored.append(&object.picture);
        }
        pictures.putRecord([&](BlockWriter &record) {
            record.putString(object.name);
            for (const qint64 value : {object.rect.x, object.rect.y, object.rect.width, object.rect.height})
                record.putInt64(value);
            record.putInt64(object.opacity);
            record.putUInt8(object.keepAspect ? 1 : 0);
            record.putUInt32(index);
        });
    }
    store.putUInt32(static_cast<quint32>(stored.size()));
    for (const PictureData *picture : stored) {
        store.putRecord([&](BlockWriter &record) {
            record.putUInt8(static_cast<quint8>(picture->format()));
            record.putBytes(picture->bytes());
        });
    }
    appendBlock(out, "PIXS", store);
    appendBlock(out, "PICT", pictures);
}

bool PictureBlockReader::read(const QByteArray &tag, const QByteArray &data, bool complete, CardDesign &design,
                              QString &warning)
{
    bool whole = true;
    QString what;
    if (tag == "PIXS") {
        m_store.clear();
        // Every record adds one entry, an empty picture where reading failed, so each entry stays
        // at the position the PICT indexes refer to.
        whole = readRecords(data, [&](BlockReader &in) { m_store.append(readStoredPicture(in)); });
        what = QCoreApplication::translate("ObjectBlocks", "pictures' data");
    } else if (tag == "PICT") {
        QList<PictureObject> &objects = design.objects.pictureObjects;
        objects.clear();
        m_storeIndex.clear();
        whole = readRecords(data, [&](BlockReader &in) {
            PictureObject object;
            quint8 keepAspect = 1;
            // index starts past any store and keepAspect starts at 1, so a record cut before them
            // gets no picture and keeps its aspect.
            quint32 index = std::numeric_limits<quint32>::max();
            in.readString(object.name) && in.readInt64(object.rect.x) && in.readInt64(object.rect.y)
                && in.readInt64(object.rect.width) && in.readInt64(object.rect.height) && in.readInt64(object.opacity)
                && in.readUInt8(keepAspect) && in.readUInt32(index);
            // Opacity outside 0..100 in the file is clamped, for example 150 to 100.
            object.opacity = std::clamp<qint64>(object.opacity, 0, 100);
            object.keepAspect = keepAspect != 0;
            objects.append(object);
            m_storeIndex.append(index);
        });
        what = QCoreApplication::translate("ObjectBlocks", "pictures");
    } else {
        return false;
    }
    // Runs after either block. If PICT comes first, its objects get empty pictures, and reading
    // PIXS afterwards fills them in.
    resolve(design);
    if (!whole || !complete)
        warning =
            QCoreApplication::translate("ObjectBlocks", "Its %1 end early; what was complete was read.").arg(what);
    return true;
}

void PictureBlockReader::resolve(CardDesign &design) const
{
    QList<PictureObject> &objects = design.objects.pictureObjects;
    for (qsizetype i = 0; i < std::min(objects.size(), m_storeIndex.size()); ++i)
        objects[i].picture = m_storeIndex.at(i) < m_store.size() ? m_store.at(m_storeIndex.at(i)) : PictureData();
}
