#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QDBusUnixFileDescriptor;

// Keeps the system from idling the computer (screen blank, idle suspend)
// while the program runs. On Linux it is a logind idle inhibitor, taken over
// the system D-Bus and held until the object is destroyed; on macOS it would be
// an NSProcessInfo activity. Where neither is available (no system bus, no
// logind) there is simply no activity: that is not an error.
class ProcessActivity : public QObject
{
    Q_OBJECT

public:
    // Begins the activity with the reason shown by the system's tools
    // ("systemd-inhibit --list"). Returns at once: on Linux the inhibitor is
    // asked for asynchronously so that a slow or missing bus never delays the
    // start.
    explicit ProcessActivity(const QString &reason, QObject *parent = nullptr);
    ~ProcessActivity() override;

    // True once the system has granted the activity.
    bool isHeld() const;

signals:
    // The request has been answered: granted says whether the activity is held.
    void settled(bool granted);

private:
    std::unique_ptr<QDBusUnixFileDescriptor> m_inhibitor;
    bool m_settled = false;
};
