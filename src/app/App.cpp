#include "app/App.h"

#include "app/AboutWindow.h"
#include "app/VersionCheck.h"
#include "ui/CommandDialogs.h"
#include "ui/DesignerWindow.h"

#include <QFileInfo>
#include <QFileOpenEvent>
#include <QTimer>

#include <utility>

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_versionServer(QString::fromUtf8(Version::VersionServer))
{
    setOrganizationName(QStringLiteral("Dornvale"));
    setApplicationName(QStringLiteral("Dornvale"));
    setApplicationVersion(ShortVersion());
    setDesktopFileName(QStringLiteral("dornvale"));
    setWindowIcon(QIcon(AboutWindow::iconPicture()));
}

void App::startWhenRunning(const QStringList &documents)
{
    QTimer::singleShot(0, this, [this, documents] {
        startUp();
        for (const QString &document : documents)
            openDesignWindow(document);
    });
}

void App::startUp()
{
    if (m_opened)
        return;
    m_opened = true;
    m_sleepDisableHandle = new ProcessActivity(QStringLiteral("Sync running"), this);
    startVersionCheck();
    newWindow()->show();

    // Documents the system handed over while the program was starting.
    const QStringList pending = std::exchange(m_pendingDocuments, {});
    for (const QString &document : pending)
        openDesignWindow(document);
}

DesignerWindow *App::openDesignWindow(const QString &file)
{
    if (file.isEmpty())
        return nullptr;
    DesignerWindow *window = newWindow();
    if (!window->openDesign(QFileInfo(file).absoluteFilePath())) {
        // The window has told the user why. When part of the design was read
        // before the failure, the window shows that part (untitled, with no
        // file), so nothing that could be read is withheld; a window that
        // would show nothing is not left behind.
        const CardDesign &design = window->design();
        if (!design.hasBackground() && design.textObjects.isEmpty()) {
            window->deleteLater();
            return nullptr;
        }
    }
    window->show();
    window->updateObjectList();
    return window;
}

void App::startVersionCheck()
{
    auto *check = new VersionCheck(m_versionServer, this);
    check->sendRequest(Version::ProductNumber, QString::fromUtf8(Version::DownloadUrl));
}

void App::fileNew()
{
    newWindow()->show();
}

void App::fileOpen()
{
    const std::optional<QString> file =
        CommandDialogs::instance().openFile(activeWindow(), CommandDialogs::designFilter());
    if (file && !file->isEmpty())
        openDesignWindow(*file);
}

void App::fileAboutDornvale()
{
    AboutWindow *about = AboutWindow::instance();
    about->show();
    about->raise();
    about->activateWindow();
}

void App::openDocument(const QString &path)
{
    openDesignWindow(path);
}

bool App::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        // macOS hands documents over this way (a design dropped on the icon,
        // opened from the Finder).
        const QString file = static_cast<QFileOpenEvent *>(event)->file();
        if (m_opened)
            openDesignWindow(file);
        else if (!file.isEmpty())
            m_pendingDocuments << file;
        return true;
    }
    return QApplication::event(event);
}

DesignerWindow *App::newWindow()
{
    return new DesignerWindow(*this);
}
