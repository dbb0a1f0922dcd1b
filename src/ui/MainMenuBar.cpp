/*
 * Builds the main menu bar from constant tables. Each MenuRow names a menu and points at its
 * ItemRows. build() walks the tables in bar order, creating menus, items, separators and the Open
 * Recent submenu, and stores each item's QAction in the MenuActions member its row names. A
 * compile-time check proves the tables fill every MenuActions member exactly once. build() then
 * wires only the application-wide items: New, Open, Open Recent, About, Quit, and Cut, Copy, Paste
 * and Select All on the focused text field. The remaining items come back unconnected for a window
 * to wire.
 */
#include "ui/MainMenuBar.h"

#include "ui/ApplicationCommands.h"
#include "ui/CommandDialogs.h"
#include "ui/RecentFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <span>

namespace {

// The default members let short rows leave out text, shortcut and role; a separator row gives only
// a null member pointer and a name.
struct ItemRow
{
    QAction *MenuActions::*action; // nullptr: a separator line
    const char *name; // the QAction's objectName
    const char *text = ""; // "&" marks the access key
    const char *shortcut = ""; // QKeySequence portable text ("Ctrl+Shift+A"), empty for none
    QAction::MenuRole role = QAction::NoRole;
};

// items is a view of one of the constant ItemRow arrays below, which outlive every use.
struct MenuRow
{
    const char *name; // the QMenu's objectName
    const char *text;
    std::span<const ItemRow> items;
};

using A = MenuActions;

// AboutRole and QuitRole let Qt move those two items into the platform's application menu where
// one exists.
constexpr ItemRow kFileItems[] = {
    {&A::fileAboutDornvale, "FileAboutDornvale", "About Dornvale...", "", QAction::AboutRole},
    {&A::fileNew, "FileNew", "New", "Ctrl+N"},
    {&A::fileClose, "FileClose", "Close", "Ctrl+W"},
    {&A::fileOpen, "FileOpen", "Open...", "Ctrl+O"},
    {&A::fileOpenRecent, "FileOpenRecent", "Open Recent"},
    {&A::fileSave, "FileSave", "Save", "Ctrl+S"},
    {&A::fileSaveAs, "FileSaveAs", "Save As...", "Ctrl+Shift+A"},
    {&A::filePageSetup, "FilePageSetup", "Page Setup..."},
    {&A::filePrintPreview, "FilePrintPreview", "Print Preview..."},
    {&A::filePrint, "FilePrint", "Print...", "Ctrl+P"},
    {&A::filePrintCalibrationSheet, "FilePrintCalibrationSheet", "Print Calibration Sheet..."},
    {&A::fileQuit, "FileQuit", "&Quit", "Ctrl+Q", QAction::QuitRole},
};

// Separator rows carry names too, because build() sets an objectName on the separator action as
// well.
constexpr ItemRow kEditItems[] = {
    {&A::editUndo, "EditUndo", "&Undo", "Ctrl+Z"},
    {&A::editRedo, "EditRedo", "&Redo", "Ctrl+Shift+Z"},
    {nullptr, "EditSeparator1"},
    {&A::editCut, "EditCut", "Cu&t", "Ctrl+X"},
    {&A::editCopy, "EditCopy", "&Copy", "Ctrl+C"},
    {&A::editPaste, "EditPaste", "&Paste", "Ctrl+V"},
    {&A::editClear, "EditClear", "&Delete"},
    {nullptr, "EditSeparator2"},
    {&A::editSelectAll, "EditSelectAll", "Select &All", "Ctrl+A"},
    {&A::editSetBackgroundImage, "EditSetBackgroundImage", "Set Background Image..."},
    {&A::editCardSize, "EditCardSize", "Card Size..."},
    {&A::editBlankStock, "EditBlankStock", "Blank Stock..."},
    {&A::editAddTextObject, "EditAddTextObject", "Add Text Object", "Ctrl+T"},
    {&A::editTextLook, "EditTextLook", QT_TRANSLATE_NOOP("MainMenuBar", "Text Look..."), "Ctrl+Shift+T"},
};

// Copy Image sits in the Export menu even though its member is named editCopyImage.
constexpr ItemRow kExportItems[] = {
    {&A::editCopyImage, "EditCopyImage", "Copy Image"},     {&A::exportSaveGif, "ExportSaveGIF", "Save GIF..."},
    {&A::exportSaveJpeg, "ExportSaveJPEG", "Save JPEG..."}, {&A::exportSavePng, "ExportSavePNG", "Save PNG..."},
    {&A::exportSavePdf, "ExportSavePDF", "Save PDF..."},
};

constexpr ItemRow kImportItems[] = {{&A::importReport, "ImportReport", "Import Report"}};

// QT_TRANSLATE_NOOP only marks text for extraction; build() translates every row's text in the
// "MainMenuBar" context in any case.
constexpr ItemRow kInsertItems[] = {
    {&A::insertLogField, "InsertLogField", "Log Field"},
    {&A::insertQsoTable, "InsertQsoTable", "QSO Table"},
    {&A::insertSatelliteTable, "InsertSatelliteTable", "Satellite QSO Table"},
    {nullptr, "InsertSeparator1"},
    {&A::insertBox, "InsertBox", "Box"},
    {&A::insertLine, "InsertLine", "Line"},
    {&A::insertPicture, "InsertPicture", QT_TRANSLATE_NOOP("MainMenuBar", "Picture...")},
    {&A::insertQrCode, "InsertQrCode", "QR Code"},
};

// The bracket shortcuts pair up: with Shift an object moves to the very end of the stack, without
// Shift it moves one step.
constexpr ItemRow kArrangeItems[] = {
    {&A::arrangeBringToFront, "ArrangeBringToFront", "Bring to &Front", "Ctrl+Shift+]"},
    {&A::arrangeBringForward, "ArrangeBringForward", "Bring F&orward", "Ctrl+]"},
    {&A::arrangeSendBackward, "ArrangeSendBackward", "Send B&ackward", "Ctrl+["},
    {&A::arrangeSendToBack, "ArrangeSendToBack", "Send to &Back", "Ctrl+Shift+["},
    {nullptr, "ArrangeSeparator1"},
    {&A::arrangeRotateLeft, "ArrangeRotateLeft", QT_TRANSLATE_NOOP("MainMenuBar", "Rotate &Left"), "Ctrl+Shift+L"},
    {&A::arrangeRotateRight, "ArrangeRotateRight", QT_TRANSLATE_NOOP("MainMenuBar", "Rotate &Right"), "Ctrl+Shift+R"},
};

// "PgUp" and "PgDown" are portable key names that QKeySequence parses.
constexpr ItemRow kLogItems[] = {
    {&A::logOpen, "LogOpen", "Open Log...", "Ctrl+L"},
    {&A::logClose, "LogClose", "Close Log"},
    {nullptr, "LogSeparator1"},
    {&A::logPrevious, "LogPrevious", "Previous Card", "PgUp"},
    {&A::logNext, "LogNext", "Next Card", "PgDown"},
    {nullptr, "LogSeparator2"},
    {&A::logMakeCards, "LogMakeCards", "Make Cards..."},
    {&A::logDirectMail, "LogDirectMail", QT_TRANSLATE_NOOP("MainMenuBar", "Address Labels and Envelopes...")},
    {nullptr, "LogSeparator3"},
    {&A::logDateFormat, "LogDateFormat", "Date Format"},
    {&A::logSlashedZeros, "LogSlashedZeros", "Slashed Zeros in Calls"},
};

// The menus in the order they stand in the bar.
constexpr MenuRow kMenus[] = {
    {"FileMenu", "&File", kFileItems},       {"EditMenu", "&Edit", kEditItems},
    {"ExportMenu", "Export", kExportItems},  {"ImportMenu", "Import", kImportItems},
    {"InsertMenu", "&Insert", kInsertItems}, {"ArrangeMenu", "&Arrange", kArrangeItems},
    {"LogMenu", "&Log", kLogItems},
};

// Whether the table makes every member of MenuActions, each exactly once.
constexpr bool tableMakesEveryActionOnce()
{
    // For each non-separator row, counts across all menus how many rows name the same member; any
    // count other than 1 fails. For example, a member listed twice counts 2 at both of its rows.
    std::size_t made = 0;
    for (const MenuRow &menu : kMenus) {
        for (const ItemRow &item : menu.items) {
            if (!item.action)
                continue;
            ++made;
            int rows = 0;
            for (const MenuRow &other : kMenus) {
                for (const ItemRow &otherItem : other.items)
                    rows += otherItem.action == item.action ? 1 : 0;
            }
            if (rows != 1)
                return false;
        }
    }
    // A member with no row leaves made short of the total. The total is sizeof(MenuActions)
    // divided by the pointer size, which holds only while MenuActions has nothing but QAction
    // pointers.
    return made == sizeof(MenuActions) / sizeof(QAction *);
}
static_assert(tableMakesEveryActionOnce(), "every MenuActions member needs exactly one row in the menu table");

// The standard text editing acts on the one-line text field with the focus;
// elsewhere the items do nothing.
template <typename Operation> void editFocusedField(Operation operation)
{
    // With no focus widget, or a focus widget that is not a QLineEdit, the cast yields null and
    // the item does nothing.
    if (auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        (field->*operation)();
}

// Opens a file chosen from Open Recent; a file that is gone is removed from
// the list, with a message saying so.
void openRecentFile(ApplicationCommands &application, const QString &path)
{
    // isFile() is false both for a missing path and for a directory; either way the entry is
    // dropped and nothing is opened.
    if (!QFileInfo(path).isFile()) {
        RecentFiles::remove(path);
        CommandDialogs::instance().showError(
            QApplication::activeWindow(), QStringLiteral("Open Recent"),
            QStringLiteral("“%1” could not be found, so it was removed from Open Recent.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    application.openDocument(path);
}

// The Open Recent submenu, filled each time it opens.
void fillRecentMenu(QMenu *menu, ApplicationCommands &application)
{
    // Rebuilt on each opening, so the list always reflects RecentFiles as it is now. Clearing
    // deletes the old entry actions that the menu owns, and their connections go with them.
    menu->clear();
    const QStringList files = RecentFiles::list();
    if (files.isEmpty()) {
        // An empty list shows one disabled placeholder instead of an empty submenu.
        menu->addAction(QStringLiteral("No Recent Files"))->setEnabled(false);
        return;
    }
    for (const QString &file : files) {
        QAction *entry = menu->addAction(QDir::toNativeSeparators(file));
        // The path is captured by value. The application is captured by reference, so it must
        // outlive the menu.
        QObject::connect(entry, &QAction::triggered, menu, [&application, file] { openRecentFile(application, file); });
    }
}

void connectApplicationItems(const MenuActions &actions, ApplicationCommands &application)
{
    // The action itself is the context, so each connection lasts as long as its item.
    const auto connect = [](QAction *action, auto command) {
        QObject::connect(action, &QAction::triggered, action, command);
    };
    connect(actions.fileNew, [&application] { application.fileNew(); });
    connect(actions.fileOpen, [&application] { application.fileOpen(); });
    connect(actions.fileAboutDornvale, [&application] { application.fileAboutDornvale(); });
    // This is the submenu build() created for Open Recent, reached through the stored menuAction.
    QMenu *recent = actions.fileOpenRecent->menu();
    QObject::connect(recent, &QMenu::aboutToShow, recent,
                     [recent, &application] { fillRecentMenu(recent, application); });
    // Every window with unsaved changes asks first; Cancel in any of them
    // keeps the program running with the windows not yet closed.
    connect(actions.fileQuit, [] {
        // Each window may refuse to close. If any visible main window is left afterwards, the
        // program keeps running.
        QApplication::closeAllWindows();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && qobject_cast<QMainWindow *>(window))
                return;
        }
        QApplication::quit();
    });
    // Each item passes the matching QLineEdit member function to editFocusedField.
    connect(actions.editCut, [] { editFocusedField(&QLineEdit::cut); });
    connect(actions.editCopy, [] { editFocusedField(&QLineEdit::copy); });
    connect(actions.editPaste, [] { editFocusedField(&QLineEdit::paste); });
    connect(actions.editSelectAll, [] { editFocusedField(&QLineEdit::selectAll); });
}

} // namespace

MenuActions MainMenuBar::build(QMenuBar *bar, ApplicationCommands &application)
{
    MenuActions actions;
    for (const MenuRow &menuRow : kMenus) {
        const QString menuName = QString::fromLatin1(menuRow.name);
        // Menu titles are translated in the same "MainMenuBar" context as the item texts.
        auto *menu = new QMenu(QApplication::translate("MainMenuBar", menuRow.text), bar);
        menu->setObjectName(menuName);
        // The menu and its menu action share one objectName, so a lookup by name finds either.
        menu->menuAction()->setObjectName(menuName);
        bar->addMenu(menu);
        for (const ItemRow &row : menuRow.items) {
            const QString text = QCoreApplication::translate("MainMenuBar", row.text);
            QAction *action = nullptr;
            if (!row.action) {
                action = menu->addSeparator();
            } else if (row.action == &MenuActions::fileOpenRecent) {
                QMenu *recent = menu->addMenu(text);
                recent->setObjectName(QString::fromLatin1(row.name));
                action = recent->menuAction();
            } else {
                action = menu->addAction(text);
                // An empty shortcut string has a null first character, so no shortcut is set.
                if (*row.shortcut)
                    action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut), QKeySequence::PortableText));
            }
            action->setObjectName(QString::fromLatin1(row.name));
            action->setMenuRole(row.role);
            // Separators get a name and a role but are not stored, since they have no MenuActions
            // member.
            if (row.action)
                actions.*row.action = action;
        }
    }
    // Every member has been filled by this point, as the static_assert guarantees, so the
    // connections below dereference no null action.
    connectApplicationItems(actions, application);
    return actions;
}
