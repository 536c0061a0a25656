#include "widgets/window_front.h"

#include <QLoggingCategory>
#include <QWidget>

// Which window the program asks to bring forward, and when: off unless asked for with
// QT_LOGGING_RULES="vantrel.windows.debug=true" (the random-use run turns it on, so a window
// found in the wrong place can be traced to the requests the program made).
Q_LOGGING_CATEGORY(lcWindowFront, "vantrel.windows", QtWarningMsg)

namespace vantrel {

void bringToFront(QWidget *window)
{
    if (!window)
        return;
    qCDebug(lcWindowFront) << "bring to front" << window->windowTitle() << window->winId() << "state"
                           << window->windowState().toInt() << "visible" << window->isVisible();
    // A window the window manager minimised (a key, a pager) stays visible to Qt but
    // unmapped: show() and raise() alone leave it out of sight. Clearing the state maps it.
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace vantrel
