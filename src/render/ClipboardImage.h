#pragma once

#include <QImage>

// Puts the picture on the system clipboard. A null picture leaves the
// clipboard as it was.
void copyImageToClipboard(const QImage &picture);
