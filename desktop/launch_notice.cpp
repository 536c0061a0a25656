/*
 * Ends a desktop launch notice on behalf of a running copy. The id is first checked, then quoted
 * into a remove message and broadcast over X11 in 20-byte client messages. Under Wayland the id
 * becomes instead the activation token that Qt reads. Both completeLaunchNotice and
 * handOnActivationToken drop an id that isPlausibleLaunchId refuses.
 */
#include "desktop/launch_notice.h"

#include "desktop/x11_pointer.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstring>
#include <xcb/xcb.h>

namespace vantrel {

QByteArray launchNoticeRemoveMessage(const QByteArray &launchId)
{
    // Quoting is only added when needed: id a b gives remove: ID="a b", and id x"y gives remove:
    // ID="x\"y", while abc stays bare as remove: ID=abc.
    const bool needsQuotes =
        std::any_of(launchId.begin(), launchId.end(), [](char c) { return c == ' ' || c == '"' || c == '\\'; });
    QByteArray value;
    if (needsQuotes) {
        value += '"';
        for (const char c : launchId) {
            if (c == '"' || c == '\\')
                value += '\\';
            value += c;
        }
        value += '"';
    } else {
        value = launchId;
    }
    return QByteArrayLiteral("remove: ID=") + value;
}

bool isPlausibleLaunchId(const QByteArray &launchId)
{
    // Control bytes are refused, among them a nul, which inside the id would end the X11 message
    // early, since a nul appended below marks its end.
    return !launchId.isEmpty() && launchId.size() <= 1024 && std::none_of(launchId.begin(), launchId.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

void handOnActivationToken(const QByteArray &launchId)
{
    // Only on a platform whose name starts with wayland; elsewhere the environment is left
    // untouched.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && isPlausibleLaunchId(launchId))
        qputenv("XDG_ACTIVATION_TOKEN", launchId);
}

void completeLaunchNotice(const QByteArray &launchId)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !isPlausibleLaunchId(launchId))
        return;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t begin = internAtom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = internAtom(connection, "_NET_STARTUP_INFO");
    if (!screen || begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE)
        return;

    // The message goes out in pieces of 20 bytes, the first marked as the beginning, all
    // naming one window of our own so listeners can put them together; a nul ends it.
    const xcb_window_t sender = xcb_generate_id(connection);
    // An input-only 1×1 window placed off screen serves as the sender that every piece names, and
    // it is destroyed once all the pieces are sent.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, sender, screen->root, -100, -100, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    QByteArray text = launchNoticeRemoveMessage(launchId);
    text.append('\0');
    // Example: a 30-byte id gives 11 + 30 + 1 = 42 bytes, sent as pieces at 0, 20 and 40, the last
    // holding 2 bytes. event{} zeroes data8, so a short piece is padded with zeros.
    for (qsizetype at = 0; at < text.size(); at += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = sender;
        event.type = at == 0 ? begin : more;
        std::memcpy(event.data.data8, text.constData() + at, size_t(std::min<qsizetype>(20, text.size() - at)));
        xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char *>(&event));
    }
    xcb_destroy_window(connection, sender);
    // Pushes the buffered requests out now instead of leaving them in xcb's queue.
    xcb_flush(connection);
}

} // namespace vantrel
