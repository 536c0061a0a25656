/*
 * Keeps a window out of the task bar by setting Qt::Tool and installing an event filter that the
 * window owns. On each Show event the filter appends _NET_WM_STATE_SKIP_TASKBAR to the window's
 * own _NET_WM_STATE property over the X connection. Off X11 only the flag applies.
 */
#include "desktop/task_bar.h"

#include "desktop/x11_pointer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <xcb/xcb.h>

namespace vantrel {

namespace {

// Reads up to 1024 32-bit values of the property and looks for wanted; no reply, or a property
// that is not a list of atoms, counts as not found.
bool hasState(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t state, xcb_atom_t wanted)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (!reply)
        return false;
    bool found = false;
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The value length is in bytes, so 12 bytes make 3 atoms.
        const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
        for (int i = 0; i < count && !found; ++i)
            found = atoms[i] == wanted;
    }
    // xcb hands back a malloc'd reply that the caller frees.
    std::free(reply);
    return found;
}

// Before the window is mapped, the window's own _NET_WM_STATE is the request: Qt sends
// the Show event just before it maps the native window, and keeps states it finds there.
void markSkipTaskBar(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    // An atom the server would not intern (0) gives up; a state already there is not appended
    // again on a later showing.
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE || hasState(connection, id, state, skipTaskbar))
        return;
    // Append mode adds the one atom and keeps any states already requested.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skipTaskbar);
    xcb_flush(connection);
}

class TaskBarKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            markSkipTaskBar(static_cast<QWidget *>(watched));
        // The Show event still goes on to the window.
        return false;
    }
};

} // namespace

void keepOffTaskBar(QWidget *window)
{
    window->setWindowFlag(Qt::Tool, true);
    // Parented to the window, the filter goes when the window does.
    window->installEventFilter(new TaskBarKeeper(window));
}

} // namespace vantrel
