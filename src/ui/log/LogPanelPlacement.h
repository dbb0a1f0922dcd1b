#pragma once

class QMainWindow;
class QDockWidget;

// Where the log panel goes: docked beside the card at the width the user
// last gave it, with the window grown to make room for it as far as the
// screen allows, so that the card keeps its room.
namespace LogPanelPlacement {

// preferredWidth: the width when the user has not chosen one.
void dock(QMainWindow *window, QDockWidget *panel, int preferredWidth);
// Remembers the panel's width for the next time it is docked.
void rememberWidth(int width);
// The width the user last gave the panel, or preferredWidth.
int rememberedWidth(int preferredWidth);

} // namespace LogPanelPlacement
