#pragma once

#include "picker/screen_sampler.h"

namespace vantrel {

// Reads the real pointer and the real screen through QCursor and QScreen.
class QtScreenSampler final : public ScreenSampler {
public:
    QPoint cursorPos() override;
    std::optional<QColor> pixelAt(QPoint desktopPos) override;
    // Not on Wayland; on X11 until a grab of a point on a screen comes back empty.
    bool canReadScreen() override;

private:
    bool m_grabFailed = false;
};

} // namespace vantrel
