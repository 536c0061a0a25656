#pragma once

// What the program asks of the desktop beyond ordinary windows and timers. Logic calls
// only these five operations, so tests can put a recording fake in their place.

#include <QString>

#include <functional>

class QWidget;

namespace vantrel {

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // Opens a file ("by\1.htm", resolved in the data folder chosen at start) or a web address
    // in the desktop's default application for it. Returns at once: true when the desktop
    // took the request, false when it has nothing to open it with. When the desktop took it
    // but then finds no application for it, failedLater runs (from the event loop).
    virtual bool OpenWithDefaultHandler(QWidget *owner, const QString &target,
                                        std::function<void()> failedLater = {}) = 0;
    // Called from a mouse-press handler, whatever button is down: the window then follows
    // the mouse until the button is released.
    virtual void BeginWindowMove(QWidget *window) = 0;
    // The window stays above every window that is not itself kept on top.
    virtual void KeepOnTop(QWidget *window) = 0;
    // The clipboard holds exactly this text afterwards, as plain text.
    virtual void SetClipboardText(const QString &text) = 0;
    // A modal box with the text, an OK button only, no icon and the program's title as
    // caption; returns once the user has closed it.
    virtual void ShowMessage(QWidget *owner, const QString &text) = 0;

    // Opens the target; when the desktop cannot, at once or later, says so in a message
    // naming what could not be opened ("预览页面") and the file's full path or the address,
    // so the user can open it by hand. Returns whether the desktop took the request.
    bool openOrExplain(QWidget *owner, const QString &target, const QString &what);

    static QString applicationTitle();
};

} // namespace vantrel
