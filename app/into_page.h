#pragma once

// 插入到网页… and 网页中的特效… of the windows: the same work as the page commands of the
// command line (page/), with a dialog that asks for the page and remembers the last few, and a
// message that says what went where with buttons to open the page and to undo. Made on first
// use: nothing of it runs or loads at start.

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace vantrel {

class DesktopServices;
class PageListWindow;

class IntoPage final : public QObject {
    Q_OBJECT

public:
    IntoPage(QWidget *mainWindow, DesktopServices &desktop);

    // Asks for a page, puts the item's effect in it, and says so.
    void insert(const QString &selector, int listIndex);
    // Asks for a page and shows the effects it holds.
    void showPageList();
    PageListWindow *pageList() const { return m_list; }

    // The pages chosen last, newest first (at most eight), kept between runs.
    static QStringList recentPages();
    static void rememberPage(const QString &path);

private:
    QString askForPage(QWidget *owner, const QString &title);

    QWidget *m_main;
    DesktopServices &m_desktop;
    PageListWindow *m_list = nullptr;
};

} // namespace vantrel
