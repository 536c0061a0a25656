#pragma once

// The main window's look, shared by every window that wears it: orange writing on black.

#include <QColor>

class QWidget;

namespace vantrel::look {

inline constexpr QColor orange{0xFF, 0x80, 0x00};

// Black background and orange text for the widget and what it draws inside (fields,
// lists, selections in black on orange); the widget fills its own background.
void paintBlackOnOrange(QWidget *widget);

} // namespace vantrel::look
