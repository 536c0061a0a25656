#pragma once

#include "picker/screen_sampler.h"

#include <QList>
#include <map>
#include <stdexcept>
#include <utility>

namespace vantrel {

// What the fake screen holds at one position.
struct FakePixel {
    enum Kind { Colour, Unreadable, Throws };
    Kind kind = Unreadable;
    QColor colour;
};

// A screen for tests: the pointer is where the test puts it, pixels are what the test paints,
// and every read is noted. A position never painted cannot be read.
class FakeScreenSampler final : public ScreenSampler {
public:
    QPoint pointer;
    bool pointerThrows = false;
    bool readable = true; // false: a display that lets no program read the screen

    std::map<std::pair<int, int>, FakePixel> pixels;
    QList<QPoint> reads;

    QPoint cursorPos() override
    {
        if (pointerThrows)
            throw std::runtime_error("pointer position unavailable");
        return pointer;
    }

    std::optional<QColor> pixelAt(QPoint desktopPos) override
    {
        reads << desktopPos;
        const auto found = pixels.find({desktopPos.x(), desktopPos.y()});
        if (found == pixels.end() || found->second.kind == FakePixel::Unreadable)
            return std::nullopt;
        if (found->second.kind == FakePixel::Throws)
            throw std::runtime_error("screen read failed");
        return found->second.colour;
    }

    bool canReadScreen() override { return readable; }
};

} // namespace vantrel
