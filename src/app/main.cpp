#include "app/App.h"
#include "core/SaveFile.h"
#include "render/PictureLoader.h"

#include <QStringList>

int main(int argc, char *argv[])
{
    // High-resolution displays are supported by Qt 6 without being asked.
    // Large photos as card backgrounds: raise Qt's picture size limit once.
    raisePictureAllocationLimit();
    ignoreFileSizeSignal();

    App app(argc, argv);
    // Every argument left after Qt's own options is a design file to open
    // (the desktop file passes the chosen files as %F).
    app.startWhenRunning(app.arguments().mid(1));
    return app.exec();
}
