#pragma once

#include <QList>
#include <QtGlobal>

#include <algorithm>

// Record indexes in one block of storage, which lists of parts of it share
// (as a list shares its storage once its first items are taken off): the
// cards of a large log then take no storage each. A list changed afterwards
// gets storage of its own, as any shared list does; the block is freed with
// the last list that shares it.
class SharedIndexes
{
public:
    explicit SharedIndexes(qsizetype count)
        : m_block(QTypedArrayData<qsizetype>::allocate(count), count)
    {
        std::fill_n(m_block.data(), count, 0);
    }

    qsizetype *data() { return m_block.data(); }
    // count indexes from `from` on.
    QList<qsizetype> part(qsizetype from, qsizetype count) const
    {
        QArrayDataPointer<qsizetype> part = m_block;
        part.ptr += from;
        part.size = count;
        return QList<qsizetype>(std::move(part));
    }

private:
    QArrayDataPointer<qsizetype> m_block;
};
