// pdf_cards_tool PICTURE OUT.pdf COUNT [card|a4|letter] [--cut-marks]: writes
// COUNT cards over one background picture into one PDF, the way a batch of
// cards from a log is written: three texts per card, one of them the card's
// own QSL number, the card 140 mm wide. Prints the file's size and the
// milliseconds of writing it.
#include "core/CardSize.h"
#include "render/CardOutput.h"
#include "render/PdfFileSink.h"
#include "render/PictureLoader.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

TextObjectClass text(const char *value, qint64 size, qint64 x, qint64 y)
{
    TextObjectClass object;
    object.text = QString::fromUtf8(value);
    object.font = QStringLiteral("DejaVu Sans");
    object.textSize = size;
    object.xPos = x;
    object.yPos = y;
    return object;
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts need a GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PICTURE OUT.pdf COUNT [card|a4|letter] [--cut-marks]\n", argv[0]);
        return 2;
    }
    raisePictureAllocationLimit();
    const LoadedPicture loaded = loadPicture(QString::fromLocal8Bit(argv[1]));
    if (!loaded.result || loaded.image.isNull()) {
        std::fprintf(stderr, "could not read the picture\n");
        return 1;
    }
    CardSnapshot card;
    card.backgroundImage = loaded.image;
    const qint64 unit = loaded.image.width() / 100; // texts scale with the picture
    card.textObjects = {text("DL1ABC", 8 * unit, 4 * unit, 12 * unit),
                        text("QSL No. $$NUM", 4 * unit, 4 * unit, 40 * unit),
                        text("73 de Øyvind – 14.074 MHz FT8", 3 * unit, 4 * unit, 60 * unit)};

    const int count = std::max(0, std::atoi(argv[3]));
    PageSetup setup;
    if (argc > 4 && std::strcmp(argv[4], "a4") == 0)
        setup.sheet = PageSetup::Sheet::A4;
    if (argc > 4 && std::strcmp(argv[4], "letter") == 0)
        setup.sheet = PageSetup::Sheet::Letter;
    setup.cutMarks = argc > 5 && std::strcmp(argv[5], "--cut-marks") == 0;
    // Each card with its own number, as the cards of a log are numbered.
    QList<QslCard> cards;
    for (int i = 0; i < count; ++i)
        cards.append(QslCard{i + 1, QString(), QString(), {}, {}, {}});
    const QString out = QString::fromLocal8Bit(argv[2]);
    CardOutput pdf({CardList(card, std::make_shared<AdifLog>(), cards), CardSize::standardFor(loaded.image.size()),
                    PageOutput{setup, std::make_shared<PdfFileSink>(out, QStringLiteral("Cards"))}});

    QElapsedTimer timer;
    timer.start();
    const CardsOutcome outcome = pdf.run();
    const qint64 ms = timer.elapsed();
    if (!outcome.result) {
        std::fprintf(stderr, "%s\n", qPrintable(outcome.result.message()));
        return 1;
    }
    std::printf("cards=%d bytes=%lld ms=%lld\n", count, static_cast<long long>(QFileInfo(out).size()),
                static_cast<long long>(ms));
    return 0;
}
