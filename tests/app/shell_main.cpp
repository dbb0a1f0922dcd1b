#include <QApplication>
#include <QNetworkProxyFactory>

#include <gtest/gtest.h>

// The version check and About window tests need an application object but
// not the program's own: a plain QApplication.
int main(int argc, char **argv)
{
    // Headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No system bus for the process activity: a socket that does not exist.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/dornvale-test-system-bus");
    QApplication app(argc, argv);
    // The fake version server is on 127.0.0.1: never go through a proxy.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
