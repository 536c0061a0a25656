#pragma once

// Waiting for the X server and the window manager instead of for a fixed time. After
// xdotool returns, its input is on the server; a round trip to the server then proves that
// every event it caused has reached this program and been handled, and a round trip to the
// window manager proves that the manager has acted on everything that came before. Checks
// that something did NOT happen come after one of these.

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace xroundtrip {

inline xcb_connection_t *connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

inline xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

inline xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = connection();
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// A window of the test's own, unmapped, that reports changes of its properties.
class Probe final : public QAbstractNativeEventFilter {
public:
    explicit Probe(const char *property) : m_property(atom(property))
    {
        xcb_connection_t *c = connection();
        m_window = xcb_generate_id(c);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, rootWindow(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        qGuiApp->installNativeEventFilter(this);
    }
    ~Probe() override
    {
        qGuiApp->removeNativeEventFilter(this);
        xcb_destroy_window(connection(), m_window);
        xcb_flush(connection());
    }
    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

    xcb_window_t window() const { return m_window; }
    xcb_atom_t property() const { return m_property; }

    // Waits until the property changes; then everything queued before that change is handled.
    bool waitForChange(int timeoutMs = 10000)
    {
        const bool changed = QTest::qWaitFor([this] { return m_changed; }, timeoutMs);
        QCoreApplication::processEvents();
        return changed;
    }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(e);
            if (p->window == m_window && p->atom == m_property)
                m_changed = true;
        }
        return false;
    }

private:
    xcb_atom_t m_property;
    xcb_window_t m_window = 0;
    bool m_changed = false;
};

// Every event that the server had for this program before now has been handled.
inline bool server()
{
    Probe probe("_VANTREL_TEST_ROUND_TRIP");
    const uint32_t value = 1;
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, probe.window(), probe.property(), XCB_ATOM_CARDINAL, 32, 1,
                        &value);
    xcb_flush(connection());
    return probe.waitForChange();
}

// The window manager has handled everything the server gave it before now: it answers a
// request for a window's frame extents by setting them on the window.
inline bool windowManager()
{
    Probe probe("_NET_FRAME_EXTENTS");
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe.window();
    request.type = atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection(), false, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection());
    return probe.waitForChange() && server();
}

} // namespace xroundtrip
