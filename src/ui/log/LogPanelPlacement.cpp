#include "ui/log/LogPanelPlacement.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>

#include <algorithm>

namespace {

const char kWidthKey[] = "log/panelWidth";
constexpr int kMinWidth = 240;
constexpr int kMaxWidth = 4000;

} // namespace

namespace LogPanelPlacement {

int rememberedWidth(int preferredWidth)
{
    bool ok = false;
    const int width = QSettings().value(QLatin1String(kWidthKey)).toInt(&ok);
    return std::clamp(ok ? width : preferredWidth, kMinWidth, kMaxWidth);
}

void rememberWidth(int width)
{
    if (width >= kMinWidth && width <= kMaxWidth)
        QSettings().setValue(QLatin1String(kWidthKey), width);
}

void dock(QMainWindow *window, QDockWidget *panel, int preferredWidth)
{
    const int width = rememberedWidth(preferredWidth);
    if (!window->isMaximized() && !window->isFullScreen()) {
        // The window grows by the panel's width, within the screen, and
        // moves left where it would stand over the screen's edge.
        const QRect available = window->screen() ? window->screen()->availableGeometry() : QRect();
        const int frame = window->frameGeometry().width() - window->width();
        int grown = window->width() + width;
        if (available.isValid())
            grown = std::min(grown, available.width() - frame);
        if (grown > window->width()) {
            window->resize(grown, window->height());
            if (available.isValid() && window->isVisible()) {
                const QRect outer = window->frameGeometry();
                if (outer.right() > available.right())
                    window->move(std::max(available.left(), available.right() - outer.width() + 1), outer.top());
            }
        }
    }
    window->addDockWidget(Qt::LeftDockWidgetArea, panel);
    window->resizeDocks({panel}, {width}, Qt::Horizontal);
}

} // namespace LogPanelPlacement
