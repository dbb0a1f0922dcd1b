#include "app/UrlOpener.h"

#include <QDesktopServices>

namespace {
UrlOpener::Function &current()
{
    static UrlOpener::Function opener;
    return opener;
}
} // namespace

bool UrlOpener::open(const QUrl &url)
{
    if (current())
        return current()(url);
    return QDesktopServices::openUrl(url);
}

void UrlOpener::set(Function opener)
{
    current() = std::move(opener);
}
