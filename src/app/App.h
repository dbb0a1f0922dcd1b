#pragma once

#include "app/ProcessActivity.h"
#include "app/Version.h"
#include "ui/ApplicationCommands.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>

class DesignerWindow;

// The application object: lives for the whole run, carries the version data,
// opens designer windows (an empty one at start, one per New, one per design
// file opened or handed over) and answers the commands that work with no
// designer window open: New, Open... and About. It keeps no list of windows.
//
// On Linux closing the last window ends the program (Qt's default): without a
// window there is no menu bar from which to reach New or Open.
class App : public QApplication, public ApplicationCommands
{
    Q_OBJECT

public:
    static constexpr int MajorVersion = Version::MajorVersion;
    static constexpr int MinorVersion = Version::MinorVersion;
    static constexpr int BugVersion = Version::BugVersion;
    static constexpr Version::Stage StageCode = Version::StageCode;
    static constexpr int NonReleaseVersion = Version::NonReleaseVersion;
    static QString LongVersion() { return QString::fromUtf8(Version::LongVersion); }
    static QString ShortVersion() { return QString::fromUtf8(Version::ShortVersion); }

    // Sets the version data and registers the application commands with the
    // menu bar. argc and argv must outlive the App.
    App(int &argc, char **argv);
    ~App() override;

    // Starts the program once the event loop runs: Event_Open, then
    // Event_OpenDocument for every path in documents (the command line) and
    // for every document the system handed over before.
    void startWhenRunning(const QStringList &documents);

    // Begins the process activity, starts the version check and opens one
    // empty designer window. Runs once; a second call does nothing.
    void Event_Open();
    // Opens the design file in a new designer window; an empty path does
    // nothing. A file that cannot be read leaves no window behind (the
    // window has shown why). Returns the window, or nullptr.
    DesignerWindow *Event_OpenDocument(const QString &file);
    // The application itself never refuses to quit; a designer window with
    // unsaved changes may (Cancel in its question keeps it and the program).
    bool Event_CancelClose() { return false; }

    // Makes a version check and starts it; it reports back later and deletes
    // itself. The version server's address is a value of the build.
    void CheckForTheLatestVersion();

    bool FileNew_Action() override;
    bool FileOpen_Action() override;
    bool FileAboutDornvale_Action() override;
    bool openDocument(const QString &path) override;

    // The activity begun at start, held until the program ends (none before
    // Event_Open).
    ProcessActivity *SleepDisableHandle() const { return m_sleepDisableHandle; }

    // The version server's base address used by CheckForTheLatestVersion
    // (the build's value unless changed, e.g. by a test; empty = no check).
    void setVersionServer(const QString &base) { m_versionServer = base; }
    QString versionServer() const { return m_versionServer; }

    bool hasOpened() const { return m_opened; }

    static App *instance() { return qobject_cast<App *>(QCoreApplication::instance()); }

protected:
    bool event(QEvent *event) override;

private:
    DesignerWindow *newWindow();

    ProcessActivity *m_sleepDisableHandle = nullptr;
    QString m_versionServer;
    QStringList m_pendingDocuments; // handed over before Event_Open
    bool m_opened = false;
};
