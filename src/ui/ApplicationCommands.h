#pragma once

class QString;

// The commands of the menu bar that belong to the application, not to a
// designer window: they work with or without a window open. The application
// hands itself to every designer window it makes, and the window's menu bar
// sends these commands to it; through this interface the ui layer does not
// depend on the app layer.
class ApplicationCommands
{
public:
    virtual ~ApplicationCommands() = default;

    virtual void fileNew() = 0;
    virtual void fileOpen() = 0;
    virtual void fileAboutDornvale() = 0;
    // Opens a design file in a window of its own (Open Recent, a design
    // dropped on a window).
    virtual void openDocument(const QString &path) = 0;
};
