/*
 * Tests loadPicture against files written into a temporary directory by small helpers that build
 * JPEG bytes, splice in an EXIF orientation segment and paint a red-and-blue test image. Each case
 * checks the three parts of the returned LoadedPicture together: the result and its message, the
 * decoded image, and jpegData, which holds the file's bytes only for an upright JPEG. The fixture
 * resets the reader's allocation limit before and after every test, so the test that lowers that
 * process-wide limit cannot affect the others.
 */
#include "render/PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Encodes through QImageWriter into an in-memory buffer, so tests get exact JPEG bytes to write to
// disk and compare with jpegData; lower quality gives smaller files for large images.
QByteArray jpegBytes(const QImage &picture, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(picture);
    return bytes;
}

// An EXIF APP1 segment that holds only the orientation tag.
QByteArray exifOrientation(quint16 orientation)
{
    // The segment is inserted right after the file's first two bytes, so the reader sees it before
    // the image data.
    QByteArray segment("\xFF\xE1", 2);
    segment += QByteArray("\x00\x22", 2); // length 34
    segment += QByteArray("Exif\0\0", 6);
    segment += QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8); // big-endian TIFF, IFD at 8
    segment += QByteArray("\x00\x01", 2); // one entry
    segment += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8); // orientation, SHORT, 1
    segment += char(orientation >> 8);
    segment += char(orientation & 0xFF);
    segment += QByteArray(2, '\0');
    segment += QByteArray(4, '\0'); // no next IFD
    return segment;
}

// Succeeds only if every byte was written; a short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Left half red, right half blue.
QImage halves(int width, int height)
{
    // The left half is red and the right half blue, so a rotation shows in which edge holds the
    // red.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter(&picture).fillRect(0, 0, width / 2, height, Qt::red);
    return picture;
}

bool near(QColor a, QColor b)
{
    // Allows up to 39 per channel because JPEG is lossy: a decoded red of (240, 10, 5) still
    // counts as Qt::red.
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
        && std::abs(a.blue() - b.blue()) < 40;
}

class LoaderTest : public ::testing::Test
{
protected:
    // Both calls restore the raised limit, so the lowered limit set inside a test never outlives
    // that test.
    void SetUp() override { raisePictureAllocationLimit(); }
    void TearDown() override { raisePictureAllocationLimit(); }
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(LoaderTest, PlainJpegKeepsItsBytes)
{
    const QByteArray bytes = jpegBytes(halves(40, 20));
    ASSERT_TRUE(writeFile(path(QStringLiteral("plain.jpg")), bytes));
    const LoadedPicture loaded = loadPicture(path(QStringLiteral("plain.jpg")));
    ASSERT_TRUE(loaded.result.isOk()) << loaded.result.message().toStdString();
    EXPECT_EQ(loaded.image.size(), QSize(40, 20));
    EXPECT_EQ(loaded.jpegData, bytes);
}

TEST_F(LoaderTest, ExifOrientationIsAppliedAndTheBytesAreNotKept)
{
    const QByteArray plain = jpegBytes(halves(40, 20));
    // Orientation 6 turns the 40 × 20 image into 20 × 40, with the red left edge now along the
    // top.
    const QByteArray turned = plain.left(2) + exifOrientation(6) + plain.mid(2); // turn 90° clockwise
    ASSERT_TRUE(writeFile(path(QStringLiteral("turned.jpg")), turned));
    const LoadedPicture loaded = loadPicture(path(QStringLiteral("turned.jpg")));
    ASSERT_TRUE(loaded.result.isOk()) << loaded.result.message().toStdString();
    ASSERT_EQ(loaded.image.size(), QSize(20, 40));
    // The left edge (red) is now at the top.
    EXPECT_TRUE(near(loaded.image.pixelColor(10, 5), Qt::red));
    EXPECT_TRUE(near(loaded.image.pixelColor(10, 35), Qt::blue));
    // The stored bytes would show the unturned image, so none are kept once a turn is applied.
    EXPECT_TRUE(loaded.jpegData.isEmpty());

    // Orientation 1 is the normal one: the bytes are kept.
    const QByteArray normal = plain.left(2) + exifOrientation(1) + plain.mid(2);
    ASSERT_TRUE(writeFile(path(QStringLiteral("normal.jpg")), normal));
    const LoadedPicture upright = loadPicture(path(QStringLiteral("normal.jpg")));
    ASSERT_TRUE(upright.result.isOk());
    EXPECT_EQ(upright.image.size(), QSize(40, 20));
    // With no turn the file is kept byte for byte, including the EXIF segment.
    EXPECT_EQ(upright.jpegData, normal);
}

TEST_F(LoaderTest, OtherFormatsLoadWithoutJpegBytes)
{
    ASSERT_TRUE(halves(30, 10).save(path(QStringLiteral("card.png"))));
    // A PNG named .jpg is still a PNG.
    ASSERT_TRUE(halves(30, 10).save(path(QStringLiteral("misnamed.jpg")), "PNG"));
    // The format is read from the content, not the suffix, so the misnamed file also yields no
    // JPEG bytes.
    for (const QString &name : {QStringLiteral("card.png"), QStringLiteral("misnamed.jpg")}) {
        const LoadedPicture loaded = loadPicture(path(name));
        ASSERT_TRUE(loaded.result.isOk()) << name.toStdString();
        EXPECT_EQ(loaded.image.size(), QSize(30, 10));
        EXPECT_TRUE(loaded.jpegData.isEmpty());
    }
}

TEST_F(LoaderTest, FilesThatAreNoPictureFailWithTheirName)
{
    ASSERT_TRUE(writeFile(path(QStringLiteral("notes.txt")), "73 de DL1ABC\n"));
    ASSERT_TRUE(writeFile(path(QStringLiteral("empty.jpg")), QByteArray()));
    const QByteArray jpeg = jpegBytes(halves(40, 20));
    // The first 20 bytes of a valid JPEG make a cut file that starts correctly but cannot decode.
    ASSERT_TRUE(writeFile(path(QStringLiteral("cut.jpg")), jpeg.left(20)));
    for (const QString &name : {QStringLiteral("notes.txt"), QStringLiteral("empty.jpg"), QStringLiteral("cut.jpg"),
                                QStringLiteral("missing.png")}) {
        const LoadedPicture loaded = loadPicture(path(name));
        EXPECT_FALSE(loaded.result.isOk()) << name.toStdString();
        // Every failure names its file inside curly quotes, even when the file does not exist.
        EXPECT_TRUE(loaded.result.message().contains(QStringLiteral("“") + name + QStringLiteral("”")))
            << loaded.result.message().toStdString();
        EXPECT_TRUE(loaded.image.isNull());
        EXPECT_TRUE(loaded.jpegData.isEmpty());
    }
}

TEST_F(LoaderTest, PictureBeyondTheLimitIsRefusedWithAReason)
{
    ASSERT_TRUE(halves(1024, 600).save(path(QStringLiteral("big.png"))));
    // The reader's limit is in megabytes: 1024 × 600 pixels at four bytes each are 2,457,600
    // bytes.
    QImageReader::setAllocationLimit(1); // one megabyte; the picture needs about 2.3
    const LoadedPicture loaded = loadPicture(path(QStringLiteral("big.png")));
    EXPECT_FALSE(loaded.result.isOk());
    EXPECT_TRUE(loaded.result.message().contains(QStringLiteral("big.png")));
    EXPECT_TRUE(loaded.result.message().contains(QStringLiteral("too large")));
    EXPECT_TRUE(loaded.image.isNull());
}

TEST_F(LoaderTest, LargePhotoLoadsWithTheRaisedLimit)
{
    // At four bytes per pixel this needs 432,000,000 bytes, so it decodes only under the raised
    // limit.
    QImage photo(12000, 9000, QImage::Format_RGB32);
    ASSERT_FALSE(photo.isNull());
    photo.fill(QColor(90, 120, 160));
    ASSERT_TRUE(writeFile(path(QStringLiteral("large.jpg")), jpegBytes(photo, 20)));
    // Frees the source image so that it and the loaded copy are not held at once.
    photo = QImage();
    const LoadedPicture loaded = loadPicture(path(QStringLiteral("large.jpg")));
    ASSERT_TRUE(loaded.result.isOk()) << loaded.result.message().toStdString();
    EXPECT_EQ(loaded.image.size(), QSize(12000, 9000));
}

TEST_F(LoaderTest, NamesEndingInAScaleLoadOnePixelPerPixel)
{
    // Qt's reader would take a device pixel ratio of 2 or 9 from these names.
    for (const QString &name : {QStringLiteral("photo@2x.png"), QStringLiteral("photo@9x.jpg")}) {
        // The suffix picks the format, so one file is PNG and the other JPEG.
        ASSERT_TRUE(halves(40, 20).save(path(name)));
        const LoadedPicture loaded = loadPicture(path(name));
        ASSERT_TRUE(loaded.result.isOk()) << name.toStdString();
        EXPECT_EQ(loaded.image.devicePixelRatio(), 1.0) << name.toStdString();
        EXPECT_EQ(loaded.image.size(), QSize(40, 20));
        EXPECT_EQ(loaded.image.deviceIndependentSize(), QSizeF(40, 20));
    }
}

#ifdef Q_OS_UNIX
TEST_F(LoaderTest, APipeIsRefusedInsteadOfWaitingForAWriter)
{
    const QString fifo = path(QStringLiteral("bg.jpg"));
    const QByteArray fifoName = QFile::encodeName(fifo);
    // A named pipe blocks any reader until a writer opens it, so a loader that reads it would
    // hang.
    ASSERT_EQ(::mkfifo(fifoName.constData(), 0600), 0);
    // Runs on its own thread so the test can time out instead of blocking forever.
    auto pending = std::async(std::launch::async, [&] { return loadPicture(fifo); });
    if (pending.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the blocked read see a writer come and go, so the test can end.
        const int writer = ::open(fifoName.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        ADD_FAILURE() << "loadPicture waited for a writer on a named pipe";
    }
    const LoadedPicture loaded = pending.get();
    EXPECT_FALSE(loaded.result.isOk());
    EXPECT_TRUE(loaded.result.message().contains(QStringLiteral("“bg.jpg”: it is not a file")))
        << loaded.result.message().toStdString();
    EXPECT_TRUE(loaded.image.isNull());
}
#endif
