#pragma once

#include "picker/screen_sampler.h"

namespace vantrel {

// Reads the real pointer and the real screen through QCursor and QScreen.
class QtScreenSampler final : public ScreenSampler {
public:
    QPoint cursorPos() override;
    std::optional<QColor> pixelAt(QPoint desktopPos) override;
};

} // namespace vantrel
