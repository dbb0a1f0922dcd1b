#include "app/ProcessActivity.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

namespace {

// Plays logind's manager on a private bus: records each Inhibit call and
// hands out the write end of a pipe, whose read end tells the test whether
// anybody still holds the inhibitor.
class FakeLogind : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    ~FakeLogind() override
    {
        if (readEnd >= 0)
            ::close(readEnd);
    }

    QStringList lastCall;
    int readEnd = -1;

    // True while a copy of the handed-out write end is open somewhere.
    bool inhibitorHeld() const
    {
        pollfd fd{readEnd, POLLIN, 0};
        return ::poll(&fd, 1, 0) == 0 || !(fd.revents & POLLHUP);
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        lastCall = {what, who, why, mode};
        int ends[2];
        if (::pipe(ends) != 0)
            return {};
        readEnd = ends[0];
        QDBusUnixFileDescriptor handed(ends[1]); // a copy; ours is closed now
        ::close(ends[1]);
        return handed;
    }
};

} // namespace

// The program asks logind for an idle inhibitor with its reason and holds the
// descriptor until the activity ends.
TEST(ProcessActivity, HoldsALogindIdleInhibitorForItsLife)
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty() || !QDBusUnixFileDescriptor::isSupported())
        GTEST_SKIP() << "no dbus-daemon to play the system bus";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString address = QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("bus"));
    QProcess bus;
    bus.start(daemon,
              {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--address=") + address,
               QStringLiteral("--print-address=1")});
    ASSERT_TRUE(bus.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&bus] { return bus.canReadLine(); }, 10000));

    // The program's "system bus" is the private one.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());
    QDBusConnection logindSide = QDBusConnection::connectToBus(address, QStringLiteral("fake-logind"));
    ASSERT_TRUE(logindSide.isConnected());
    FakeLogind logind;
    ASSERT_TRUE(
        logindSide.registerObject(QStringLiteral("/org/freedesktop/login1"), &logind, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(logindSide.registerService(QStringLiteral("org.freedesktop.login1")));

    auto *activity = new ProcessActivity(QStringLiteral("Sync running"));
    QSignalSpy settled(activity, &ProcessActivity::settled);
    ASSERT_TRUE(settled.wait(10000));
    EXPECT_TRUE(settled.first().first().toBool());
    EXPECT_TRUE(activity->isHeld());
    EXPECT_EQ(logind.lastCall,
              (QStringList{QStringLiteral("idle"), QStringLiteral("Dornvale"), QStringLiteral("Sync running"),
                           QStringLiteral("block")}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(logind.inhibitorHeld());

    delete activity; // the program ends: the inhibitor goes with it
    EXPECT_TRUE(QTest::qWaitFor([&logind] { return !logind.inhibitorHeld(); }, 5000));

    logindSide.unregisterService(QStringLiteral("org.freedesktop.login1"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
    bus.kill();
    bus.waitForFinished();
}

#include "ProcessActivityTest.moc"
