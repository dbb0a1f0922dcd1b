#pragma once

#include <QUrl>

#include <functional>

// Opens a web address in the user's browser. The program's windows go through
// this one place, so tests can see what would be opened without starting a
// browser.
namespace UrlOpener {

using Function = std::function<bool(const QUrl &)>;

// Opens url with the function in use (QDesktopServices::openUrl unless a
// test has set another); returns what that function returns.
bool open(const QUrl &url);

// Sets the function in use; an empty function restores QDesktopServices.
void set(Function opener);

} // namespace UrlOpener
