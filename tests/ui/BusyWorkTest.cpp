#include "ui/BusyWork.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// What is modal while the work runs, seen from the event loop.
QString modalDuring(int workMilliseconds, Result *result)
{
    QWidget window;
    window.show();
    QString seen = QStringLiteral("nothing");
    QTimer probe;
    probe.setInterval(50);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget())
            seen = modal->objectName();
    });
    probe.start();
    *result = runBusyWork(&window, QStringLiteral("Working"), [workMilliseconds] {
        QThread::msleep(workMilliseconds);
        return Result::failure(QStringLiteral("the work's own message"));
    });
    return seen;
}

} // namespace

TEST(BusyWork, ShortWorkShowsNothingAndReturnsItsResult)
{
    Result result = Result::success();
    EXPECT_EQ(modalDuring(20, &result), QStringLiteral("nothing"));
    EXPECT_EQ(result.message(), QStringLiteral("the work's own message"));
}

TEST(BusyWork, LongWorkKeepsTheEventLoopGoingBehindAModalDialog)
{
    Result result = Result::success();
    EXPECT_EQ(modalDuring(900, &result), QStringLiteral("BusyDialog"));
    EXPECT_EQ(result.message(), QStringLiteral("the work's own message"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr); // gone once the work is done
}
