#pragma once

#include <QAction>
#include <QList>
#include <QString>

class ApplicationCommands;
class QMenuBar;
class QWidget;

// The one description of the program's menus: File, Edit, Export, Import,
// Insert and Log, each with its items (name, text with its access key,
// shortcut, role); File holds the Open Recent submenu. Every designer window
// builds its own menu bar from it. The items
// that belong to the application (New, Open..., About, Quit) are connected
// here; the window connects its own commands by item name.
class MainMenuBar
{
public:
    struct Item
    {
        QString name; // the QAction's objectName; "…Separator…" items are separators
        QString text; // "&" marks the access key; "-" is a separator line
        QString shortcut; // QKeySequence text ("Ctrl+Shift+A"), empty for none
        QAction::MenuRole role = QAction::NoRole;
        bool autoEnable = true; // enabled unless the window's enabling rule decides
    };
    struct Menu
    {
        QString name; // the QMenu's objectName
        QString text;
        QList<Item> items;
    };

    // The menus in the order they stand in the bar.
    static const QList<Menu> &menus();

    // Fills bar with the menus and items. Item actions get their names as
    // objectName; the application items are connected to the registered
    // ApplicationCommands (nothing happens while none is registered), Quit
    // closes every window (each may ask to save) and then ends the event
    // loop, and the standard editing items but Undo and Redo act on the
    // focused one-line text field.
    static void build(QMenuBar *bar);

    // The item or menu action of that name in bar, or nullptr.
    static QAction *item(const QMenuBar *bar, const QString &name);

    // Opens a file chosen from Open Recent; a file that is gone is removed
    // from the list, with a message saying so.
    static void openRecentFile(QWidget *parent, const QString &path);

    static void setApplicationCommands(ApplicationCommands *commands);
    static ApplicationCommands *applicationCommands();
};
