// Start-up probe: starts the program as its main() does and prints, in
// microseconds of the wall clock (CLOCK_REALTIME, so a script can subtract
// the moment it started the process), when each stage of the start was
// reached, then quits once the first designer window has painted.
//
//   dornvale_startup_probe            the program's own start
//   dornvale_startup_probe --phases   the same, with the suspected costs
//                                     (system bus, font list, window
//                                     construction) timed one by one before it
#include "app/App.h"
#include "render/PictureLoader.h"
#include "ui/DesignerWindow.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

long long nowUs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void mark(const char *stage)
{
    std::printf("%s %lld\n", stage, nowUs());
    std::fflush(stdout);
}

// Waits for the first paint of a designer window, then lets the frame reach
// the screen and quits.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && qobject_cast<DesignerWindow *>(watched)) {
            m_seen = true;
            mark("first-paint");
            QTimer::singleShot(0, qApp, [] {
                mark("first-frame-done");
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    mark("main");
    const bool phases = argc > 1 && qstrcmp(argv[1], "--phases") == 0;
    raisePictureAllocationLimit();
    App app(argc, argv);
    mark("app-made");
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);

    if (phases) {
        const bool bus = QDBusConnection::systemBus().isConnected();
        mark(bus ? "system-bus-connected" : "system-bus-missing");
        const int families = QFontDatabase::families().size();
        mark("font-families-listed");
        std::printf("font-families %d\n", families);
        delete new DesignerWindow(app);
        mark("designer-window-made-and-dropped");
    }
    app.startWhenRunning({});
    QTimer::singleShot(0, &app, [] { mark("event-open-done"); });
    return app.exec();
}
