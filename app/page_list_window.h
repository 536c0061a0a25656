#pragma once

// Which effects one of the author's pages holds, with remove and update: a tool window beside
// the main window. Enter on a row chooses the effect in the main window, as in the search
// window; Delete (or 去掉) takes it out of the page, 更新 puts the catalogue's current text in.
// Each change is written as the command line writes it (backup, atomic write) and said in one
// line at the bottom.

#include "find/tool_window.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vantrel {

class DesktopServices;

class PageListWindow final : public ToolWindow {
    Q_OBJECT

public:
    PageListWindow(QWidget *mainWindow, DesktopServices &desktop);

    // Shows what the page holds now.
    void open(const QString &page);
    QString page() const { return m_page; }
    QListWidget *effects() const { return m_list; }
    QLabel *status() const { return m_status; }

    void removeCurrent();
    void updateCurrent();

protected:
    QPoint placeBeside(const QRect &owner, const QRect &room, QSize frame) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();
    void change(bool update);

    DesktopServices &m_desktop;
    QString m_page;
    QLabel *m_path = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_open = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace vantrel
