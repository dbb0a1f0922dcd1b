// Feeds arbitrary bytes to the design file reader. Whatever the bytes, the
// reader must not read past the end, allocate by an unchecked count or crash,
// and what it accepts must save again.

#include "core/CardDesign.h"
#include "core/DesignFile.h"

#include <QImageReader>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Keep one run's picture small so that the fuzzer spends its time on many
    // inputs rather than on decoding one giant (mostly missing) picture.
    QImageReader::setAllocationLimit(64);
    // The JPEG decoder warns about every damaged picture; the warnings are
    // expected here and would only slow the run down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    CardDesign design;
    const DesignReadOutcome outcome = readDesignData(bytes, design);

    // Consistency of what was read.
    if (outcome.result.isOk() && outcome.qslText.isEmpty())
        std::abort();
    if (!design.backgroundJpegData.isEmpty() && !design.hasBackground())
        std::abort();
    if (design.cardSize && !design.cardSize->isValid())
        std::abort();
    if (design.blankStock && !design.blankStock->isValid())
        std::abort();
    for (const QsoTableObject &table : design.objects.qsoTables) {
        if (table.bounded() != table)
            std::abort();
    }

    // A design without a background that was read completely writes out again,
    // and that file reads and writes back to the same bytes (the first write
    // may normalise: numbers without leading zeros, invalid UTF-8 replaced and
    // cut to 255 bytes; the second must change nothing).
    if (outcome.result.isOk() && !design.hasBackground()) {
        const QByteArray once = designData(design, outcome.qslText);
        CardDesign again;
        const DesignReadOutcome second = readDesignData(once, again);
        if (!second.result.isOk() || designData(again, second.qslText) != once)
            std::abort();
    }
    return 0;
}
