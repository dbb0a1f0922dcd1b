#include "render/ClipboardImage.h"

#include <QClipboard>
#include <QGuiApplication>

void copyImageToClipboard(const QImage &picture)
{
    if (picture.isNull())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(picture);
}
