#pragma once

class QWidget;

namespace vantrel {

// Keeps a top-level window's button out of the task bar. Qt::Tool is enough for that on
// Windows, but on X11 Qt only marks such a window as a utility window, which many task bars
// still list; they all honour _NET_WM_STATE_SKIP_TASKBAR. Call it while the native window
// exists and is not yet mapped (from the Show event): Qt keeps the state when it maps it.
void keepOffTaskbar(QWidget *window);

} // namespace vantrel
