/*
 * Puts a catalogue effect into a web page the user chooses, and lists the effects in a page.
 * insert looks the effect up by selector and list index and asks for a page in a dialog that
 * offers recent pages. It then reads the page, inserts the effect (asking first when that would
 * drop edits), writes it, and offers to open the page or undo. Recent pages are kept in a per-user
 * INI file, newest first, at most eight. showPageList uses the same dialog and one PageListWindow,
 * which insert refreshes when it shows the page just written.
 */
#include "app/into_page.h"
#include "app/page_list_window.h"

#include "desktop/data_folder_location.h"
#include "desktop/desktop_services.h"
#include "page/catalogue_effects.h"
#include "page/page_edit.h"
#include "page/page_file.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

namespace vantrel {

namespace {

constexpr int RecentPagesKept = 8;

// ~/.config/vantrel-effects/pages.conf: read only when a page is asked for.
QSettings pageSettings()
{
    // Each call makes a new QSettings on the same file; a value set in rememberPage is stored when
    // that object goes out of scope.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vantrel-effects"),
                     QStringLiteral("pages"));
}

bool askYesNo(QWidget *owner, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, DesktopServices::applicationTitle(), text, QMessageBox::NoButton, owner);
    QPushButton *yes = box.addButton(QStringLiteral("丢掉改动，继续(&Y)"), QMessageBox::AcceptRole);
    QPushButton *no = box.addButton(QStringLiteral("保留改动(&N)"), QMessageBox::RejectRole);
    // No is both the default and the escape button, so Enter, Escape or closing the box keeps the
    // changes, and only the first button gives true.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

// The effect put into the page's bytes, asking first when that would drop the author's
// changes; nothing when the page is not to be written (the author has heard why, or said no).
std::optional<page::Outcome> insertAsked(QWidget *owner, DesktopServices &desktop, const page::PageFile &file,
                                         const page::Effect &effect)
{
    // The first try runs without the third argument. When the outcome asks for confirmation and
    // the author agrees, the insert is repeated with true.
    page::Outcome outcome = page::insertEffect(file.bytes, effect);
    if (outcome.needsConfirmation &&
        askYesNo(owner, outcome.message + QStringLiteral("。\n\n要丢掉这些改动，换成目录中的版本吗？")))
        outcome = page::insertEffect(file.bytes, effect, true);
    if (!outcome.ok) {
        // After a refused confirmation the author has already answered, so no further message is
        // shown; any other failure shows its own message.
        if (!outcome.needsConfirmation)
            desktop.ShowMessage(owner, outcome.message);
        return std::nullopt;
    }
    return outcome;
}

enum class AfterInsert { Nothing, Open, Undo };

// What the author wants once the page is written: to see it in the browser, to undo, or neither.
AfterInsert askAfterInsert(QWidget *owner, const QString &message, const QString &pagePath, const QString &backupPath)
{
    QMessageBox box(QMessageBox::NoIcon, DesktopServices::applicationTitle(),
                    QStringLiteral("%1。\n\n网页：%2\n原来的网页备份为：%3")
                        .arg(message, QDir::toNativeSeparators(pagePath), QDir::toNativeSeparators(backupPath)),
                    QMessageBox::NoButton, owner);
    box.setObjectName(QStringLiteral("IntoPageMessage"));
    QPushButton *open = box.addButton(QStringLiteral("在浏览器中打开(&O)"), QMessageBox::ActionRole);
    QPushButton *undo = box.addButton(QStringLiteral("撤销(&U)"), QMessageBox::ActionRole);
    QPushButton *close = box.addButton(QStringLiteral("关闭"), QMessageBox::RejectRole);
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    box.exec();
    if (box.clickedButton() == open)
        return AfterInsert::Open;
    if (box.clickedButton() == undo)
        return AfterInsert::Undo;
    return AfterInsert::Nothing;
}

} // namespace

IntoPage::IntoPage(QWidget *mainWindow, DesktopServices &desktop)
    : QObject(mainWindow), m_main(mainWindow), m_desktop(desktop)
{
}

QStringList IntoPage::recentPages()
{
    return pageSettings().value(QStringLiteral("recent")).toStringList();
}

void IntoPage::rememberPage(const QString &path)
{
    QStringList pages = recentPages();
    // Paths are stored absolute, so one page reached by different relative paths is one entry.
    // Example: with [a, b, c], remembering b gives [b, a, c], and a ninth distinct page drops the
    // oldest.
    const QString full = QFileInfo(path).absoluteFilePath();
    pages.removeAll(full);
    pages.prepend(full);
    QSettings settings = pageSettings();
    settings.setValue(QStringLiteral("recent"), pages.mid(0, RecentPagesKept));
}

QString IntoPage::askForPage(QWidget *owner, const QString &title)
{
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("PageChoice"));
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *label = new QLabel(QStringLiteral("网页（.htm、.html 文件）(&P)："), &dialog);
    auto *path = new QComboBox(&dialog);
    path->setObjectName(QStringLiteral("pagePath"));
    path->setEditable(true);
    // Typing a path adds nothing to the list; only rememberPage, after a page has been read, makes
    // it recent.
    path->setInsertPolicy(QComboBox::NoInsert);
    path->setMinimumContentsLength(48);
    path->addItems(recentPages());
    label->setBuddy(path);
    auto *browse = new QPushButton(QStringLiteral("浏览…(&B)"), &dialog);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(label);
    layout->addWidget(path);
    layout->addWidget(browse, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    // An editable combo box keeps Enter to itself; in this dialog Enter means OK.
    QObject::connect(path->lineEdit(), &QLineEdit::returnPressed, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        // Browsing starts in the folder of the typed path, or in the home folder when the field is
        // empty.
        const QString start = path->currentText().isEmpty() ? QDir::homePath() : QFileInfo(path->currentText()).path();
        const QString chosen =
            QFileDialog::getOpenFileName(&dialog, title, start, QStringLiteral("网页 (*.htm *.html)"));
        if (!chosen.isEmpty())
            path->setEditText(QDir::toNativeSeparators(chosen));
    });
    path->setFocus();
    path->lineEdit()->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The result is empty on Cancel or for an empty field, and callers take empty as nothing
    // chosen.
    return path->currentText().trimmed();
}

void IntoPage::insert(const QString &selector, int listIndex)
{
    // The dialogs stand over the window the action came from (the search window, the gallery),
    // which has the keyboard again when they close.
    QWidget *owner = QApplication::activeWindow() ? QApplication::activeWindow() : m_main;
    // Catalogue ids join selector and index with a hyphen: selector a with index 3 gives a-3.
    const QString id = QStringLiteral("%1-%2").arg(selector).arg(listIndex);
    QString error;
    const std::optional<page::Effect> effect = page::catalogueEffect(id, dataFolderRoot(), &error);
    if (!effect) {
        m_desktop.ShowMessage(owner, error.isEmpty() ? QStringLiteral("没有特效 %1").arg(id) : error);
        return;
    }
    const QString path = askForPage(owner, QStringLiteral("把“%1”插入到网页").arg(effect->name));
    if (path.isEmpty())
        return;
    const page::PageFile file = page::readPageFile(path);
    if (!file.ok) {
        m_desktop.ShowMessage(owner, file.error);
        return;
    }
    const std::optional<page::Outcome> outcome = insertAsked(owner, m_desktop, file, *effect);
    if (!outcome)
        return;
    // The page counts as recent once it has been read and the insert accepted, even when its
    // content ends up unchanged.
    rememberPage(path);
    if (!outcome->changed) {
        m_desktop.ShowMessage(owner, QStringLiteral("网页 %1 中的特效“%2”已是最新，网页没有改动。")
                                         .arg(QDir::toNativeSeparators(file.path), effect->name));
        return;
    }
    const page::PageWrite written = page::writePageFile(file, outcome->page);
    if (!written.ok) {
        m_desktop.ShowMessage(owner, written.error);
        return;
    }
    switch (askAfterInsert(owner, outcome->message, file.path, written.backupPath)) {
    case AfterInsert::Open:
        m_desktop.openOrExplain(owner, QUrl::fromLocalFile(file.path).toString(), QStringLiteral("网页"));
        break;
    case AfterInsert::Undo: {
        // Undo runs after the box has closed, with the page path, the backup path and the write's
        // written field; either result is reported.
        const page::PageWrite undone = page::undoPageWrite(file.path, written.backupPath, written.written);
        m_desktop.ShowMessage(
            owner, undone.ok
                       ? QStringLiteral("已撤销：网页 %1 回到了插入前的样子。").arg(QDir::toNativeSeparators(file.path))
                       : undone.error);
        break;
    }
    case AfterInsert::Nothing:
        break;
    }
    // The list window is refreshed only when it is visible and shows this same path, so after an
    // open or an undo it shows what the file holds now.
    if (m_list && m_list->isVisible() && m_list->page() == file.path)
        m_list->open(file.path);
}

void IntoPage::showPageList()
{
    const QString path = askForPage(m_main, QStringLiteral("网页中的特效"));
    if (path.isEmpty())
        return;
    const page::PageFile file = page::readPageFile(path);
    if (!file.ok) {
        m_desktop.ShowMessage(m_main, file.error);
        return;
    }
    rememberPage(path);
    // One list window is made on first use and kept in m_list for later calls.
    if (!m_list)
        m_list = new PageListWindow(m_main, m_desktop);
    m_list->open(file.path);
}

} // namespace vantrel
