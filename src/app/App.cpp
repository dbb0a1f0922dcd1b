#include "app/App.h"

#include "app/AboutWindow.h"
#include "app/VersionCheck.h"
#include "ui/CommandDialogs.h"
#include "ui/DesignerWindow.h"
#include "ui/MainMenuBar.h"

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
    MainMenuBar::setApplicationCommands(this);
}

App::~App()
{
    MainMenuBar::setApplicationCommands(nullptr);
}

void App::startWhenRunning(const QStringList &documents)
{
    QTimer::singleShot(0, this, [this, documents] {
        Event_Open();
        for (const QString &document : documents)
            Event_OpenDocument(document);
    });
}

void App::Event_Open()
{
    if (m_opened)
        return;
    m_opened = true;
    m_sleepDisableHandle = new ProcessActivity(QStringLiteral("Sync running"), this);
    CheckForTheLatestVersion();
    newWindow()->show();

    // Documents the system handed over while the program was starting.
    const QStringList pending = std::exchange(m_pendingDocuments, {});
    for (const QString &document : pending)
        Event_OpenDocument(document);
}

DesignerWindow *App::Event_OpenDocument(const QString &file)
{
    if (file.isEmpty())
        return nullptr;
    DesignerWindow *window = newWindow();
    if (!window->ReadDataFile(QFileInfo(file).absoluteFilePath())) {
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
    window->UpdateObjectListbox();
    return window;
}

void App::CheckForTheLatestVersion()
{
    auto *check = new VersionCheck(m_versionServer, this);
    check->CheckForLatestVersion(Version::ProductNumber, QString::fromUtf8(Version::DownloadUrl));
}

bool App::FileNew_Action()
{
    newWindow()->show();
    return true;
}

bool App::FileOpen_Action()
{
    const std::optional<QString> file =
        CommandDialogs::instance().openFile(activeWindow(), CommandDialogs::designFilter());
    if (file && !file->isEmpty())
        Event_OpenDocument(*file);
    return true;
}

bool App::FileAboutDornvale_Action()
{
    AboutWindow *about = AboutWindow::instance();
    about->show();
    about->raise();
    about->activateWindow();
    return true;
}

bool App::openDocument(const QString &path)
{
    return Event_OpenDocument(path) != nullptr;
}

bool App::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        // macOS hands documents over this way (a design dropped on the icon,
        // opened from the Finder).
        const QString file = static_cast<QFileOpenEvent *>(event)->file();
        if (m_opened)
            Event_OpenDocument(file);
        else if (!file.isEmpty())
            m_pendingDocuments << file;
        return true;
    }
    return QApplication::event(event);
}

DesignerWindow *App::newWindow()
{
    return new DesignerWindow;
}
