#include "app/ProcessActivity.h"

#include <QDBusUnixFileDescriptor>
#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#endif

ProcessActivity::ProcessActivity(const QString &reason, QObject *parent)
    : QObject(parent)
{
#if defined(Q_OS_LINUX)
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qDebug("No system bus: the program runs without an idle inhibitor.");
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_settled = true;
                emit settled(false);
            },
            Qt::QueuedConnection);
        return;
    }
    // logind hands back a file descriptor; the inhibitor lasts while it is open.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("idle") << QStringLiteral("Dornvale") << reason << QStringLiteral("block");
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
        w->deleteLater();
        m_settled = true;
        if (reply.isError() || !reply.value().isValid()) {
            qDebug("No idle inhibitor: %s", qPrintable(reply.error().message()));
            emit settled(false);
            return;
        }
        m_inhibitor = std::make_unique<QDBusUnixFileDescriptor>(reply.value());
        emit settled(true);
    });
#elif defined(Q_OS_MACOS)
    // On macOS the activity is [[NSProcessInfo processInfo]
    // beginActivityWithOptions:NSActivityUserInitiated reason:reason], held
    // for the run. It needs an Objective-C++ source of its own; until the
    // program is built for macOS there is no activity here.
    Q_UNUSED(reason);
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_settled = true;
            emit settled(false);
        },
        Qt::QueuedConnection);
#else
    Q_UNUSED(reason);
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_settled = true;
            emit settled(false);
        },
        Qt::QueuedConnection);
#endif
}

// The file descriptor, when held, is closed here, which ends the inhibitor.
ProcessActivity::~ProcessActivity() = default;

bool ProcessActivity::isHeld() const
{
    return m_inhibitor && m_inhibitor->isValid();
}
