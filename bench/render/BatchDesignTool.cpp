// batch_design_tool PHOTO OUT.dsgn: writes a card design on the photo for the
// batch benchmark (bench/batch-run.sh), with the texts a real merged card has:
// the call, three QSO rows, the number and a greeting.
#include "core/CardDesign.h"
#include "core/DesignFile.h"
#include "render/PictureLoader.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PHOTO OUT.dsgn\n", argv[0]);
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
    const struct
    {
        const char *text;
        int size;
        int y;
    } texts[] = {{"To $$CALL", 220, 420},
                 {"Date        UTC    Band   Mode   RST", 90, 1200},
                 {"$$DATE  $$UTC  $$BAND  $$MODE  $$RST_SENT", 90, 1350},
                 {"$$DATE.2  $$UTC.2  $$BAND.2  $$MODE.2  $$RST_SENT.2", 90, 1500},
                 {"$$DATE.3  $$UTC.3  $$BAND.3  $$MODE.3  $$RST_SENT.3", 90, 1650},
                 {"QSL No. $$NUM   Tnx for $$QSOS QSO, 73!", 110, 2200}};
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
