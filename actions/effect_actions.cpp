#include "actions/effect_actions.h"

#include "actions/notice.h"
#include "catalog/selection.h"
#include "desktop/data_folder.h"
#include "desktop/desktop_services.h"
#include "desktop/utf8.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel {

EffectActions::EffectActions(DesktopServices &desktop, Notices &notices, QWidget *owner)
    : m_desktop(desktop), m_notices(notices), m_owner(owner)
{
}

void EffectActions::CopyCode(const QString &codeViewText)
{
    if (codeViewText.isEmpty()) {
        m_notices.showNothingSelected();
        return;
    }
    m_desktop.SetClipboardText(codeViewText);
    m_notices.showCopied();
}

void EffectActions::PreviewEffect(const QString &codeViewText, const QString &previewPage)
{
    if (codeViewText.isEmpty()) {
        m_notices.showNothingSelected();
        return;
    }
    const WriteResult written = writeGbkFile(PreviewFile, previewPage);
    if (!written.ok) {
        // Opening the old page would show the user the wrong effect: say why, open nothing.
        m_desktop.ShowMessage(m_owner, QStringLiteral("预览页面不能写入：%1\n%2")
                                           .arg(QDir::toNativeSeparators(dataFolderPath(PreviewFile)), written.reason));
        return;
    }
    m_desktop.openOrExplain(m_owner, PreviewFile, QStringLiteral("预览页面"));
}

void EffectActions::OpenExternalPage(const QString &path)
{
    // A page missing from the data folder would only show the browser's own error, after a
    // notice that promises the effect: say what is missing instead.
    const QFileInfo page(dataFolderPath(path));
    if (!page.isFile()) {
        m_desktop.ShowMessage(m_owner, QStringLiteral("现成的特效页面不存在：\n%1\n\n数据文件夹by不完整。"
                                                      "请重新安装程序，或从程序的安装包中找回这个文件。")
                                           .arg(QDir::toNativeSeparators(page.absoluteFilePath())));
        return;
    }
    m_desktop.ShowMessage(m_owner, toQString(TooMuchCodeNotice));
    m_desktop.openOrExplain(m_owner, path, QStringLiteral("现成的特效页面"));
}

} // namespace vantrel
