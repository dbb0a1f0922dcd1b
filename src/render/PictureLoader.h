#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Qt's picture reader refuses pictures whose decoded size would exceed this
// many megabytes; raised once at start so that a 12000 x 9000 photo loads.
constexpr int kPictureAllocationLimitMB = 1024;
void raisePictureAllocationLimit();

struct LoadedPicture
{
    Result result = Result::success();
    QImage image; // with its EXIF orientation applied
    QByteArray jpegData; // the file's bytes when it is a JPEG that decodes to exactly image
};

// Reads a picture file for use as a background. Failure: a message naming the
// file and the reason; image is null.
LoadedPicture loadPicture(const QString &path);
