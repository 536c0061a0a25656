#pragma once

#include <QColor>
#include <QPoint>
#include <optional>

namespace vantrel {

// What the colour picker needs from the screen: where the pointer is and what colour one
// pixel has. Kept behind an interface so the picker's tick can be driven from tests.
class ScreenSampler {
public:
    virtual ~ScreenSampler() = default;

    // The pointer's position in desktop coordinates (Qt's device-independent pixels).
    virtual QPoint cursorPos() = 0;
    // The colour shown at that desktop position, or nothing when it cannot be read: off every
    // screen, or a display that does not let programs read the screen.
    virtual std::optional<QColor> pixelAt(QPoint desktopPos) = 0;
    // Whether this display lets the program read the screen and follow the pointer itself.
    // Where it does not (Wayland, or an X server whose grabs come back empty), the picker asks
    // the desktop portal instead.
    virtual bool canReadScreen() { return true; }
};

} // namespace vantrel
