// Saving and reading a design with a 3600 x 2400 photo as its background and
// 20 text objects, next to a plain JPEG encode and decode of the same picture
// by the same library. The design file's cost is the picture's: the ratio of
// save to encode and of read to decode is the figure of interest.
//
// Two kinds of save: a background that came from a JPEG file keeps its bytes
// (no encoding at all), and a background without them (a PNG, a picture that
// was turned upright) is encoded at every save, through TurboJPEG at quality
// 100 with 4:4:4 chroma. BM_JpegEncode_Qt95 is the encoding the design file
// used before (Qt's writer at quality 95, 4:2:0), and BM_JpegDecode_TurboJpeg
// decodes the same file as BM_JpegDecode does through Qt's plug-in.
//
// The photo: DORNVALE_BENCH_PHOTO names a picture file; otherwise the first
// of a few wallpaper photos that Debian packages install; otherwise a
// photo-like picture (smooth gradients, shapes and grain) made at run time.
//
// On a shared machine, compare medians of an interleaved run:
//   dornvale_core_bench --benchmark_repetitions=8
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

#include "core/CardDesign.h"
#include "core/DesignFile.h"
#include "core/JpegEncoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstdio>

namespace {

constexpr int kWidth = 3600;
constexpr int kHeight = 2400;
constexpr int kObjects = 20;
// The quality at which the design file encodes a background without JPEG
// bytes of its own; the plain encode uses the same, so the two compare.
constexpr int kJpegQuality = 100;
// What Qt's writer used before, for comparison.
constexpr int kQtJpegQuality = 95;

QImage syntheticPhoto()
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(0.55, QColor(250, 200, 140));
    sky.setColorAt(1, QColor(60, 80, 40));
    painter.fillRect(picture.rect(), sky);
    QRandomGenerator random(42);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        const QPointF centre(random.bounded(kWidth), random.bounded(kHeight));
        const qreal radius = 50 + random.bounded(400);
        QRadialGradient blob(centre, radius);
        blob.setColorAt(
            0, QColor::fromHsv(random.bounded(360), 120 + random.bounded(120), 100 + random.bounded(155), 180));
        blob.setColorAt(1, QColor(0, 0, 0, 0));
        painter.setBrush(blob);
        painter.drawEllipse(centre, radius, radius);
    }
    painter.end();
    // Sensor grain.
    for (int y = 0; y < kHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int grain = static_cast<int>(random.bounded(17)) - 8;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + grain, 255), qBound(0, qGreen(p) + grain, 255),
                           qBound(0, qBlue(p) + grain, 255));
        }
    }
    return picture;
}

QString photoFile()
{
    const QString chosen = qEnvironmentVariable("DORNVALE_BENCH_PHOTO");
    if (!chosen.isEmpty())
        return chosen;
    for (const char *candidate :
         {"/usr/share/backgrounds/Bridge_by_Sander_Klootwijk.jpg",
          "/usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg", "/usr/share/backgrounds/Dragonfly_by_Bolly.jpg",
          "/usr/share/backgrounds/sunset_by_Aitzol_Berasategi.jpg"}) {
        if (QFileInfo::exists(QString::fromLatin1(candidate)))
            return QString::fromLatin1(candidate);
    }
    return {};
}

// The photo scaled to cover 3600 x 2400 and cut to it from the centre.
QImage photo(QString &source)
{
    source = photoFile();
    QImageReader reader(source);
    reader.setAutoTransform(true);
    const QImage read = source.isEmpty() ? QImage() : reader.read();
    if (read.isNull()) {
        source = QStringLiteral("synthetic");
        return syntheticPhoto();
    }
    const QImage scaled = read.scaled(kWidth, kHeight, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - kWidth) / 2, (scaled.height() - kHeight) / 2, kWidth, kHeight)
        .convertToFormat(QImage::Format_RGB32);
}

QByteArray encodeJpeg(const QImage &picture)
{
    return JpegEncoder::encode(picture, kJpegQuality);
}

QByteArray encodeJpegWithQt(const QImage &picture)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kQtJpegQuality);
    writer.write(picture);
    return data;
}

QImage decodeJpeg(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(true);
    return reader.read();
}

struct Fixture
{
    QImage picture; // the photo as the program holds it
    QByteArray jpeg; // the photo as a JPEG file
    QImage fromJpeg; // that file decoded
    CardDesign keptJpeg; // background with its JPEG bytes
    CardDesign encoded; // background without them
    QTemporaryDir dir;
    QString designPath; // a saved design with the photo, for reading

    Fixture()
    {
        QString source;
        picture = photo(source);
        jpeg = encodeJpeg(picture);
        fromJpeg = decodeJpeg(jpeg);
        std::fprintf(stderr, "photo: %s; JPEG at quality %d: %lld bytes\n", qPrintable(source), kJpegQuality,
                     static_cast<long long>(jpeg.size()));

        keptJpeg.setBackground(fromJpeg, jpeg);
        encoded.setBackground(picture);
        for (CardDesign *design : {&keptJpeg, &encoded}) {
            for (int i = 0; i < kObjects; ++i) {
                design->addTextObject();
                TextObjectClass &object = design->textObjects.last();
                object.name = QStringLiteral("Object %1").arg(i);
                object.text = QStringLiteral("To $$CALL – QSO %1 at $$TIME, RST $$RST, No. $$NUM").arg(i);
                object.font = QStringLiteral("DejaVu Sans");
                object.textSize = 40 + 4 * i;
                object.xPos = 100 + 150 * i;
                object.yPos = 120 + 110 * i;
            }
        }
        designPath = dir.filePath(QStringLiteral("read.dsgn"));
        SaveDataFile(designPath, keptJpeg, QStringLiteral("1234"));
    }
};

Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

void setCounters(benchmark::State &state, qint64 bytes)
{
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_JpegEncode(benchmark::State &state)
{
    const Fixture &f = fixture();
    qint64 size = 0;
    for (auto _ : state) {
        const QByteArray data = encodeJpeg(f.picture);
        size = data.size();
        benchmark::DoNotOptimize(data.constData());
    }
    setCounters(state, size);
}

void BM_JpegEncode_Qt95(benchmark::State &state)
{
    const Fixture &f = fixture();
    qint64 size = 0;
    for (auto _ : state) {
        const QByteArray data = encodeJpegWithQt(f.picture);
        size = data.size();
        benchmark::DoNotOptimize(data.constData());
    }
    setCounters(state, size);
}

void BM_JpegDecode_TurboJpeg(benchmark::State &state)
{
    const Fixture &f = fixture();
    const auto *bytes = reinterpret_cast<const unsigned char *>(f.jpeg.constData());
    tjhandle handle = tjInitDecompress();
    for (auto _ : state) {
        int width = 0, height = 0, sampling = 0, colourSpace = 0;
        tjDecompressHeader3(handle, bytes, static_cast<unsigned long>(f.jpeg.size()), &width, &height, &sampling,
                            &colourSpace);
        QImage picture(width, height, QImage::Format_RGB32);
        tjDecompress2(handle, bytes, static_cast<unsigned long>(f.jpeg.size()), picture.bits(), width,
                      static_cast<int>(picture.bytesPerLine()), height,
                      Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB, 0);
        benchmark::DoNotOptimize(picture.constBits());
    }
    tjDestroy(handle);
    setCounters(state, f.jpeg.size());
}

void BM_JpegDecode(benchmark::State &state)
{
    const Fixture &f = fixture();
    for (auto _ : state) {
        const QImage picture = decodeJpeg(f.jpeg);
        benchmark::DoNotOptimize(picture.constBits());
    }
    setCounters(state, f.jpeg.size());
}

void saveDesign(benchmark::State &state, const CardDesign &design)
{
    Fixture &f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("save.dsgn"));
    for (auto _ : state) {
        if (!SaveDataFile(path, design, QStringLiteral("1234"))) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    setCounters(state, QFileInfo(path).size());
}

void BM_SaveDesign_KeptJpeg(benchmark::State &state)
{
    saveDesign(state, fixture().keptJpeg);
}
void BM_SaveDesign_EncodePicture(benchmark::State &state)
{
    saveDesign(state, fixture().encoded);
}

void BM_ReadDesign(benchmark::State &state)
{
    const Fixture &f = fixture();
    for (auto _ : state) {
        CardDesign design;
        const DesignReadOutcome outcome = ReadDataFile(f.designPath, design);
        if (!outcome.result || design.textObjects.size() != kObjects || !design.hasBackground()) {
            state.SkipWithError("the read failed");
            return;
        }
        benchmark::DoNotOptimize(design.backgroundImage.constBits());
    }
    setCounters(state, QFileInfo(f.designPath).size());
}

// The same without the file system (no write, no sync): the format's own cost.
void designDataOnly(benchmark::State &state, const CardDesign &design)
{
    qint64 size = 0;
    for (auto _ : state) {
        const QByteArray data = designData(design, QStringLiteral("1234"));
        size = data.size();
        benchmark::DoNotOptimize(data.constData());
    }
    setCounters(state, size);
}

void BM_DesignData_KeptJpeg(benchmark::State &state)
{
    designDataOnly(state, fixture().keptJpeg);
}
void BM_DesignData_EncodePicture(benchmark::State &state)
{
    designDataOnly(state, fixture().encoded);
}

void BM_ReadDesignData(benchmark::State &state)
{
    const Fixture &f = fixture();
    const QByteArray data = designData(f.keptJpeg, QStringLiteral("1234"));
    for (auto _ : state) {
        CardDesign design;
        const DesignReadOutcome outcome = readDesignData(data, design);
        benchmark::DoNotOptimize(outcome.result.isOk());
    }
    setCounters(state, data.size());
}

BENCHMARK(BM_JpegEncode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JpegEncode_Qt95)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveDesign_EncodePicture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DesignData_EncodePicture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveDesign_KeptJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DesignData_KeptJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JpegDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JpegDecode_TurboJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadDesign)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadDesignData)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
