#pragma once

// A screen that never changes, for tests that start the whole program but do not look at
// the colour picker's readings.

#include "picker/screen_sampler.h"

namespace vantrel {

class StillScreen final : public ScreenSampler {
public:
    QPoint cursorPos() override { return {10, 10}; }
    std::optional<QColor> pixelAt(QPoint) override { return QColor(1, 2, 3); }
};

} // namespace vantrel
