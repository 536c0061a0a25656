/*
 * Lists the effects one page file holds and changes them in place. open() sets the page, and
 * refresh() reads and inspects the file again, giving one row per effect compared with the
 * catalogue. change() backs the Delete key and both buttons: it reads the file afresh, tries the
 * edit without confirmation, asks the user only when the outcome asks for it, and tries again with
 * confirmation. It then writes the result with a backup and refreshes the list. Each row carries
 * its full id for change(), and its selector and index for choosing the effect.
 */
#include "app/page_list_window.h"

#include "desktop/data_folder_location.h"
#include "desktop/desktop_services.h"
#include "find/effect_role.h"
#include "page/catalogue_effects.h"
#include "page/page_edit.h"
#include "page/page_file.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vantrel {

PageListWindow::PageListWindow(QWidget *mainWindow, DesktopServices &desktop)
    : ToolWindow(mainWindow, QStringLiteral("PageList"), QStringLiteral("网页中的特效")), m_desktop(desktop)
{
    m_path = new QLabel(this);
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("pageEffects"));
    m_list->setAccessibleName(QStringLiteral("网页中的特效"));
    m_update = new QPushButton(QStringLiteral("更新(&U)"), this);
    m_update->setToolTip(QStringLiteral("把选中的特效换成目录中的版本"));
    m_remove = new QPushButton(QStringLiteral("去掉(&R)"), this);
    m_remove->setToolTip(QStringLiteral("从网页中去掉选中的特效（Delete）"));
    m_open = new QPushButton(QStringLiteral("在浏览器中打开(&O)"), this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("pageStatus"));
    m_status->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_update);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(m_open);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_path);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    resize(460, 320);

    connect(m_update, &QPushButton::clicked, this, &PageListWindow::updateCurrent);
    connect(m_remove, &QPushButton::clicked, this, &PageListWindow::removeCurrent);
    connect(m_open, &QPushButton::clicked, this,
            [this] { m_desktop.openOrExplain(this, QUrl::fromLocalFile(m_page).toString(), QStringLiteral("网页")); });
    // The row's index goes to choose(); the SelectorRole and IndexRole set in refresh() come with
    // it.
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { choose(m_list->indexFromItem(item)); });
}

void PageListWindow::open(const QString &page)
{
    m_page = page;
    m_status->clear();
    refresh();
    showBesideOwner();
    m_list->setFocus();
}

void PageListWindow::refresh()
{
    m_path->setText(QDir::toNativeSeparators(m_page));
    // The row is remembered before the list is cleared so the same place stays current; after a
    // removal the next row takes it.
    const int row = m_list->currentRow();
    m_list->clear();
    const page::PageFile file = page::readPageFile(m_page);
    // When the read fails, info stays empty and the file's error is shown rather than the
    // inspection's. Status is only ever set here, never cleared, so open() clears it first.
    const page::PageInfo info = file.ok ? page::inspectPage(file.bytes) : page::PageInfo{};
    if (!file.ok || !info.ok) {
        m_status->setText(file.ok ? info.error : file.error);
    } else if (info.effects.empty()) {
        m_status->setText(QStringLiteral("这个网页中没有本程序插入的特效。"));
    }
    for (const page::PageEffect &e : info.effects) {
        const std::optional<page::Effect> now = page::catalogueEffect(e.id, dataFolderRoot());
        // Up to date means the catalogue text's digest equals the one recorded in the page. A
        // missing catalogue entry leaves the name column empty.
        QString state = !now                                        ? QStringLiteral("目录中没有这个特效")
                        : page::digestOf(now->text) == e.textDigest ? QStringLiteral("已是最新")
                                                                    : QStringLiteral("目录中的版本较新");
        if (e.edited)
            state += QStringLiteral("，插入后被改动过");
        auto *item =
            new QListWidgetItem(QStringLiteral("%1  %2 — %3").arg(e.id, now ? now->name : QString(), state), m_list);
        // The id is split at its first dash: A-12 gives selector A and index 12; an id with no
        // dash gives index 0.
        item->setData(SelectorRole, e.id.section(QLatin1Char('-'), 0, 0));
        item->setData(IndexRole, e.id.section(QLatin1Char('-'), 1).toInt());
        item->setData(Qt::UserRole + 10, e.id);
    }
    // For example, row 4 with three rows left becomes row 2, and no current row (-1) becomes row
    // 0.
    if (m_list->count() > 0)
        m_list->setCurrentRow(std::clamp(row, 0, m_list->count() - 1));
    // With no rows both buttons are off; change() also returns when no row is current.
    m_update->setEnabled(m_list->count() > 0);
    m_remove->setEnabled(m_list->count() > 0);
}

void PageListWindow::removeCurrent()
{
    change(false);
}

void PageListWindow::updateCurrent()
{
    change(true);
}

void PageListWindow::change(bool update)
{
    const QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    const QString id = item->data(Qt::UserRole + 10).toString();
    // The file is read again instead of reusing what refresh() saw, so the edit works on the bytes
    // as they are now.
    const page::PageFile file = page::readPageFile(m_page);
    if (!file.ok) {
        m_status->setText(file.error);
        return;
    }
    std::optional<page::Effect> effect;
    if (update) {
        QString error;
        // The catalogue is looked up before the page is touched, so a missing effect leaves the
        // page as it was.
        effect = page::catalogueEffect(id, dataFolderRoot(), &error);
        if (!effect) {
            m_status->setText(error.isEmpty() ? QStringLiteral("目录中没有特效 %1").arg(id) : error);
            return;
        }
    }
    // Both tries use the same bytes; *effect is only read when updating, where it was checked
    // above.
    auto attempt = [&](bool confirm) {
        return update ? page::insertEffect(file.bytes, *effect, confirm) : page::removeEffect(file.bytes, id, confirm);
    };
    page::Outcome outcome = attempt(false);
    if (outcome.needsConfirmation) {
        QMessageBox box(QMessageBox::NoIcon, DesktopServices::applicationTitle(),
                        outcome.message + QStringLiteral("。\n\n要丢掉这些改动吗？"), QMessageBox::NoButton, this);
        QPushButton *yes = box.addButton(QStringLiteral("丢掉改动，继续(&Y)"), QMessageBox::AcceptRole);
        QPushButton *no = box.addButton(QStringLiteral("保留改动(&N)"), QMessageBox::RejectRole);
        // Enter and Escape both keep the page's changes; only the explicit yes discards them.
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        if (box.clickedButton() != yes) {
            m_status->setText(QStringLiteral("没有改动网页：%1").arg(outcome.message));
            return;
        }
        outcome = attempt(true);
    }
    if (!outcome.ok) {
        m_status->setText(outcome.message);
        return;
    }
    // Nothing is written when the edit gives the same page.
    if (!outcome.changed) {
        m_status->setText(QStringLiteral("特效 %1 已是最新，网页没有改动。").arg(id));
        return;
    }
    const page::PageWrite written = page::writePageFile(file, outcome.page);
    // refresh() comes before the final message so that its own note, such as an empty page after
    // the last removal, is replaced by the outcome line.
    refresh();
    m_status->setText(written.ok ? QStringLiteral("%1；原来的网页备份为 %2")
                                       .arg(outcome.message, QDir::toNativeSeparators(written.backupPath))
                                 : written.error);
}

QPoint PageListWindow::placeBeside(const QRect &owner, const QRect &room, QSize frame) const
{
    // Right of the main window, tops together; left of it when the screen ends first.
    QPoint at(owner.right() + 8, owner.top());
    // For example, with the owner's right edge at 800, a frame 460 wide and the room ending at
    // 1200, 808 + 460 passes 1200, so x becomes owner.left() - 468; keptOnScreen then pulls the
    // point inside the room.
    if (at.x() + frame.width() > room.right())
        at.setX(owner.left() - 8 - frame.width());
    return keptOnScreen(at, room, frame);
}

void PageListWindow::keyPressEvent(QKeyEvent *event)
{
    // Delete only removes when the list has the keyboard; elsewhere, and for every other key,
    // ToolWindow handles it.
    if (event->key() == Qt::Key_Delete && m_list->hasFocus()) {
        removeCurrent();
        return;
    }
    ToolWindow::keyPressEvent(event);
}

} // namespace vantrel
