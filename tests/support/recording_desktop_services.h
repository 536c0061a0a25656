#pragma once

// A DesktopServices for tests: it does nothing but note each call, in order.

#include "desktop/desktop_services.h"

#include <QStringList>
#include <QWidget>
#include <functional>

namespace vantrel {

class RecordingDesktopServices final : public DesktopServices {
public:
    // Calls as "open <target>", "move <window>", "top <window>", "clipboard <text>",
    // "message <text>"; windows by object name.
    QStringList calls;
    // Run inside ShowMessage, while the box would be up, and inside OpenWithDefaultHandler,
    // to look at the window or the file at that moment.
    std::function<void()> onMessage;
    std::function<void(const QString &)> onOpen;
    // What OpenWithDefaultHandler answers: false as on a desktop with no browser.
    bool openSucceeds = true;

    bool OpenWithDefaultHandler(QWidget *, const QString &target, std::function<void()> = {}) override
    {
        calls << QStringLiteral("open ") + target;
        if (onOpen)
            onOpen(target);
        return openSucceeds;
    }
    void BeginWindowMove(QWidget *window) override { calls << QStringLiteral("move ") + window->objectName(); }
    void KeepOnTop(QWidget *window) override { calls << QStringLiteral("top ") + window->objectName(); }
    void SetClipboardText(const QString &text) override { calls << QStringLiteral("clipboard ") + text; }
    void ShowMessage(QWidget *, const QString &text) override
    {
        calls << QStringLiteral("message ") + text;
        if (onMessage)
            onMessage();
    }
};

} // namespace vantrel
