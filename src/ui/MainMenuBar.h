#pragma once

#include "ui/MenuActions.h"

class ApplicationCommands;
class QMenuBar;

// The one description of the program's menus: File, Edit, Export, Import,
// Insert and Log, each with its items (object name, text with its access key,
// shortcut, role); File holds the Open Recent submenu. Every designer window
// builds its own menu bar from it and connects its own commands through the
// returned actions.
class MainMenuBar
{
public:
    // Fills bar with the menus and items and returns the items. Menus and
    // items get their names as objectName. The application items (New,
    // Open..., Open Recent, About) go to application, which must outlive the
    // bar; Quit closes every window (each may ask to save) and then ends the
    // event loop; the standard editing items but Undo and Redo act on the
    // focused one-line text field.
    static MenuActions build(QMenuBar *bar, ApplicationCommands &application);
};
