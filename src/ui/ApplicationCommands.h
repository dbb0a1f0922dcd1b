#pragma once

class QString;

// The commands of the menu bar that belong to the application, not to a
// designer window: they work with or without a window open. The application
// registers itself once at start (MainMenuBar::setApplicationCommands); the
// menus of every designer window reach it through this interface, so the ui
// layer does not depend on the app layer.
class ApplicationCommands
{
public:
    virtual ~ApplicationCommands() = default;

    // Each returns true: the command was handled.
    virtual bool FileNew_Action() = 0;
    virtual bool FileOpen_Action() = 0;
    virtual bool FileAboutDornvale_Action() = 0;
    // Opens a design file in a window of its own (Open Recent, a design
    // dropped on a window).
    virtual bool openDocument(const QString &path) = 0;
};
