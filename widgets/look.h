#pragma once

// The main window's look, shared by every window that wears it: orange writing on black,
// and the shades of it the search window and the gallery draw their rows and tiles in.

#include <QColor>

class QWidget;

namespace vantrel::look {

inline constexpr QColor orange{0xFF, 0x80, 0x00};
// A second line, less loud than the first, on black; and on orange (the current row).
inline constexpr QColor dim{0xC8, 0x82, 0x3C};
inline constexpr QColor dimOnOrange{0x33, 0x1A, 0x00};
// Where a picture is not (yet) there.
inline constexpr QColor shade{0x1A, 0x10, 0x06};
// The frame of a picture that is not current, and the ground of what matched on black.
inline constexpr QColor rim{0x5A, 0x2D, 0x00};
// What matched, on black.
inline constexpr QColor matchOnBlack{0xFF, 0xC0, 0x60};
// The ground of a tag laid over a picture: the picture shows through a little.
inline constexpr QColor tagGround{0x00, 0x00, 0x00, 190};

// Black background and orange text for the widget and what it draws inside (fields,
// lists, selections in black on orange); the widget fills its own background.
void paintBlackOnOrange(QWidget *widget);

} // namespace vantrel::look
