// gif_export_tool IN OUT.gif: reads a picture file and writes it as GIF the
// way the designer's Save GIF... does (256-colour palette, Floyd–Steinberg
// dithering, interlaced). Prints the milliseconds of reading and of exporting.
#include "render/PictureExport.h"
#include "render/PictureLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN OUT.gif\n", argv[0]);
        return 2;
    }
    raisePictureAllocationLimit();
    QElapsedTimer timer;
    timer.start();
    const LoadedPicture loaded = loadPicture(QString::fromLocal8Bit(argv[1]));
    if (!loaded.result) {
        std::fprintf(stderr, "%s\n", qPrintable(loaded.result.message()));
        return 1;
    }
    const qint64 readMs = timer.restart();
    const Result written = exportPicture(ExportFormat::Gif, loaded.image, QString::fromLocal8Bit(argv[2]));
    const qint64 exportMs = timer.elapsed();
    if (!written) {
        std::fprintf(stderr, "%s\n", qPrintable(written.message()));
        return 1;
    }
    std::printf("read_ms=%lld export_ms=%lld\n", static_cast<long long>(readMs), static_cast<long long>(exportMs));
    return 0;
}
