#pragma once

#include "core/objects/QrCodeObject.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The modules of one QR code, as libqrencode encodes its content: size × size,
// row by row, true for a dark module. The quiet zone is not part of it.
struct QrMatrix
{
    int size = 0;
    QByteArray modules; // one byte per module, 1 = dark

    bool isDark(int x, int y) const { return modules.at(y * size + x) != 0; }
};

// The code of content at level; null when content is empty or more than a
// QR code holds. Content that is not ASCII is encoded as UTF-8 after an ECI
// header that names UTF-8 (ECI 26). Codes are kept by content and level, so
// a canvas painting the same card encodes it once; safe from any thread.
std::shared_ptr<const QrMatrix> qrMatrixFor(const QString &content, QrErrorCorrection level);
