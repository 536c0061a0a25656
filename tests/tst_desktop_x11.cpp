// The real Qt desktop layer and the main window on a real X server with a window manager
// (run through tests/x11/run_under_x.sh): opening files and addresses, the clipboard,
// the window's place and task-bar entry, dragging it, what it shows, and the notices.

#include "browser/effect_actions.h"
#include "browser/notice.h"
#include "browser/selection.h"
#include "desktop/qt_desktop_services.h"
#include "shell/main_window.h"
#include "test_util.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

namespace {

QString run(const QString &program, const QStringList &args)
{
    // Asynchronously, so this process can answer the X server meanwhile (the clipboard).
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

QString windowId(QWidget *w)
{
    return QStringLiteral("0x%1").arg(w->winId(), 0, 16);
}

QPoint onScreen(QWidget *w)
{
    // Where the X server has the window, as xwininfo reports it.
    const QString info = run(QStringLiteral("xwininfo"), {"-id", windowId(w)});
    auto value = [&](const QString &key) {
        const int at = info.indexOf(key);
        return at < 0 ? -1 : info.mid(at + key.size()).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    };
    return {value(QStringLiteral("Absolute upper-left X:")), value(QStringLiteral("Absolute upper-left Y:"))};
}

void xdotool(const QStringList &args)
{
    run(QStringLiteral("xdotool"), args);
    QTest::qWait(150);
}

} // namespace

class TestDesktopX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void openGoesToTheDefaultHandlerAndReturnsAtOnce();
    void clipboardHoldsExactlyTheText();
    void mainWindowPlaceAndTaskBar();
    void mainWindowShowsItsControls();
    void dragByTheBackgroundWithAnyButton();
    void noDragFromAControl();
    void nothingSelectedNoticeComesInFront();

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
    QString m_openLog;
    QtDesktopServices m_desktop;
    std::unique_ptr<MainWindow> m_window;
};

void TestDesktopX11::initTestCase()
{
    QVERIFY(qgetenv("QT_QPA_PLATFORM") == "xcb");
    // A recording xdg-open first on PATH: the desktop hands files and addresses to it.
    const QString bin = m_dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    m_openLog = m_dir.filePath(QStringLiteral("opened.log"));
    QFile script(bin + QStringLiteral("/xdg-open"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nsleep 3\n").arg(m_openLog).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", (bin + QLatin1Char(':')).toUtf8() + qgetenv("PATH"));

    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(VANTREL_SOURCE_DIR)); // the folder that holds by
    m_window = std::make_unique<MainWindow>(m_desktop);
    m_window->showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::qWait(300);
}

void TestDesktopX11::cleanupTestCase()
{
    m_window.reset();
    QDir::setCurrent(m_oldCwd);
}

void TestDesktopX11::openGoesToTheDefaultHandlerAndReturnsAtOnce()
{
    QElapsedTimer t;
    t.start();
    m_desktop.OpenWithDefaultHandler(m_window.get(), QStringLiteral("by\\QQ菜单.htm"));
    m_desktop.OpenWithDefaultHandler(m_window.get(), QStringLiteral("http://www.vantrel.example"));
    QVERIFY2(t.elapsed() < 1500, "waited for the handler"); // the handler takes 3 s per call
    QStringList lines;
    QTRY_VERIFY_WITH_TIMEOUT((lines = QString::fromUtf8([&] {
                                          QFile f(m_openLog);
                                          return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                                      }())
                                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                                     .size() == 2,
                             5000);
    lines.sort();
    QCOMPARE(QUrl(lines[0]).toLocalFile(), QDir::current().absoluteFilePath(QStringLiteral("by/QQ菜单.htm")));
    QCOMPARE(lines[1], QStringLiteral("http://www.vantrel.example"));
}

void TestDesktopX11::clipboardHoldsExactlyTheText()
{
    const QString text = qs(*selectEffect("Combo6", 9).codeText); // CR LF and a character beyond GB2312
    m_desktop.SetClipboardText(text);
    QCOMPARE(run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"}), text);
    // Through the copy button, on the real window.
    m_window->setCodeText(QStringLiteral("a\r\nb\tc \r\n"));
    QTest::mouseClick(m_window->findChild<QWidget *>(QStringLiteral("Picture1")), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"}), QStringLiteral("a\r\nb\tc \r\n"));
    QTRY_VERIFY(m_window->notices().copied() && m_window->notices().copied()->isVisible());
}

void TestDesktopX11::mainWindowPlaceAndTaskBar()
{
    QCOMPARE(onScreen(m_window.get()), QPoint(197, 168));
    QCOMPARE(m_window->size(), QSize(400, 231));
    const QString state = run(QStringLiteral("xprop"), {"-id", windowId(m_window.get()), "_NET_WM_STATE"});
    QVERIFY2(state.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")), qPrintable(state));
}

void TestDesktopX11::mainWindowShowsItsControls()
{
    m_window->showMainWindow();
    QTest::qWait(200);
    const QImage shot =
        m_window->screen()->grabWindow(0, 197, 168, 400, 231).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(400, 231));

    // The intro picture lies over the code view: its opaque pixels are on the screen.
    const QImage intro = QImage(QStringLiteral(":/art/intro.gif")).convertToFormat(QImage::Format_ARGB32);
    int same = 0, opaque = 0;
    for (int y = 0; y < intro.height(); ++y)
        for (int x = 0; x < intro.width(); ++x)
            if (qAlpha(intro.pixel(x, y)) == 255) {
                ++opaque;
                same += (intro.pixel(x, y) & 0xFFFFFF) == (shot.pixel(209 + x, 47 + y) & 0xFFFFFF);
            }
    QVERIFY2(same > opaque * 95 / 100, qPrintable(QStringLiteral("%1 of %2").arg(same).arg(opaque)));

    // The buttons show their pictures inside a one-pixel border.
    for (const auto &[file, at] :
         {std::pair{":/art/copy.gif", QPoint(11, 197)}, std::pair{":/art/preview.gif", QPoint(71, 197)},
          std::pair{":/art/more.gif", QPoint(193, 201)}}) {
        const QImage pic = QImage(QString::fromLatin1(file)).convertToFormat(QImage::Format_ARGB32);
        int match = 0, count = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x)
                if (qAlpha(pic.pixel(x, y)) == 255) {
                    ++count;
                    match += (pic.pixel(x, y) & 0xFFFFFF) == (shot.pixel(at.x() + x, at.y() + y) & 0xFFFFFF);
                }
        QVERIFY2(match > count * 95 / 100, file);
    }

    // Each selector: a black box with orange writing.
    for (int i = 0; i < 7; ++i) {
        const QRect r(18, (i == 0 ? 23 : 48 + 24 * (i - 1)) + 2, 100, 16);
        int black = 0, orange = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                black += c.red() < 40 && c.green() < 40 && c.blue() < 40;
                orange += c.red() > 180 && c.green() > 70 && c.green() < 190 && c.blue() < 80;
            }
        QVERIFY2(black > r.width() * r.height() / 2 && orange > 20, qPrintable(QString::number(i)));
    }
}

void TestDesktopX11::dragByTheBackgroundWithAnyButton()
{
    for (const char *button : {"1", "3"}) {
        m_window->showMainWindow();
        QTest::qWait(200);
        const QPoint before = onScreen(m_window.get());
        // A spot of background: right of the selectors, above the code view.
        const QPoint grab = before + QPoint(160, 12);
        xdotool({"mousemove", QString::number(grab.x()), QString::number(grab.y())});
        xdotool({"mousedown", QString::fromLatin1(button)});
        for (int step = 1; step <= 5; ++step)
            xdotool({"mousemove", QString::number(grab.x() + 10 * step), QString::number(grab.y() + 6 * step)});
        xdotool({"mouseup", QString::fromLatin1(button)});
        QTest::qWait(300);
        QCOMPARE(onScreen(m_window.get()), before + QPoint(50, 30));
    }
}

void TestDesktopX11::noDragFromAControl()
{
    const QPoint before = onScreen(m_window.get());
    const QPoint onIntro = before + QPoint(230, 70);
    xdotool({"mousemove", QString::number(onIntro.x()), QString::number(onIntro.y())});
    xdotool({"mousedown", "1"});
    xdotool({"mousemove", QString::number(onIntro.x() + 40), QString::number(onIntro.y() + 40)});
    xdotool({"mouseup", "1"});
    QTest::qWait(300);
    QCOMPARE(onScreen(m_window.get()), before);
}

void TestDesktopX11::nothingSelectedNoticeComesInFront()
{
    // A copy, then emptying the code view and a preview: both notices, Form47 in front.
    m_window->setCodeText(QStringLiteral("x"));
    QTest::mouseClick(m_window->findChild<QWidget *>(QStringLiteral("Picture1")), Qt::LeftButton, {}, QPoint(5, 5));
    m_window->setCodeText(QString());
    QTest::mouseClick(m_window->findChild<QWidget *>(QStringLiteral("Picture2")), Qt::LeftButton, {}, QPoint(5, 5));
    Notice *copied = m_window->notices().copied();
    Notice *nothing = m_window->notices().nothingSelected();
    QTRY_VERIFY(copied->isVisible() && nothing->isVisible());
    // The window manager lists them once it has taken them on, which a busy machine delays.
    QString stacking;
    int copiedAt = -1, nothingAt = -1;
    const auto listed = [&] {
        stacking = run(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"});
        copiedAt = stacking.indexOf(windowId(copied));
        nothingAt = stacking.indexOf(windowId(nothing));
        return copiedAt >= 0 && nothingAt >= 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(listed(), 10000);
    QVERIFY2(nothingAt > copiedAt, qPrintable(stacking)); // bottom to top
    QCOMPARE(onScreen(nothing), QPoint(330, 108));
}

QTEST_MAIN(TestDesktopX11)
#include "tst_desktop_x11.moc"
