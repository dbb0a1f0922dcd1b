#include "render/GifWriter.h"

#include <QIODevice>

#include <gif_lib.h>

#include <memory>

namespace {

struct GifOutput
{
    QIODevice *device = nullptr;
    QString failure; // the device's reason for the first failed write
};

int writeToDevice(GifFileType *gif, const GifByteType *bytes, int length)
{
    auto *output = static_cast<GifOutput *>(gif->UserData);
    const qint64 written = output->device->write(reinterpret_cast<const char *>(bytes), length);
    if (written != length) {
        if (output->failure.isEmpty())
            output->failure = output->device->errorString();
        return 0;
    }
    return length;
}

QString gifReason(int error, const GifOutput &output)
{
    if (!output.failure.isEmpty())
        return output.failure;
    const char *text = GifErrorString(error);
    return text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(error);
}

} // namespace

std::vector<int> GifWriter::interlacedRowOrder(int height)
{
    std::vector<int> order;
    order.reserve(height > 0 ? height : 0);
    constexpr int start[4] = {0, 4, 2, 1};
    constexpr int step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int row = start[pass]; row < height; row += step[pass])
            order.push_back(row);
    return order;
}

QString GifWriter::write(const IndexedPicture &picture, QIODevice &device)
{
    if (picture.width <= 0 || picture.height <= 0)
        return QStringLiteral("the picture is empty");
    if (picture.width > kMaxSide || picture.height > kMaxSide)
        return QStringLiteral("a GIF can be at most %1 pixels wide and high, and the card is %2 × %3 pixels")
            .arg(kMaxSide).arg(picture.width).arg(picture.height);
    if (picture.indices.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height))
        return QStringLiteral("the palette indices do not match the picture's size");

    GifOutput output{&device, {}};
    int error = 0;
    GifFileType *gif = EGifOpen(&output, writeToDevice, &error);
    if (!gif)
        return gifReason(error, output);
    // Closes the file (writing the trailer) on every path; the result of
    // closing is read explicitly on success.
    auto close = [&gif]() {
        int closeError = 0;
        const int status = EGifCloseFile(gif, &closeError);
        gif = nullptr;
        return status == GIF_OK ? 0 : closeError;
    };
    struct Closer {
        GifFileType *&gif;
        ~Closer() { if (gif) { int ignored = 0; EGifCloseFile(gif, &ignored); } }
    } closer{gif};

    EGifSetGifVersion(gif, false);

    GifColorType colors[256];
    for (int i = 0; i < 256; ++i) {
        colors[i].Red = static_cast<GifByteType>(qRed(picture.palette[i]));
        colors[i].Green = static_cast<GifByteType>(qGreen(picture.palette[i]));
        colors[i].Blue = static_cast<GifByteType>(qBlue(picture.palette[i]));
    }
    ColorMapObject colorMap{};
    colorMap.ColorCount = 256;
    colorMap.BitsPerPixel = 8;
    colorMap.SortFlag = false;
    colorMap.Colors = colors;

    if (EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, &colorMap) != GIF_OK)
        return gifReason(gif->Error, output);
    if (EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, true, nullptr) != GIF_OK)
        return gifReason(gif->Error, output);

    // giflib stores the rows in the order they are handed over; an interlaced
    // image expects them pass by pass.
    auto *indices = const_cast<GifPixelType *>(picture.indices.data());
    for (const int row : interlacedRowOrder(picture.height)) {
        if (EGifPutLine(gif, indices + static_cast<size_t>(row) * picture.width, picture.width) != GIF_OK)
            return gifReason(gif->Error, output);
    }
    if (const int closeError = close(); closeError != 0)
        return gifReason(closeError, output);
    // giflib does not check the write of the trailer, its last byte.
    return output.failure;
}
