/*
 * Reaches X11 through Qt's native interface: it gives the xcb connection only on the xcb platform,
 * interns atoms and asks the server which buttons are held. Each call with a connection waits for
 * the server's reply and frees it here.
 */
#include "desktop/x11_pointer.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace vantrel {

xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::uint32_t internAtom(xcb_connection_t *connection, const char *name)
{
    static_assert(sizeof(xcb_atom_t) == sizeof(std::uint32_t));
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

Qt::MouseButtons heldMouseButtons()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return QGuiApplication::mouseButtons();
    // The first screen's root window is asked; the reply's mask holds the buttons wherever the
    // pointer is.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_query_pointer_reply_t *reply =
        screen ? xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr) : nullptr;
    // With no answer from the server, Qt's own view of the buttons is used.
    if (!reply)
        return QGuiApplication::mouseButtons();
    // Only buttons 1 to 3 are mapped; any other held button is left out.
    Qt::MouseButtons held;
    if (reply->mask & XCB_BUTTON_MASK_1)
        held |= Qt::LeftButton;
    if (reply->mask & XCB_BUTTON_MASK_2)
        held |= Qt::MiddleButton;
    if (reply->mask & XCB_BUTTON_MASK_3)
        held |= Qt::RightButton;
    std::free(reply);
    return held;
}

} // namespace vantrel
