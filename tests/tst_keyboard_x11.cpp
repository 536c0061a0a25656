// The keyboard over the whole program on a real X server with openbox (run through
// tests/x11/run_under_x.sh): whichever of our windows closes, and however, the window manager
// gives the main window the keyboard again and a real key reaches it; the about window and the
// colour picker are used from the keyboard; the main window's keys work in the search window.

#include "desktop/qt_desktop_services.h"
#include "picker/colour_picker_controller.h"
#include "shell/effects_app.h"
#include "shell/search_palette.h"
#include "still_screen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel;

namespace {

QString run(const QString &program, const QStringList &args)
{
    // Asynchronously, so this process goes on answering the X server meanwhile.
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted())
        return QStringLiteral("<did not start>");
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 10000)
        QTest::qWait(20);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void xdotool(const QStringList &args)
{
    run(QStringLiteral("xdotool"), args);
}

// The window the window manager has made active, as pagers and task bars see it.
WId activeOnX()
{
    const QString line = run(QStringLiteral("xprop"), {"-root", "_NET_ACTIVE_WINDOW"});
    bool ok = false;
    const WId id = line.section(QLatin1Char('#'), 1).trimmed().section(QLatin1Char(','), 0, 0).toULongLong(&ok, 16);
    return ok ? id : 0;
}

bool hasKeyboard(QWidget *w)
{
    return w && w->isVisible() && activeOnX() == w->winId() && QApplication::activeWindow() == w;
}

} // namespace

class TestKeyboardX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void closingHandsTheKeyboardBack_data();
    void closingHandsTheKeyboardBack();

private:
    QWidget *open(const QString &window);
    void waitForKeyboardInMain();

    QString m_oldCwd;
    QtDesktopServices m_desktop;
    StillScreen m_screen;
    std::unique_ptr<EffectsApp> m_app;
};

void TestKeyboardX11::initTestCase()
{
    QVERIFY(qgetenv("QT_QPA_PLATFORM") == "xcb");
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(VANTREL_SOURCE_DIR)); // the folder that holds by
    m_app = std::make_unique<EffectsApp>(m_desktop, m_screen);
    m_app->start();
    QTRY_VERIFY_WITH_TIMEOUT(m_app->mainWindow() && m_app->mainWindow()->isVisible(), 10000);
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
    waitForKeyboardInMain();
}

void TestKeyboardX11::cleanupTestCase()
{
    m_app.reset();
    QDir::setCurrent(m_oldCwd);
}

void TestKeyboardX11::waitForKeyboardInMain()
{
    QTRY_VERIFY2_WITH_TIMEOUT(
        hasKeyboard(m_app->mainWindow()),
        qPrintable(QStringLiteral("active on X: 0x%1 (%3), main window 0x%2")
                       .arg(activeOnX(), 0, 16)
                       .arg(m_app->mainWindow()->winId(), 0, 16)
                       .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                         : QStringLiteral("none"))),
        10000);
}

// Opens a window from the main window with the keys a keyboard user has; nullptr when it
// did not open.
QWidget *TestKeyboardX11::open(const QString &window)
{
    MainWindow *main = m_app->mainWindow();
    if (window == QLatin1String("search")) {
        xdotool({"key", "ctrl+f"});
        const bool shown =
            QTest::qWaitFor([&] { return main->searchPalette() && main->searchPalette()->isVisible(); }, 10000);
        return shown ? main->searchPalette() : nullptr;
    }
    if (window == QLatin1String("about")) {
        main->findChild<QWidget *>(QStringLiteral("Picture3"))->setFocus(Qt::TabFocusReason);
        xdotool({"key", "Return"});
        const bool shown = QTest::qWaitFor([&] { return m_app->about() && m_app->about()->isVisible(); }, 10000);
        return shown ? m_app->about() : nullptr;
    }
    xdotool({"key", "ctrl+shift+p"});
    const bool shown = QTest::qWaitFor([&] { return m_app->picker().window() != nullptr; }, 10000);
    return shown ? m_app->picker().window() : nullptr;
}

void TestKeyboardX11::closingHandsTheKeyboardBack_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("closeWith"); // xdotool commands, one after the other
    QTest::newRow("search window, Escape") << "search"
                                           << "key Escape";
    QTest::newRow("search window, a choice") << "search"
                                             << "type wnl|key Return";
    QTest::newRow("about window, Alt+F4") << "about"
                                          << "key alt+F4";
    QTest::newRow("about window, Escape") << "about"
                                          << "key Escape";
    QTest::newRow("colour picker, Escape") << "picker"
                                           << "key Escape";
    QTest::newRow("colour picker, double-click") << "picker"
                                                 << "click --repeat 2 --delay 80 1";
}

void TestKeyboardX11::closingHandsTheKeyboardBack()
{
    QFETCH(QString, window);
    QFETCH(QString, closeWith);
    waitForKeyboardInMain();
    QPointer<QWidget> opened = open(window);
    QVERIFY(opened);
    // Opened from the keyboard, the window has it: the window manager made it active.
    QTRY_VERIFY2_WITH_TIMEOUT(hasKeyboard(opened), qPrintable(opened->objectName()), 10000);
    if (closeWith.startsWith(QLatin1String("click"))) {
        const QPoint middle = opened->mapToGlobal(opened->rect().center());
        xdotool({"mousemove", QString::number(middle.x()), QString::number(middle.y())});
    }
    for (const QString &command : closeWith.split(QLatin1Char('|')))
        xdotool(command.split(QLatin1Char(' ')));
    QTRY_VERIFY_WITH_TIMEOUT(!opened || !opened->isVisible(), 10000);
    waitForKeyboardInMain();

    // And a real key reaches it: Ctrl+F opens the search window, Escape closes it again.
    xdotool({"key", "ctrl+f"});
    SearchPalette *search = m_app->mainWindow()->searchPalette();
    QTRY_VERIFY_WITH_TIMEOUT(search && hasKeyboard(search) && search->field()->hasFocus(), 10000);
    xdotool({"key", "Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(!search->isVisible(), 10000);
    waitForKeyboardInMain();
}

QTEST_MAIN(TestKeyboardX11)
#include "tst_keyboard_x11.moc"
