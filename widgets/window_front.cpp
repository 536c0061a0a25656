#include "widgets/window_front.h"

#include <QWidget>

namespace vantrel {

void bringToFront(QWidget *window)
{
    if (!window)
        return;
    // A window the window manager minimised (a key, a pager) stays visible to Qt but
    // unmapped: show() and raise() alone leave it out of sight. Clearing the state maps it.
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace vantrel
