#pragma once

#include "desktop/desktop_services.h"

namespace vantrel {

// DesktopServices on Qt: QDesktopServices, window-manager moves, the clipboard, QMessageBox.
class QtDesktopServices final : public DesktopServices {
public:
    bool OpenWithDefaultHandler(QWidget *owner, const QString &target) override;
    void BeginWindowMove(QWidget *window) override;
    void KeepOnTop(QWidget *window) override;
    void SetClipboardText(const QString &text) override;
    void ShowMessage(QWidget *owner, const QString &text) override;
};

} // namespace vantrel
