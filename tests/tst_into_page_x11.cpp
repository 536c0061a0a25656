// 插入到网页… and 网页中的特效… over the whole program on a real X server with openbox (run
// through tests/x11/run_under_x.sh), with real keys: from the main window, with undo; from the
// search window, for the effect under the keyboard there, into a page remembered from before;
// and the page list, where Delete takes the effect out again.
//
// The dialogs are modal: while one is open this test's own code waits inside it. A script of
// steps, each waiting for its window to have the keyboard before it types, drives them from
// the event loop meanwhile.

#include "app/effects_app.h"
#include "app/into_page.h"
#include "app/main_window.h"
#include "app/page_list_window.h"
#include "desktop/qt_desktop_services.h"
#include "find/effect_role.h"
#include "find/search_palette.h"
#include "support/still_screen.h"
#include "support/x_active.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

using namespace vantrel;

namespace {

const QByteArray OwnPage = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Mine</title>\n</head>\n"
                           "<body>\n<p>Mine</p>\n</body>\n</html>\n";

// Real keys, sent without waiting: a modal dialog may be about to take this thread.
void keys(const QStringList &args)
{
    QProcess::startDetached(QStringLiteral("xdotool"), args);
}

// Typed, then Enter once the typing is done.
void typeAndEnter(const QString &text)
{
    QProcess::startDetached(QStringLiteral("sh"),
                            {"-c", "xdotool type --delay 5 \"$1\" && xdotool key Return", "sh", text});
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The modal window that has the keyboard, when it is the one named (or any message box).
QWidget *modalWithKeyboard(const QString &objectName)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || QApplication::activeWindow() != modal)
        return nullptr;
    if (objectName.isEmpty())
        return qobject_cast<QMessageBox *>(modal) ? modal : nullptr;
    return modal->objectName() == objectName ? modal : nullptr;
}

// Steps run in order, each once its window is there: what to wait for, and what then to do.
class Script : public QObject {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    explicit Script(std::deque<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (++m_ticks % 100 == 0) {
                // Where a stuck run stands, for the log.
                QWidget *modal = QApplication::activeModalWidget();
                QWidget *active = QApplication::activeWindow();
                QComboBox *path = modal ? modal->findChild<QComboBox *>(QStringLiteral("pagePath")) : nullptr;
                qInfo("waiting, %zu steps left; modal %s (%s), active %s", m_steps.size(),
                      modal ? qPrintable(modal->objectName() + QLatin1Char('/') + modal->metaObject()->className())
                            : "none",
                      path ? qPrintable(path->currentText()) : "",
                      active ? qPrintable(active->objectName() + QLatin1Char('/') + active->metaObject()->className())
                             : "none");
            }
            if (!m_steps.empty() && m_steps.front().ready()) {
                const Step step = m_steps.front();
                m_steps.pop_front();
                step.act();
            }
        });
        m_timer.start(50);
    }
    bool done() const { return m_steps.empty(); }
    size_t left() const { return m_steps.size(); }

private:
    std::deque<Step> m_steps;
    QTimer m_timer;
    int m_ticks = 0;
};

bool nothingModal()
{
    return QApplication::activeModalWidget() == nullptr;
}

} // namespace

class TestIntoPageX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void insertFromTheMainWindowAndUndo();
    void insertFromTheSearchWindowIntoARememberedPage();
    void pageListRemovesWithDelete();

private:
    void waitForKeyboardIn(QWidget *window);

    QTemporaryDir m_work;
    QString m_page;
    QString m_oldCwd;
    QtDesktopServices m_desktop;
    StillScreen m_screen;
    std::unique_ptr<EffectsApp> m_app;
};

void TestIntoPageX11::initTestCase()
{
    QVERIFY(qgetenv("QT_QPA_PLATFORM") == "xcb");
    // The remembered pages go to a settings folder of the test's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_work.filePath(QStringLiteral("config"))));
    m_page = m_work.filePath(QStringLiteral("mine.html"));
    QFile page(m_page);
    QVERIFY(page.open(QIODevice::WriteOnly) && page.write(OwnPage) == OwnPage.size());
    page.close();
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(VANTREL_SOURCE_DIR)); // the folder that holds by
    m_app = std::make_unique<EffectsApp>(m_desktop, m_screen);
    m_app->start();
    QTRY_VERIFY_WITH_TIMEOUT(m_app->mainWindow() && m_app->mainWindow()->isVisible(), 10000);
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
    waitForKeyboardIn(m_app->mainWindow());
}

void TestIntoPageX11::cleanupTestCase()
{
    m_app.reset();
    QDir::setCurrent(m_oldCwd);
}

void TestIntoPageX11::waitForKeyboardIn(QWidget *window)
{
    // The program's and the window manager's: a key goes where the window manager says, and
    // the two may disagree for a moment as a box closes.
    QTRY_VERIFY_WITH_TIMEOUT(
        window->isVisible() && QApplication::activeWindow() == window && activeOnX() == window->winId(), 10000);
}

void TestIntoPageX11::insertFromTheMainWindowAndUndo()
{
    MainWindow *main = m_app->mainWindow();
    main->chooseEffect(QStringLiteral("Combo2"), 2); // 定时关闭窗口: a <body> tag and body code
    QString said, undone;
    QByteArray written;
    Script script({
        {[] { return true; },
         [] {
             keys({"key", "ctrl+i"});
         }},
        {[] { return modalWithKeyboard(QStringLiteral("PageChoice")) != nullptr; }, [this] { typeAndEnter(m_page); }},
        {[] { return modalWithKeyboard(QStringLiteral("IntoPageMessage")) != nullptr; },
         [&] {
             said = static_cast<QMessageBox *>(QApplication::activeModalWidget())->text();
             written = bytesOf(m_page);
             keys({"key", "alt+u"});
         }},
        {[] {
             QWidget *box = modalWithKeyboard(QString());
             return box && box->objectName() != QLatin1String("IntoPageMessage");
         },
         [&] {
             undone = static_cast<QMessageBox *>(QApplication::activeModalWidget())->text();
             keys({"key", "Return"});
         }},
    });
    QVERIFY2(QTest::qWaitFor([&] { return script.done() && nothingModal(); }, 60000),
             qPrintable(QStringLiteral("%1 steps left").arg(script.left())));
    QVERIFY2(said.startsWith(
                 QStringLiteral("已插入特效 Combo2-2（定时关闭窗口）：</body> 前 1 段，<body> 标签加上了 onload")),
             qPrintable(said));
    QVERIFY2(said.contains(m_page + QStringLiteral(".1.bak")), qPrintable(said));
    QVERIFY(written.contains("<body onload=\"closeit()\"><!--vantrel-effects:body-tag Combo2-2"));
    QVERIFY2(undone.startsWith(QStringLiteral("已撤销")), qPrintable(undone));
    QCOMPARE(bytesOf(m_page), OwnPage);
    QVERIFY(!QFile::exists(m_page + QStringLiteral(".1.bak")));
    QCOMPARE(IntoPage::recentPages().value(0), m_page);
    waitForKeyboardIn(main);
}

void TestIntoPageX11::insertFromTheSearchWindowIntoARememberedPage()
{
    MainWindow *main = m_app->mainWindow();
    keys({"key", "ctrl+f"});
    QTRY_VERIFY_WITH_TIMEOUT(main->searchPalette() && main->searchPalette()->isVisible(), 10000);
    waitForKeyboardIn(main->searchPalette());
    keys({"type", "xuejing"});
    // The hit Enter would choose there is the effect the key takes.
    QString selector;
    int listIndex = -1;
    QTRY_VERIFY_WITH_TIMEOUT(main->searchPalette()->field()->text() == QLatin1String("xuejing") &&
                                 main->searchPalette()->currentItem(&selector, &listIndex),
                             10000);
    const QString id = QStringLiteral("%1-%2").arg(selector).arg(listIndex);
    QString said;
    Script script({
        {[] { return true; },
         [] {
             keys({"key", "ctrl+i"});
         }},
        // The page chosen last is offered first: Enter takes it.
        {[] { return modalWithKeyboard(QStringLiteral("PageChoice")) != nullptr; },
         [] {
             keys({"key", "Return"});
         }},
        {[] { return modalWithKeyboard(QStringLiteral("IntoPageMessage")) != nullptr; },
         [&] {
             said = static_cast<QMessageBox *>(QApplication::activeModalWidget())->text();
             keys({"key", "Escape"});
         }},
    });
    QVERIFY2(QTest::qWaitFor([&] { return script.done() && nothingModal(); }, 60000),
             qPrintable(QStringLiteral("%1 steps left").arg(script.left())));
    QVERIFY2(said.startsWith(QStringLiteral("已插入特效 %1").arg(id)), qPrintable(said));
    QVERIFY(bytesOf(m_page).contains("<!--vantrel-effects:begin " + id.toLatin1()));
    // The message has gone; the search window has the keyboard again before its Escape, or on
    // a busy machine the key reaches no window at all.
    waitForKeyboardIn(main->searchPalette());
    keys({"key", "Escape"});
    QTRY_VERIFY2_WITH_TIMEOUT(!main->searchPalette()->isVisible(),
                              qPrintable(QStringLiteral("active on X 0x%1, the search window 0x%2")
                                             .arg(activeOnX(), 0, 16)
                                             .arg(main->searchPalette()->winId(), 0, 16)),
                              10000);
    waitForKeyboardIn(main);
}

void TestIntoPageX11::pageListRemovesWithDelete()
{
    MainWindow *main = m_app->mainWindow();
    QVERIFY(bytesOf(m_page) != OwnPage); // the effect the search window put in
    Script script({
        {[] { return true; },
         [] {
             keys({"key", "ctrl+l"});
         }},
        {[] { return modalWithKeyboard(QStringLiteral("PageChoice")) != nullptr; },
         [] {
             keys({"key", "Return"});
         }},
    });
    QVERIFY(QTest::qWaitFor([&] { return script.done() && nothingModal(); }, 60000));
    PageListWindow *list = main->intoPage()->pageList();
    QVERIFY(list);
    waitForKeyboardIn(list);
    QCOMPARE(list->effects()->count(), 1);
    QVERIFY2(list->effects()->item(0)->text().contains(QStringLiteral("已是最新")),
             qPrintable(list->effects()->item(0)->text()));
    keys({"key", "Delete"});
    QTRY_VERIFY_WITH_TIMEOUT(list->effects()->count() == 0, 10000);
    QVERIFY2(list->status()->text().startsWith(QStringLiteral("已去掉特效 Combo5-")),
             qPrintable(list->status()->text()));
    QCOMPARE(bytesOf(m_page), OwnPage);
    keys({"key", "Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), 10000);
    waitForKeyboardIn(main);
}

QTEST_MAIN(TestIntoPageX11)
#include "tst_into_page_x11.moc"
