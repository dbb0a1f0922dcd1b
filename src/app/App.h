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

    // Sets the version data. argc and argv must outlive the App.
    App(int &argc, char **argv);

    // Starts the program once the event loop runs: startUp(), then
    // openDesignWindow() for every path in documents (the command line) and
    // for every document the system handed over before.
    void startWhenRunning(const QStringList &documents);

    // Begins the process activity, starts the version check and opens one
    // empty designer window. Runs once; a second call does nothing.
    void startUp();
    // Opens the design file in a new designer window; an empty path does
    // nothing. A file that cannot be read leaves no window behind (the
    // window has shown why). Returns the window, or nullptr.
    DesignerWindow *openDesignWindow(const QString &file);

    // Makes a version check with the version server and lets it run in the
    // background: it asks the user only when a newer version exists, and
    // deletes itself when done. Started once, at start-up.
    void startVersionCheck();

    // The application's menu commands: a new empty window, a design chosen
    // in the Open dialog, the About window.
    void fileNew() override;
    void fileOpen() override;
    void fileAboutDornvale() override;
    // Opens path in a window of its own, as openDesignWindow() does.
    void openDocument(const QString &path) override;

    // The activity begun at start, held until the program ends (none before
    // startUp()).
    ProcessActivity *SleepDisableHandle() const { return m_sleepDisableHandle; }

    // The version server's base address used by startVersionCheck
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
    QStringList m_pendingDocuments; // handed over before startUp
    bool m_opened = false;
};
