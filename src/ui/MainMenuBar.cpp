#include "ui/MainMenuBar.h"

#include "ui/ApplicationCommands.h"
#include "ui/CommandDialogs.h"
#include "ui/RecentFiles.h"

#include <QApplication>
#include <QKeySequence>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

ApplicationCommands *g_applicationCommands = nullptr;

QList<MainMenuBar::Menu> makeMenus()
{
    using Item = MainMenuBar::Item;
    const auto item = [](const char *name, const char *text, const char *shortcut,
                         QAction::MenuRole role = QAction::NoRole, bool autoEnable = true) {
        return Item{QString::fromLatin1(name), QString::fromLatin1(text), QString::fromLatin1(shortcut), role,
                    autoEnable};
    };
    return {
        {QStringLiteral("FileMenu"),
         QStringLiteral("&File"),
         {item("FileAboutDornvale", "About Dornvale...", "", QAction::AboutRole), item("FileNew", "New", "Ctrl+N"),
          item("FileClose", "Close", "Ctrl+W"), item("FileOpen", "Open...", "Ctrl+O"),
          item("FileOpenRecent", "Open Recent", ""), item("FileSave", "Save", "Ctrl+S"),
          item("FileSaveAs", "Save As...", "Ctrl+Shift+A"), item("FilePageSetup", "Page Setup...", ""),
          item("FilePrintPreview", "Print Preview...", ""), item("FilePrint", "Print...", "Ctrl+P"),
          item("FileQuit", "&Quit", "Ctrl+Q", QAction::QuitRole)}},
        {QStringLiteral("EditMenu"),
         QStringLiteral("&Edit"),
         {item("EditUndo", "&Undo", "Ctrl+Z"), item("EditRedo", "&Redo", "Ctrl+Shift+Z"),
          item("EditSeparator1", "-", ""), item("EditCut", "Cu&t", "Ctrl+X"), item("EditCopy", "&Copy", "Ctrl+C"),
          item("EditPaste", "&Paste", "Ctrl+V"), item("EditClear", "&Delete", "", QAction::NoRole, false),
          item("EditSeparator2", "-", ""), item("EditSelectAll", "Select &All", "Ctrl+A"),
          item("EditSetBackgroundImage", "Set Background Image...", ""), item("EditCardSize", "Card Size...", ""),
          item("EditAddTextObject", "Add Text Object", "Ctrl+T")}},
        {QStringLiteral("ExportMenu"),
         QStringLiteral("Export"),
         {item("EditCopyImage", "Copy Image", ""), item("ExportSaveGIF", "Save GIF...", ""),
          item("ExportSaveJPEG", "Save JPEG...", ""), item("ExportSavePNG", "Save PNG...", ""),
          item("ExportSavePDF", "Save PDF...", "")}},
        {QStringLiteral("ImportMenu"), QStringLiteral("Import"), {item("ImportReport", "Import Report", "")}},
        {QStringLiteral("InsertMenu"),
         QStringLiteral("&Insert"),
         {item("InsertLogField", "Log Field", "", QAction::NoRole, false)}},
        {QStringLiteral("LogMenu"),
         QStringLiteral("&Log"),
         {item("LogOpen", "Open Log...", "Ctrl+L"), item("LogClose", "Close Log", "", QAction::NoRole, false),
          item("LogSeparator1", "-", ""), item("LogPrevious", "Previous Card", "PgUp", QAction::NoRole, false),
          item("LogNext", "Next Card", "PgDown", QAction::NoRole, false), item("LogSeparator2", "-", ""),
          item("LogMakeCards", "Make Cards...", "", QAction::NoRole, false)}},
    };
}

// The standard text editing acts on the one-line text field with the focus;
// elsewhere the items do nothing.
template <typename Operation> void editFocusedField(Operation operation)
{
    if (auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        (field->*operation)();
}

void connectApplicationItem(QAction *action, const QString &name)
{
    if (name == QLatin1String("FileNew")) {
        QObject::connect(action, &QAction::triggered, action, [] {
            if (g_applicationCommands)
                g_applicationCommands->FileNew_Action();
        });
    } else if (name == QLatin1String("FileOpen")) {
        QObject::connect(action, &QAction::triggered, action, [] {
            if (g_applicationCommands)
                g_applicationCommands->FileOpen_Action();
        });
    } else if (name == QLatin1String("FileAboutDornvale")) {
        QObject::connect(action, &QAction::triggered, action, [] {
            if (g_applicationCommands)
                g_applicationCommands->FileAboutDornvale_Action();
        });
    } else if (name == QLatin1String("FileQuit")) {
        // Every window with unsaved changes asks first; Cancel in any of
        // them keeps the program running with the windows not yet closed.
        QObject::connect(action, &QAction::triggered, action, [] {
            QApplication::closeAllWindows();
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && qobject_cast<QMainWindow *>(window))
                    return;
            }
            QApplication::quit();
        });
    } else if (name == QLatin1String("EditCut")) {
        QObject::connect(action, &QAction::triggered, action, [] { editFocusedField(&QLineEdit::cut); });
    } else if (name == QLatin1String("EditCopy")) {
        QObject::connect(action, &QAction::triggered, action, [] { editFocusedField(&QLineEdit::copy); });
    } else if (name == QLatin1String("EditPaste")) {
        QObject::connect(action, &QAction::triggered, action, [] { editFocusedField(&QLineEdit::paste); });
    } else if (name == QLatin1String("EditSelectAll")) {
        QObject::connect(action, &QAction::triggered, action, [] { editFocusedField(&QLineEdit::selectAll); });
    }
}

// The Open Recent submenu, filled each time it opens.
void fillRecentMenu(QMenu *menu)
{
    menu->clear();
    const QStringList files = RecentFiles::list();
    if (files.isEmpty()) {
        menu->addAction(QStringLiteral("No Recent Files"))->setEnabled(false);
        return;
    }
    for (const QString &file : files) {
        QAction *entry = menu->addAction(QDir::toNativeSeparators(file));
        QObject::connect(entry, &QAction::triggered, menu,
                         [file] { MainMenuBar::openRecentFile(QApplication::activeWindow(), file); });
    }
}

} // namespace

void MainMenuBar::openRecentFile(QWidget *parent, const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        RecentFiles::remove(path);
        CommandDialogs::instance().showError(
            parent, QStringLiteral("Open Recent"),
            QStringLiteral("“%1” could not be found, so it was removed from Open Recent.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (g_applicationCommands)
        g_applicationCommands->openDocument(path);
}

const QList<MainMenuBar::Menu> &MainMenuBar::menus()
{
    static const QList<Menu> description = makeMenus();
    return description;
}

void MainMenuBar::build(QMenuBar *bar)
{
    for (const Menu &menuDescription : menus()) {
        auto *menu = new QMenu(menuDescription.text, bar);
        menu->setObjectName(menuDescription.name);
        menu->menuAction()->setObjectName(menuDescription.name);
        bar->addMenu(menu);
        for (const Item &entry : menuDescription.items) {
            QAction *action = nullptr;
            if (entry.text == QLatin1String("-")) {
                action = menu->addSeparator();
            } else if (entry.name == QLatin1String("FileOpenRecent")) {
                auto *recent = menu->addMenu(entry.text);
                recent->setObjectName(entry.name);
                QObject::connect(recent, &QMenu::aboutToShow, recent, [recent] { fillRecentMenu(recent); });
                action = recent->menuAction();
            } else {
                action = menu->addAction(entry.text);
                if (!entry.shortcut.isEmpty())
                    action->setShortcut(QKeySequence(entry.shortcut, QKeySequence::PortableText));
                action->setEnabled(entry.autoEnable);
                connectApplicationItem(action, entry.name);
            }
            action->setObjectName(entry.name);
            action->setMenuRole(entry.role);
        }
    }
}

QAction *MainMenuBar::item(const QMenuBar *bar, const QString &name)
{
    if (!bar)
        return nullptr;
    const QList<QAction *> actions = bar->findChildren<QAction *>(name);
    return actions.isEmpty() ? nullptr : actions.constFirst();
}

void MainMenuBar::setApplicationCommands(ApplicationCommands *commands)
{
    g_applicationCommands = commands;
}

ApplicationCommands *MainMenuBar::applicationCommands()
{
    return g_applicationCommands;
}
