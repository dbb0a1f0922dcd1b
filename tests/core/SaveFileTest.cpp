#include "core/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FileSizeLimit.h"

#include <initializer_list>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes that differ from block to block, so that a block written twice or
// out of place shows.
QByteArray patterned(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 2463534242u;
    for (qsizetype i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = static_cast<char>(state);
    }
    return bytes;
}

class SaveFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
};

} // namespace

// Small files, files of whole disk blocks and large ones with a tail, in one
// write or in many: the file holds exactly the bytes, and nothing else is
// left beside it.
TEST_F(SaveFileTest, WritesExactlyTheBytesWhateverTheirSize)
{
    constexpr qsizetype kMiB = 1024 * 1024;
    const qsizetype sizes[] = {0,    1,        4096,     64 * 1024 + 3,   kMiB - 1,
                               kMiB, kMiB + 1, 3 * kMiB, 4 * kMiB + 4095, 5 * kMiB + 17};
    for (const qsizetype size : sizes) {
        const QString target = path(QStringLiteral("card.jpg"));
        const QByteArray bytes = patterned(size);
        ASSERT_TRUE(SaveFile::save(target, bytes).isOk()) << size;
        EXPECT_EQ(readAll(target), bytes) << size;
        EXPECT_EQ(files(), QStringList{QStringLiteral("card.jpg")}) << size;

        SaveFile pieces(target);
        ASSERT_TRUE(pieces.open().isOk());
        const QByteArray head = bytes.left(size / 3);
        pieces.device().write(head);
        pieces.device().write(bytes.mid(head.size()));
        ASSERT_TRUE(pieces.commit().isOk()) << size;
        EXPECT_EQ(readAll(target), bytes) << size;
    }
}

#if DORNVALE_FILE_SIZE_LIMIT
// A disk that fills up part-way through a large file, at a block boundary
// or inside a block: the save says why, and the old file stays byte for
// byte.
TEST_F(SaveFileTest, ALargeFileThatFillsTheDiskLeavesTheOldOne)
{
    const QString target = path(QStringLiteral("card.jpg"));
    const QByteArray old = patterned(10'000);
    ASSERT_TRUE(SaveFile::save(target, old).isOk());
    for (const rlim_t room : {rlim_t(4096), rlim_t(1024 * 1024), rlim_t(1024 * 1024 + 100), rlim_t(3 * 1024 * 1024)}) {
        Result result = Result::success();
        {
            const FileSizeLimit limit(room);
            ASSERT_TRUE(limit.isActive());
            result = SaveFile::save(target, patterned(4 * 1024 * 1024 + 123));
        }
        EXPECT_FALSE(result.isOk()) << room;
        EXPECT_EQ(result.message(), QStringLiteral("Could not save “card.jpg”: File too large.")) << room;
        EXPECT_EQ(readAll(target), old) << room;
        EXPECT_EQ(files(), QStringList{QStringLiteral("card.jpg")}) << room;
    }
}
#endif
