// The real Qt desktop layer and the main window on a real X server with a window manager
// (run through tests/x11/run_under_x.sh): opening files and addresses, the clipboard,
// the window's place and task-bar entry, dragging it, what it shows, and the notices; the
// keyboard, the selectors and the search window with real keys and wheel turns.

#include "actions/effect_actions.h"
#include "actions/notice.h"
#include "catalog/selection.h"
#include "support/manual_clock.h"
#include "desktop/qt_desktop_services.h"
#include "app/main_window.h"
#include "find/search_palette.h"
#include "support/test_util.h"
#include "support/x_round_trip.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace vantrel;

namespace {

QString run(const QString &program, const QStringList &args)
{
    // Asynchronously, so this process can answer the X server meanwhile (the clipboard).
    QProcess p;
    QSignalSpy finished(&p, &QProcess::finished);
    p.start(program, args);
    if (!p.waitForStarted())
        return QStringLiteral("<did not start>");
    finished.wait(10000);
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

// Fakes input and returns once this program has handled what it caused.
void xdotool(const QStringList &args)
{
    run(QStringLiteral("xdotool"), args);
    QVERIFY(xroundtrip::server());
}

// The control that has the keyboard focus; a selector's field counts as its selector.
QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    if (w && qobject_cast<QComboBox *>(w->parentWidget()))
        w = w->parentWidget();
    return w ? w->objectName() : QStringLiteral("<none>");
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void clickAt(QPoint global)
{
    xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())});
    xdotool({"click", "1"});
}

// Answers every message box as it comes up, as a user reading it would, and keeps its text.
class MessageBoxCloser {
public:
    MessageBoxCloser()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
        });
        m_poll.start(50);
    }
    QStringList texts;

private:
    QTimer m_poll;
};

} // namespace

class TestDesktopX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void openGoesToTheDefaultHandlerAndReturnsAtOnce();
    void openerFindingNoApplicationIsExplained();
    void clipboardHoldsExactlyTheText();
    void pasteIntoTheCodeViewWithAnEmptyClipboard();
    void mainWindowPlaceAndTaskBar();
    void mainWindowShowsItsControls();
    void dragByTheBackgroundWithAnyButton();
    void clickOnTheBackgroundHandledLateMovesNothing();
    void noDragFromAControl();
    void nothingSelectedNoticeComesInFront();
    void tabReachesEveryControlInOrder();
    void spaceOnTheFocusedCopyPictureCopies();
    void typedNameEnterTabAndWheelChooseNothing();
    void openListShowsEveryNameWhole();
    void chosenLongNameShowsFromItsStart();
    void searchChoosesAsTheSelectorDoes_data();
    void searchChoosesAsTheSelectorDoes();
    void altF4HidesTheMainWindow();

private:
    void activate();
    QComboBox *selector(const char *name) { return m_window->findChild<QComboBox *>(QString::fromLatin1(name)); }
    void chooseInList(const char *selectorName, int index);
    QStringList state();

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
    // It finds no application for anything named no-handler, as xdg-open says so (status 3).
    script.write(
        QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n"
                       "case \"$1\" in *no-handler*) echo \"no method available for opening '$1'\" >&2; exit 3;; esac\n"
                       "sleep 3\necho \"done $1\" >> '%1'\n")
            .arg(m_openLog)
            .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", (bin + QLatin1Char(':')).toUtf8() + qgetenv("PATH"));

    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(VANTREL_SOURCE_DIR)); // the folder that holds by
    m_window = std::make_unique<MainWindow>(m_desktop);
    m_window->showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(xroundtrip::windowManager()); // placed and framed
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
    QTRY_VERIFY_WITH_TIMEOUT((lines = QString::fromUtf8(readFile(m_openLog))
                                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                          .filter(QRegularExpression(QStringLiteral("^(?!done )"))))
                                     .size() == 2,
                             5000);
    lines.sort();
    QCOMPARE(QUrl(lines[0]).toLocalFile(), QDir::current().absoluteFilePath(QStringLiteral("by/QQ菜单.htm")));
    QCOMPARE(lines[1], QStringLiteral("http://www.vantrel.example"));
}

void TestDesktopX11::openerFindingNoApplicationIsExplained()
{
    MessageBoxCloser closer;
    // The desktop takes the request at once, and its opener gives up a moment later.
    QVERIFY(m_desktop.openOrExplain(m_window.get(), QStringLiteral("by\\no-handler.htm"), QStringLiteral("预览页面")));
    QTRY_COMPARE_WITH_TIMEOUT(closer.texts.size(), 1, 10000);
    QVERIFY2(closer.texts[0].startsWith(QStringLiteral("无法打开预览页面")), qPrintable(closer.texts[0]));
    QVERIFY2(closer.texts[0].contains(QDir::current().absoluteFilePath(QStringLiteral("by/no-handler.htm"))),
             qPrintable(closer.texts[0]));
    QVERIFY(
        m_desktop.openOrExplain(m_window.get(), QStringLiteral("http://no-handler.example"), QStringLiteral("网址")));
    QTRY_COMPARE_WITH_TIMEOUT(closer.texts.size(), 2, 10000);
    QVERIFY2(closer.texts[1].contains(QStringLiteral("http://no-handler.example")), qPrintable(closer.texts[1]));
    // An opener that is still at work, or done, says nothing.
    QVERIFY(m_desktop.openOrExplain(m_window.get(), QStringLiteral("http://done.example"), QStringLiteral("网址")));
    QTRY_VERIFY_WITH_TIMEOUT(readFile(m_openLog).contains("done http://done.example"), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(QtDesktopServices::openersRunning(), 0, 10000); // its end was heard
    QCOMPARE(closer.texts.size(), 2);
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

void TestDesktopX11::pasteIntoTheCodeViewWithAnEmptyClipboard()
{
    // Nobody owns the clipboard or the selection, as on a fresh desktop: Ctrl+V, Shift+Insert
    // and a middle click paste nothing, and the program lives on.
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    QGuiApplication::clipboard()->clear(QClipboard::Selection);
    QTRY_VERIFY(run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"}).isEmpty());
    activate();
    m_window->setCodeText(QStringLiteral("x\r\n"));
    auto *view = m_window->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
    const QPoint inView = view->viewport()->mapToGlobal(QPoint(10, 150)); // clear of the intro picture
    clickAt(inView);
    QTRY_VERIFY(view->hasFocus());
    for (const char *key : {"ctrl+v", "shift+Insert"})
        xdotool({"key", key});
    xdotool({"click", "2"});
    QCOMPARE(m_window->codeText(), QStringLiteral("x\r\n"));
    // Something on the clipboard is pasted as before.
    m_desktop.SetClipboardText(QStringLiteral("粘贴"));
    xdotool({"key", "ctrl+End"});
    xdotool({"key", "ctrl+v"});
    QTRY_COMPARE(m_window->codeText(), QStringLiteral("x\r\n粘贴"));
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
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(xroundtrip::windowManager()); // drawn, and in front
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
        QVERIFY(xroundtrip::windowManager());
        const QPoint before = onScreen(m_window.get());
        // A spot of background: right of the selectors, above the code view.
        const QPoint grab = before + QPoint(160, 12);
        xdotool({"mousemove", QString::number(grab.x()), QString::number(grab.y())});
        xdotool({"mousedown", QString::fromLatin1(button)});
        // The press is handled; the window manager must have begun its move too, or on a
        // busy machine it begins later, from wherever the pointer has got to by then.
        QVERIFY(xroundtrip::windowManager());
        for (int step = 1; step <= 5; ++step)
            xdotool({"mousemove", QString::number(grab.x() + 10 * step), QString::number(grab.y() + 6 * step)});
        xdotool({"mouseup", QString::fromLatin1(button)});
        QTRY_COMPARE(onScreen(m_window.get()), before + QPoint(50, 30));
    }
}

void TestDesktopX11::clickOnTheBackgroundHandledLateMovesNothing()
{
    for (const char *button : {"1", "3"}) {
        activate();
        const QPoint before = onScreen(m_window.get());
        const QPoint spot = before + QPoint(160, 12);
        // The whole click happens while the program is busy, so it handles the press after
        // the release, as on a loaded machine.
        QProcess::execute(QStringLiteral("xdotool"), {"mousemove", QString::number(spot.x()), QString::number(spot.y()),
                                                      "click", QString::fromLatin1(button)});
        QVERIFY(xroundtrip::server()); // the late press and release handled
        for (int step = 1; step <= 3; ++step)
            xdotool({"mousemove", QString::number(spot.x() + 20 * step), QString::number(spot.y() + 15 * step)});
        QVERIFY(xroundtrip::windowManager()); // any move it had begun would have followed
        const QPoint after = onScreen(m_window.get());
        if (after != before) { // stuck to the pointer: a click where no window is ends it
            xdotool({"mousemove", "1250", "780"});
            xdotool({"click", "1"});
            m_window->move(before);
        }
        QVERIFY2(after == before, button);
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
    QVERIFY(xroundtrip::windowManager());
    QCOMPARE(onScreen(m_window.get()), before);
}

void TestDesktopX11::nothingSelectedNoticeComesInFront()
{
    // A copy, then emptying the code view and a preview: both notices, Form47 in front.
    // The notices hide themselves 1.5 s after they show, which a busy window manager can
    // outlast before it lists them: they are made again, on a clock that stands still.
    m_window->notices().closeAll();
    ManualClock clock;
    const auto madeAgain = qScopeGuard([this] { m_window->notices().closeAll(); });
    m_window->setCodeText(QStringLiteral("x"));
    QTest::mouseClick(m_window->findChild<QWidget *>(QStringLiteral("Picture1")), Qt::LeftButton, {}, QPoint(5, 5));
    m_window->setCodeText(QString());
    QTest::mouseClick(m_window->findChild<QWidget *>(QStringLiteral("Picture2")), Qt::LeftButton, {}, QPoint(5, 5));
    Notice *copied = m_window->notices().copied();
    Notice *nothing = m_window->notices().nothingSelected();
    QTRY_VERIFY(copied->isVisible() && nothing->isVisible());
    // The window manager lists both once it has taken them on, which a busy machine delays.
    QString stacking;
    int copiedAt = -1, nothingAt = -1;
    const auto bothListed = [&] {
        stacking = run(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"});
        copiedAt = stacking.indexOf(windowId(copied));
        nothingAt = stacking.indexOf(windowId(nothing));
        return copiedAt >= 0 && nothingAt >= 0;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(bothListed(), qPrintable(stacking), 10000);
    QVERIFY2(nothingAt > copiedAt, qPrintable(stacking)); // bottom to top
    QCOMPARE(onScreen(nothing), QPoint(330, 108));
}

void TestDesktopX11::activate()
{
    m_window->showMainWindow();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow(), 5000);
}

void TestDesktopX11::chooseInList(const char *selectorName, int index)
{
    // Opened with a click on the box's arrow, chosen with a click on the row.
    QComboBox *box = selector(selectorName);
    clickAt(box->mapToGlobal(QPoint(box->width() - 6, box->height() / 2)));
    QAbstractItemView *list = box->view();
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 5000);
    const QModelIndex row = list->model()->index(index, 0);
    list->scrollTo(row);
    QVERIFY(xroundtrip::server()); // scrolled and drawn there
    clickAt(list->viewport()->mapToGlobal(list->visualRect(row).center()));
    QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), 5000);
}

QStringList TestDesktopX11::state()
{
    QStringList s;
    for (QComboBox *box : m_window->findChildren<QComboBox *>())
        s << QStringLiteral("%1 %2 %3").arg(box->objectName(), box->currentText()).arg(box->currentIndex());
    s.sort();
    return s << m_window->codeText() << m_window->previewPage()
             << QString::number(m_window->findChild<QWidget *>(QStringLiteral("Picture4"))->isVisible());
}

void TestDesktopX11::tabReachesEveryControlInOrder()
{
    activate();
    m_window->setCodeText(QStringLiteral("x\r\n"));
    selector("cb1")->setFocus();
    QStringList expected{"cb1",    "Combo2",   "Combo3",   "Combo4", "Combo5", "Combo6",
                         "Combo7", "Picture1", "Picture2", "Text1",  "Label1", "Picture3"};
    if (m_window->findChild<QWidget *>(QStringLiteral("Picture4"))->isVisible())
        expected << QStringLiteral("Picture4");
    expected << QStringLiteral("Label2") << QStringLiteral("cb1"); // and round again
    QStringList seen{focusName()};
    while (seen.size() < expected.size()) {
        xdotool({"key", "Tab"});
        QTRY_VERIFY_WITH_TIMEOUT(focusName() != seen.last(), 3000);
        seen << focusName();
    }
    QCOMPARE(seen, expected);
    QCOMPARE(m_window->codeText(), QStringLiteral("x\r\n")); // no tab typed into the code
    xdotool({"key", "shift+Tab"});
    QTRY_COMPARE(focusName(), expected[expected.size() - 2]);
}

void TestDesktopX11::spaceOnTheFocusedCopyPictureCopies()
{
    activate();
    const QString text = QStringLiteral("<p>空格复制</p>\r\n\tx\r\n");
    m_window->setCodeText(text);
    selector("Combo7")->setFocus();
    xdotool({"key", "Tab"});
    QTRY_COMPARE(focusName(), QStringLiteral("Picture1"));
    xdotool({"key", "space"});
    QTRY_VERIFY(m_window->notices().copied() && m_window->notices().copied()->isVisible());
    QCOMPARE(run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"}), text);
    // The focus mark, as the screen shows it: a solid orange ring two pixels wide round the
    // picture, on the black, every pixel of it; gone with the focus.
    QWidget *copy = m_window->findChild<QWidget *>(QStringLiteral("Picture1"));
    const auto ring = [&] {
        const QRect r(copy->mapToGlobal(QPoint(0, 0)), copy->size());
        const QImage shot = m_window->screen()
                                ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        int orange = 0, all = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                // The preview picture lies over the copy picture's last column.
                if ((x >= 2 && y >= 2 && x < shot.width() - 2 && y < shot.height() - 2) || x == shot.width() - 1)
                    continue;
                const QColor c = shot.pixelColor(x, y);
                ++all;
                orange += c.red() > 230 && c.green() > 100 && c.green() < 160 && c.blue() < 40;
            }
        return std::pair{orange, all};
    };
    QTRY_VERIFY2(ring().first == ring().second,
                 qPrintable(QStringLiteral("%1 of %2 orange").arg(ring().first).arg(ring().second)));
    selector("Combo7")->setFocus();
    QTRY_VERIFY(!copy->hasFocus());
    QTRY_VERIFY2(ring().first < ring().second / 4, qPrintable(QString::number(ring().first)));
}

void TestDesktopX11::typedNameEnterTabAndWheelChooseNothing()
{
    activate();
    m_window->chooseEffect(QStringLiteral("cb1"), 2);
    const QString code = m_window->codeText(), page = m_window->previewPage();
    QComboBox *box = selector("Combo7");
    box->setFocus();
    box->lineEdit()->selectAll();
    xdotool({"type", "Dots"});
    xdotool({"key", "Return"});
    QTRY_COMPARE(box->currentText(), QStringLiteral("Dots"));
    xdotool({"key", "Tab"});
    QTRY_COMPARE(focusName(), QStringLiteral("Picture1"));
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(m_window->codeText(), code);
    QCOMPARE(m_window->previewPage(), page);

    QComboBox *wheelOver = selector("Combo6");
    const QPoint middle = wheelOver->mapToGlobal(QPoint(40, 10));
    xdotool({"mousemove", QString::number(middle.x()), QString::number(middle.y())});
    for (const char *button : {"5", "5", "4"})
        xdotool({"click", button});
    QCOMPARE(wheelOver->currentIndex(), -1);
    QCOMPARE(wheelOver->currentText(), QStringLiteral("时间日期特效"));
    QCOMPARE(m_window->codeText(), code);
}

void TestDesktopX11::openListShowsEveryNameWhole()
{
    activate();
    for (QComboBox *box : m_window->findChildren<QComboBox *>()) {
        const QRect field = box->geometry();
        clickAt(box->mapToGlobal(QPoint(box->width() - 6, box->height() / 2)));
        QAbstractItemView *list = box->view();
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 5000);
        QVERIFY(xroundtrip::server()); // sized and drawn
        const QFontMetrics metrics(list->font());
        int widest = 0;
        for (int i = 0; i < box->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
        QVERIFY2(
            list->viewport()->width() >= widest + 4,
            qPrintable(
                QStringLiteral("%1: %2 for %3").arg(box->objectName()).arg(list->viewport()->width()).arg(widest)));
        QVERIFY2(list->viewport()->width() >= list->sizeHintForColumn(0), qPrintable(box->objectName()));
        QCOMPARE(box->geometry(), field);

        // Opaque: where the list lies over the main window, the window's picture does not
        // show through it.
        const QRect popup = list->window()->frameGeometry();
        const QRect over = popup.intersected(m_window->frameGeometry()).adjusted(1, 1, -1, -1);
        QVERIFY(!over.isEmpty());
        const QImage shot = m_window->screen()
                                ->grabWindow(0, over.x(), over.y(), over.width(), over.height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        const QImage below = QImage(QStringLiteral(":/art/background.gif")).convertToFormat(QImage::Format_RGB32);
        const QPoint origin = over.topLeft() - m_window->geometry().topLeft();
        int comparable = 0, seeThrough = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor under = below.pixelColor(origin + QPoint(x, y)), seen = shot.pixelColor(x, y);
                if (under.red() + under.green() + under.blue() < 120)
                    continue; // black both ways: tells nothing
                ++comparable;
                seeThrough += std::abs(under.red() - seen.red()) + std::abs(under.green() - seen.green()) +
                                  std::abs(under.blue() - seen.blue()) <
                              24;
            }
        QVERIFY2(comparable > 100 && seeThrough < comparable / 10,
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(box->objectName()).arg(seeThrough).arg(comparable)));
        xdotool({"key", "Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), 5000);
    }
}

void TestDesktopX11::chosenLongNameShowsFromItsStart()
{
    activate();
    chooseInList("cb1", 10); // 鼠标右键的隐屏（不可以破解）, wider than the field
    QComboBox *box = selector("cb1");
    QCOMPARE(box->currentText(), QStringLiteral("鼠标右键的隐屏（不可以破解）"));
    QVERIFY(box->lineEdit()->fontMetrics().horizontalAdvance(box->currentText()) > box->lineEdit()->width());
    QCOMPARE(m_window->codeText(), qs(*selectEffect("cb1", 10).codeText));
    QVERIFY(xroundtrip::server()); // the list's closing handled too
    QCOMPARE(box->lineEdit()->cursorPosition(), 0);
    QVERIFY(box->lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() <
            8); // its first character is in view
}

void TestDesktopX11::searchChoosesAsTheSelectorDoes_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::newRow("by pinyin initials") << "Combo6" << 11 << "wnl";
    QTest::newRow("ready-made page") << "Combo4" << 17 << "qqcd";
}

void TestDesktopX11::searchChoosesAsTheSelectorDoes()
{
    QFETCH(QString, selector);
    QFETCH(int, index);
    QFETCH(QString, typed);
    MessageBoxCloser closer;
    QFile::remove(m_openLog);
    activate();
    m_window->chooseEffect(QStringLiteral("cb1"), 3);
    chooseInList(selector.toLatin1().constData(), index);
    const QStringList bySelector = state();
    QTRY_COMPARE(closer.texts.size(), selector == QLatin1String("Combo4") ? 1 : 0);

    m_window->chooseEffect(QStringLiteral("cb1"), 3);
    activate();
    xdotool({"key", "ctrl+f"});
    SearchPalette *palette = m_window->searchPalette();
    QTRY_VERIFY_WITH_TIMEOUT(palette && palette->isActiveWindow() && palette->field()->hasFocus(), 5000);
    palette->field()->clear();
    xdotool({"type", typed});
    QTRY_COMPARE(palette->field()->text(), typed);
    xdotool({"key", "Return"});
    QTRY_VERIFY(!palette->isVisible());
    QTRY_COMPARE(state(), bySelector);
    if (selector == QLatin1String("Combo4")) {
        QTRY_COMPARE(closer.texts, QStringList(2, qs(TooMuchCodeNotice)));
        QStringList opened;
        QTRY_VERIFY((opened = QString::fromUtf8([&] {
                                  QFile f(m_openLog);
                                  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                              }())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                        .size() == 2);
        for (const QString &line : opened)
            QCOMPARE(QUrl(line).toLocalFile(), QDir::current().absoluteFilePath(QStringLiteral("by/QQ菜单.htm")));
    } else {
        // The keyboard is back on the chosen selector; after a message box the window
        // manager decides where the focus goes.
        QTRY_COMPARE_WITH_TIMEOUT(focusName(), selector, 5000);
    }
}

void TestDesktopX11::altF4HidesTheMainWindow()
{
    activate();
    m_window->setCodeText(QStringLiteral("kept\r\n"));
    // The window manager's own key closes the window it has focused: make sure it is ours.
    xdotool({"windowactivate", "--sync", QString::number(m_window->winId())});
    xdotool({"key", "alt+F4"});
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), 5000);
    QVERIFY(xroundtrip::windowManager()); // done with the close before the window comes back
    // The hidden window has lost the keyboard for Qt too: an activation asked for while Qt
    // still counts it as focused is one Qt thinks it need not wait for.
    QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::focusWindow(), 5000);
    m_window->showMainWindow();
    QTRY_VERIFY2_WITH_TIMEOUT(
        m_window->isVisible() && m_window->isActiveWindow(),
        qPrintable(QStringLiteral("visible %1, active window %2, focus %3")
                       .arg(m_window->isVisible())
                       .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : "none")
                       .arg(run(QStringLiteral("xprop"), {"-root", "_NET_ACTIVE_WINDOW"}))),
        5000);
    QCOMPARE(m_window->codeText(), QStringLiteral("kept\r\n"));
    QCOMPARE(onScreen(m_window.get()), m_window->pos());
}

QTEST_MAIN(TestDesktopX11)
#include "tst_desktop_x11.moc"
