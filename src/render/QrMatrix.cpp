#include "render/QrMatrix.h"

#include <QHash>

#include <qrencode.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// The most bytes a QR code holds (version 40, level L, 8-bit data); longer
// content is not handed to the encoder at all.
constexpr qsizetype kMaxBytes = 2953;
// Codes kept; a batch makes a new content per card, so the cache is emptied
// when full rather than kept in use order.
constexpr qsizetype kMaxCached = 64;
constexpr int kUtf8Eci = 26;

QRecLevel levelOf(QrErrorCorrection level)
{
    switch (level) {
    case QrErrorCorrection::Low: return QR_ECLEVEL_L;
    case QrErrorCorrection::Medium: break;
    case QrErrorCorrection::Quartile: return QR_ECLEVEL_Q;
    case QrErrorCorrection::High: return QR_ECLEVEL_H;
    }
    return QR_ECLEVEL_M;
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QRcode *encode(const QByteArray &bytes, QRecLevel level)
{
    // ASCII goes through the encoder's own choice of modes (digits and
    // capitals take less room); other text is UTF-8 bytes, marked as such.
    if (isAscii(bytes))
        return QRcode_encodeString(bytes.constData(), 0, level, QR_MODE_8, 1);
    const std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, level), &QRinput_free);
    if (!input || QRinput_appendECIheader(input.get(), kUtf8Eci) != 0
        || QRinput_append(input.get(), QR_MODE_8, static_cast<int>(bytes.size()),
                          reinterpret_cast<const unsigned char *>(bytes.constData()))
            != 0)
        return nullptr;
    return QRcode_encodeInput(input.get());
}

std::shared_ptr<const QrMatrix> encodeMatrix(const QByteArray &bytes, QrErrorCorrection level)
{
    if (bytes.isEmpty() || bytes.size() > kMaxBytes || bytes.contains('\0'))
        return nullptr;
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(encode(bytes, levelOf(level)), &QRcode_free);
    if (!code || code->width <= 0)
        return nullptr;
    auto matrix = std::make_shared<QrMatrix>();
    matrix->size = code->width;
    const qsizetype count = qsizetype(code->width) * code->width;
    matrix->modules.resize(count);
    // The lowest bit of each of the encoder's bytes is the module's colour.
    for (qsizetype i = 0; i < count; ++i)
        matrix->modules[i] = static_cast<char>(code->data[i] & 1);
    return matrix;
}

struct Cache
{
    std::mutex mutex;
    QHash<QByteArray, std::shared_ptr<const QrMatrix>> codes;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

} // namespace

std::shared_ptr<const QrMatrix> qrMatrixFor(const QString &content, QrErrorCorrection level)
{
    const QByteArray bytes = content.toUtf8();
    QByteArray key = bytes;
    key.append(static_cast<char>(level));
    Cache &kept = cache();
    {
        const std::lock_guard lock(kept.mutex);
        if (const auto found = kept.codes.constFind(key); found != kept.codes.cend())
            return found.value();
    }
    std::shared_ptr<const QrMatrix> matrix = encodeMatrix(bytes, level);
    const std::lock_guard lock(kept.mutex);
    if (kept.codes.size() >= kMaxCached)
        kept.codes.clear();
    kept.codes.insert(key, matrix);
    return matrix;
}
