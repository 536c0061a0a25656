#pragma once

class QWidget;

namespace vantrel {

// Keeps a window's button out of the task bar. Qt::Tool alone only makes it a utility
// window, which many task bars still list; on X11 the window also asks the window manager
// for _NET_WM_STATE_SKIP_TASKBAR each time it is shown.
void keepOffTaskBar(QWidget *window);

} // namespace vantrel
