#pragma once

// The desktop's launch notice: when the program is started from a menu entry that asks for
// one, the desktop shows a busy pointer until the started program says it is there. Qt says
// so for the first window of a process; a later start that only asks the running copy to
// show itself hands its id over, and the running copy says it here.

#include <QByteArray>

namespace vantrel {

// The message that ends launch notice launchId, as the desktop reads it: "remove: ID=...",
// the id quoted where it holds a space, a quote or a backslash.
QByteArray launchNoticeRemoveMessage(const QByteArray &launchId);

// Whether launchId can be a launch notice id: not empty, at most 1024 bytes, no control
// characters. Anything else that comes over the socket is dropped.
bool isPlausibleLaunchId(const QByteArray &launchId);

// Under Wayland, gives the next activation of a window launch token launchId, which lets the
// compositor bring it to the front (Qt reads it from XDG_ACTIVATION_TOKEN when a window asks to
// be activated). Does nothing elsewhere or for an implausible id.
void handOnActivationToken(const QByteArray &launchId);

// Ends launch notice launchId on the X11 display the program runs on (broadcast on the root
// window). Does nothing without X11 or for an implausible id.
void completeLaunchNotice(const QByteArray &launchId);

} // namespace vantrel
