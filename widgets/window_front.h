#pragma once

class QWidget;

namespace vantrel {

// Shows a window however it was left: hidden, minimised by the window manager or covered,
// then raises and activates it.
void bringToFront(QWidget *window);

} // namespace vantrel
