#pragma once

#include "desktop/desktop_services.h"

#include <QObject>

namespace vantrel {

// DesktopServices on Qt: xdg-open (QDesktopServices where there is none), window-manager
// moves, the clipboard, QMessageBox.
class QtDesktopServices final : public DesktopServices {
public:
    bool OpenWithDefaultHandler(QWidget *owner, const QString &target, std::function<void()> failedLater = {}) override;
    void BeginWindowMove(QWidget *window) override;
    void KeepOnTop(QWidget *window) override;
    void SetClipboardText(const QString &text) override;
    void ShowMessage(QWidget *owner, const QString &text) override;

    // Openers started and not yet heard ending; an ending is heard after its answer ran.
    static int openersRunning();

private:
    // The openers' late answers go through this: none arrives once the services are gone.
    QObject m_answers;
};

} // namespace vantrel
