#pragma once

// Copy, preview and the ready-made pages: what the user does with a chosen effect.

#include <QString>

class QWidget;

namespace vantrel {

class DesktopServices;
class Notices;

inline const QString PreviewFile = QStringLiteral("by\\1.htm");

class EffectActions final {
public:
    EffectActions(DesktopServices &desktop, Notices &notices, QWidget *owner);

    // Both test the code view's text, as the user sees it, not the page.
    void CopyCode(const QString &codeViewText);
    void PreviewEffect(const QString &codeViewText, const QString &previewPage);
    void OpenExternalPage(const QString &path);

private:
    DesktopServices &m_desktop;
    Notices &m_notices;
    QWidget *m_owner;
};

} // namespace vantrel
