// Feeds arbitrary bytes to the ADIF reader's string layer, piece by piece as
// the reader would hand them over (the input is cut at every '<'). Whatever
// the bytes: a value decodes as UTF-8 exactly when the bytes are well-formed
// UTF-8 (checked against a plain reading of the standard's table), and as
// Latin-1 otherwise; the cache of short values gives what decoding gives; a
// name interns to its upper-cased form, one shared string whatever its case.

#include "FuzzCheck.h"

#include "core/log/AdifStrings.h"

#include <QList>
#include <QString>

namespace {

// Well-formed UTF-8 as the Unicode standard's table of byte sequences gives
// it, written plainly: the reference the reader's fast check is held to.
bool isWellFormedUtf8(const QByteArray &bytes)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    for (qsizetype i = 0; i < bytes.size();) {
        const unsigned char b = byte(i);
        int follow = 0;
        unsigned char low = 0x80, high = 0xBF; // range of the second byte
        if (b <= 0x7F) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            follow = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            follow = 2;
            low = b == 0xE0 ? 0xA0 : 0x80;
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            follow = 3;
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (i + follow >= bytes.size()) // cut off
            return false;
        if (byte(i + 1) < low || byte(i + 1) > high)
            return false;
        for (int k = 2; k <= follow; ++k)
            if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
                return false;
        i += follow + 1;
    }
    return true;
}

QByteArray upperAscii(QByteArray bytes)
{
    for (char &c : bytes)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return bytes;
}

QByteArray lowerAscii(QByteArray bytes)
{
    for (char &c : bytes)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return bytes;
}

void checkValue(const QByteArray &piece, AdifValueCache &cache)
{
    const QString decoded = decodeAdifValue(piece.constData(), piece.size());
    const bool valid = isValidUtf8(piece.constData(), piece.size());
    fuzzCheck(valid == isWellFormedUtf8(piece));
    fuzzCheck(decoded == (valid ? QString::fromUtf8(piece) : QString::fromLatin1(piece)));
    fuzzCheck(cache.value(piece.constData(), piece.size()) == decoded);
}

void checkName(const QByteArray &piece, AdifFieldNames &names)
{
    const QString name = names.intern(piece.constData(), piece.size());
    fuzzCheck(name == QString::fromLatin1(upperAscii(piece)));
    const QByteArray lower = lowerAscii(piece);
    const QString again = names.intern(lower.constData(), lower.size());
    fuzzCheck(again == name && again.constData() == name.constData());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    AdifFieldNames names;
    AdifValueCache cache;
    checkValue(bytes, cache);
    for (const QByteArray &piece : bytes.split('<')) {
        checkValue(piece, cache);
        checkName(piece.left(64), names);
    }
    return 0;
}
