#include "app/App.h"

#include <QNetworkProxyFactory>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

bool g_quitOnLastWindowClosedByDefault = false;

// The program's own application object, as main() makes it, with the version
// check off unless a test points it at its own server.
int main(int argc, char **argv)
{
    // Headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    app.setVersionServer(QString());
    // Settings (the recent files) go to a folder of the run's own.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    // Tests close every window between cases; that must not end the run.
    g_quitOnLastWindowClosedByDefault = app.quitOnLastWindowClosed();
    app.setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
