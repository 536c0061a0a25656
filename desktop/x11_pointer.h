#pragma once

// The X11 side of the pointer and of the connection, for the few things Qt does not say.

#include <Qt>

#include <cstdint>

struct xcb_connection_t;

namespace vantrel {

// The X connection, when the program runs on X11 (not offscreen, not Wayland).
xcb_connection_t *x11Connection();

// The atom of name on connection, or none (0) when the server does not answer.
std::uint32_t internAtom(xcb_connection_t *connection, const char *name);

// The mouse buttons held down now, as the X server knows it. Qt's own idea of the buttons
// follows the events it has handled, which can lag behind a quick click; without X it is
// all there is.
Qt::MouseButtons heldMouseButtons();

} // namespace vantrel
