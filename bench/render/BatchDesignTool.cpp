// batch_design_tool PHOTO OUT.dsgn: writes a card design on the photo for the
// batch benchmark (bench/batch-run.sh), with the texts a real merged card has:
// the call, three QSO rows, the number and a greeting. With --more, four more
// lines (own station, report and greetings), so that texts cover about a
// third of the rows. With --tint, under the texts
// a pale box that covers the whole card and goes with the card's own call, so
// that every card changes every row (bench/batch-codec.sh).
#include "core/CardDesign.h"
#include "core/DesignFile.h"
#include "render/PictureLoader.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool tint = argc == 4 && QByteArray(argv[3]) == "--tint";
    const bool more = argc == 4 && QByteArray(argv[3]) == "--more";
    if (argc != 3 && !tint && !more) {
        std::fprintf(stderr, "usage: %s PHOTO OUT.dsgn [--tint | --more]\n", argv[0]);
        return 2;
    }
    raisePictureAllocationLimit();
    const LoadedPicture loaded = loadPicture(QString::fromLocal8Bit(argv[1]));
    if (!loaded.result) {
        std::fprintf(stderr, "%s\n", qPrintable(loaded.result.message()));
        return 1;
    }
    CardDesign design;
    design.setBackground(loaded.image, loaded.jpegData);
    if (tint) {
        design.addTextObject();
        TextObjectClass &object = design.textObjects.last();
        object.text = QStringLiteral("$$CALL");
        object.font = QStringLiteral("DejaVu Sans");
        object.textSize = 40;
        object.xPos = loaded.image.width() / 2;
        object.yPos = loaded.image.height() / 2;
        object.look.backgroundColor = QColor(255, 255, 255, 40);
        object.look.padding = std::max(loaded.image.width(), loaded.image.height());
    }
    struct Line
    {
        const char *text;
        int size;
        int y;
    };
    QList<Line> texts = {{"To $$CALL", 220, 420},
                         {"Date        UTC    Band   Mode   RST", 90, 1200},
                         {"$$DATE  $$UTC  $$BAND  $$MODE  $$RST_SENT", 90, 1350},
                         {"$$DATE.2  $$UTC.2  $$BAND.2  $$MODE.2  $$RST_SENT.2", 90, 1500},
                         {"$$DATE.3  $$UTC.3  $$BAND.3  $$MODE.3  $$RST_SENT.3", 90, 1650},
                         {"QSL No. $$NUM   Tnx for $$QSOS QSO, 73!", 110, 2200}};
    if (more) {
        texts += {{"Rig 100 W   Ant dipole   Pwr $$QSOS", 90, 650},
                  {"Report $$RST_SENT   via bureau", 90, 800},
                  {"Mode $$MODE   Band $$BAND", 90, 1850},
                  {"Pse QSL tnx, 73 de $$CALL", 90, 2000}};
    }
    for (const auto &text : texts) {
        design.addTextObject();
        TextObjectClass &object = design.textObjects.last();
        object.text = QString::fromUtf8(text.text);
        object.font = QStringLiteral("DejaVu Sans");
        object.textSize = text.size;
        object.textBold = text.size > 100 ? 1 : 0;
        object.textRed = object.textGreen = object.textBlue = 255;
        object.xPos = 200;
        object.yPos = text.y;
    }
    const Result saved = SaveDataFile(QString::fromLocal8Bit(argv[2]), design, QStringLiteral("1"));
    if (!saved) {
        std::fprintf(stderr, "%s\n", qPrintable(saved.message()));
        return 1;
    }
    return 0;
}
