// How the program meets the desktop: its tray menu, one running copy per session, its icon at
// every size, and Qt's own texts in Chinese.

#include "desktop/launch_notice.h"
#include "support/manual_clock.h"
#include "desktop/qt_desktop_services.h"
#include "support/recording_desktop_services.h"
#include "app/effects_app.h"
#include "find/gallery_window.h"
#include "desktop/program_identity.h"
#include "find/search_palette.h"
#include "app/single_instance.h"
#include "support/still_screen.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <thread>

using namespace vantrel;

// Checks how the program meets the desktop: its tray menu, the single-running-copy check and the
// calls a desktop makes to the running copy, the startup notice text, the icon at each size, and
// Qt's own texts in Chinese. Every bus test runs against a private dbus-daemon that initTestCase
// starts and whose address it keeps. connection() opens a fresh, separately named connection to
// that bus for each start or caller, and cleanupTestCase closes all of them before it kills the
// daemon. QtTest runs initTestCase before every other slot, whatever order they are declared in.
class TestProgramIdentity : public QObject {
    Q_OBJECT

private slots:
    void trayMenu();
    void initTestCase();
    void cleanupTestCase();
    void secondStartAsksTheFirstToShow_data();
    void secondStartAsksTheFirstToShow();
    void desktopActivation_data();
    void desktopActivation();
    void desktopEntryActions();
    void runsWithoutTheCheck();
    void launchNoticeMessage();
    void iconAtEverySize();
    void qtTextsInChinese();

private:
    QDBusConnection connection();

    // The dbus-daemon child process, alive from initTestCase to cleanupTestCase.
    QProcess m_bus;
    // The bus address, taken from the first line the daemon prints.
    QString m_address;
    // Names of every connection opened through connection(), so cleanup can close each one.
    QStringList m_connections;
};

void TestProgramIdentity::trayMenu()
{
    const QString oldCwd = QDir::currentPath();
    // The app is started with the source tree as working directory; the old one is set back at the
    // end.
    QDir::setCurrent(QStringLiteral(VANTREL_SOURCE_DIR));
    ManualClock clock;
    RecordingDesktopServices desktop;
    StillScreen screen;
    EffectsApp app(desktop, screen);
    app.start();
    // The manual clock passes the splash's showing time, and only after that is the main window
    // expected to be visible.
    clock.advance(SplashWindow::ShowMs);
    QVERIFY(app.mainWindow() && app.mainWindow()->isVisible());

    QMenu *menu = app.trayMenu();
    QVERIFY(menu);
    QCOMPARE(app.trayIcon()->contextMenu(), menu);
    QStringList texts;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    // Separators are skipped; a shortcut appears after a tab inside the action's own text.
    QCOMPARE(texts, (QStringList{"显示主窗口", "搜索特效\tCtrl+F", "特效画廊\tCtrl+G", "关于", "退出\tCtrl+Q"}));

    // Hiding the window first makes each tray action prove that it brings the window back.
    app.mainWindow()->hide();
    menu->findChild<QAction *>(QStringLiteral("trayShowMain"))->trigger();
    QVERIFY(app.mainWindow()->isVisible());
    // Searching from the tray brings the main window back with the search window beside it.
    app.mainWindow()->hide();
    menu->findChild<QAction *>(QStringLiteral("traySearch"))->trigger();
    QVERIFY(app.mainWindow()->isVisible());
    // QTRY because the search palette may only appear after further events are processed.
    QTRY_VERIFY(app.mainWindow()->searchPalette() && app.mainWindow()->searchPalette()->isVisible());
    app.mainWindow()->searchPalette()->hide();
    app.mainWindow()->hide();
    menu->findChild<QAction *>(QStringLiteral("trayGallery"))->trigger();
    QVERIFY(app.mainWindow()->isVisible());
    QTRY_VERIFY(app.mainWindow()->gallery() && app.mainWindow()->gallery()->isVisible());
    menu->findChild<QAction *>(QStringLiteral("trayAbout"))->trigger();
    QVERIFY(app.about() && app.about()->isVisible());

    // The spy is made before the trigger so an exited signal sent at once is still counted.
    QSignalSpy exited(&app, &EffectsApp::exited);
    menu->findChild<QAction *>(QStringLiteral("trayExit"))->trigger();
    QTRY_COMPARE(exited.count(), 1);
    // The main window is torn down after exited, so this waits until the pointer becomes null.
    QTRY_VERIFY(!app.mainWindow());
    QVERIFY(!app.launcher());
    QDir::setCurrent(oldCwd);
}

void TestProgramIdentity::initTestCase()
{
    // A session bus of the test's own, as a desktop session has one: nothing else on it.
    m_bus.setProgram(QStringLiteral("dbus-daemon"));
    // --nofork keeps the daemon as this child so kill ends it; --print-address=1 writes the
    // address to stdout, where QProcess reads it.
    m_bus.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    m_bus.start();
    QVERIFY2(m_bus.waitForStarted(10000), qPrintable(m_bus.errorString()));
    // Waits up to 30 s for a whole line of output, not just started output.
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 30000);
    // trimmed drops the trailing newline from the address.
    m_address = QString::fromUtf8(m_bus.readLine().trimmed());
    QVERIFY(!m_address.isEmpty());
}

void TestProgramIdentity::cleanupTestCase()
{
    for (const QString &name : std::as_const(m_connections))
        QDBusConnection::disconnectFromBus(name);
    // Kill, then wait, so no daemon outlives the test run.
    m_bus.kill();
    m_bus.waitForFinished();
}

QDBusConnection TestProgramIdentity::connection()
{
    // One connection a start: the bus tells starts apart by their connections.
    const QString name = QStringLiteral("start-%1").arg(m_connections.size());
    m_connections << name;
    return QDBusConnection::connectToBus(m_address, name);
}

void TestProgramIdentity::secondStartAsksTheFirstToShow_data()
{
    // launchId is what a second start passes on; received is what the first start's showRequested
    // carries. Quotes and backslashes pass through unchanged, while an id with a newline arrives
    // empty.
    QTest::addColumn<QByteArray>("launchId");
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("no launch id") << QByteArray() << QByteArray();
    QTest::newRow("startup id") << QByteArray("host-42-0_TIME1234") << QByteArray("host-42-0_TIME1234");
    QTest::newRow("id with a space and quotes") << QByteArray(R"(a "b" c\d)") << QByteArray(R"(a "b" c\d)");
    QTest::newRow("id that cannot be one") << QByteArray("x\ny") << QByteArray();
}

void TestProgramIdentity::secondStartAsksTheFirstToShow()
{
    QFETCH(QByteArray, launchId);
    QFETCH(QByteArray, received);
    const QString name = QStringLiteral("test.vantrel.SecondStart");
    {
        // The first start claims the name; it is destroyed at the end of this block.
        SingleInstance first(connection(), name);
        QCOMPARE(first.check({}), SingleInstance::Outcome::First);
        QSignalSpy shows(&first, &SingleInstance::showRequested);

        // The second start waits for the first's answer, so it runs on a thread of its own
        // while this one answers.
        QDBusConnection secondBus = connection();
        SingleInstance::Outcome second = SingleInstance::Outcome::First;
        // check blocks until the first start answers, and this thread must keep processing events
        // (QTRY does) for that answer to be sent. second begins as First so a wrong value left
        // unchanged is caught.
        std::thread other([&] { second = SingleInstance(secondBus, name).check(launchId); });
        QTRY_COMPARE_WITH_TIMEOUT(shows.count(), 1, 20000);
        // Joined before second is read, since the other thread writes it.
        other.join();
        QCOMPARE(second, SingleInstance::Outcome::OtherShown);
        QCOMPARE(shows.at(0).at(0).toByteArray(), received);
    }
    // The first start lets its name go as it ends; the next start is a first one again.
    SingleInstance next(connection(), name);
    QCOMPARE(next.check({}), SingleInstance::Outcome::First);
}

void TestProgramIdentity::desktopActivation_data()
{
    // What a desktop sends: the method, its platform data, and the launch id the running copy
    // takes from it (an empty one still shows the window).
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantMap>("platformData");
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("X11 desktop: startup id")
        << "Activate" << QVariantMap{{"desktop-startup-id", "x11_TIME5"}} << QByteArray("x11_TIME5");
    QTest::newRow("Wayland desktop: activation token")
        << "Activate" << QVariantMap{{"activation-token", "wl-token-9"}} << QByteArray("wl-token-9");
    QTest::newRow("both: the startup id, which an X11 desktop waits on")
        << "Activate" << QVariantMap{{"activation-token", "t"}, {"desktop-startup-id", "s_TIME1"}}
        << QByteArray("s_TIME1");
    QTest::newRow("nothing") << "Activate" << QVariantMap{} << QByteArray();
    QTest::newRow("an id that is not text") << "Activate" << QVariantMap{{"desktop-startup-id", 42}} << QByteArray();
    QTest::newRow("an id with a control character")
        << "Activate" << QVariantMap{{"desktop-startup-id", "a\x01"}} << QByteArray();
    QTest::newRow("Open, the program opens no files, but shows itself")
        << "Open" << QVariantMap{{"desktop-startup-id", "open_TIME2"}} << QByteArray("open_TIME2");
    // "-" marks a row expected to be rejected: the quit action is not taken, so the call fails
    // with InvalidArgs and neither signal fires.
    QTest::newRow("an action the desktop entry does not name") << "ActivateAction" << QVariantMap{} << QByteArray("-");
}

void TestProgramIdentity::desktopActivation()
{
    QFETCH(QString, method);
    QFETCH(QVariantMap, platformData);
    QFETCH(QByteArray, received);
    const QString name = QStringLiteral("test.vantrel.Desktop");
    SingleInstance running(connection(), name);
    QCOMPARE(running.check({}), SingleInstance::Outcome::First);
    QSignalSpy shows(&running, &SingleInstance::showRequested);

    QDBusMessage call = QDBusMessage::createMethodCall(name, SingleInstance::objectPath(name),
                                                       QStringLiteral("org.freedesktop.Application"), method);
    // Open takes a list of URIs first and ActivateAction an action name and a parameter list;
    // platform data is always appended as the last argument.
    if (method == u"Open")
        call << QStringList{QStringLiteral("file:///tmp/page.htm")};
    else if (method == u"ActivateAction")
        call << QStringLiteral("quit") << QVariantList{};
    QSignalSpy actions(&running, &SingleInstance::actionRequested);
    call << platformData;
    // Sent from another connection, and asynchronously, so this thread's event loop can deliver
    // the call to running and its reply back.
    QDBusPendingCall pending = connection().asyncCall(call, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(pending.isFinished(), 20000);
    if (received == "-") {
        QVERIFY(pending.isError());
        QCOMPARE(pending.error().type(), QDBusError::InvalidArgs);
        QCOMPARE(shows.count(), 0);
        QCOMPARE(actions.count(), 0);
        return;
    }
    QVERIFY2(!pending.isError(), qPrintable(pending.error().message()));
    QCOMPARE(shows.count(), 1);
    QCOMPARE(shows.at(0).at(0).toByteArray(), received);
}

void TestProgramIdentity::desktopEntryActions()
{
    // Every action the desktop entry lists is one the running copy takes, and the other way round.
    QFile entry(QStringLiteral(VANTREL_SOURCE_DIR "/packaging/example.vantrel.Effects.desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The capture stops before the final ';', so splitting gives no empty last item; the list must
    // match actionNames in the same order.
    const QRegularExpressionMatch listed = QRegularExpression(QStringLiteral("\\nActions=([^\\n]*);\\n")).match(text);
    QVERIFY(listed.hasMatch());
    QCOMPARE(listed.captured(1).split(u';'), SingleInstance::actionNames());

    const QString name = QStringLiteral("test.vantrel.Actions");
    SingleInstance running(connection(), name);
    QCOMPARE(running.check({}), SingleInstance::Outcome::First);
    QSignalSpy actions(&running, &SingleInstance::actionRequested);
    QDBusConnection desktop = connection();
    for (const QString &action : SingleInstance::actionNames()) {
        QDBusMessage call = QDBusMessage::createMethodCall(name, SingleInstance::objectPath(name),
                                                           QStringLiteral("org.freedesktop.Application"),
                                                           QStringLiteral("ActivateAction"));
        // Each action is sent with empty parameters and empty platform data, as a desktop would
        // send it.
        call << action << QVariantList{} << QVariantMap{};
        QDBusPendingCall pending = desktop.asyncCall(call, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(pending.isFinished(), 20000);
        QVERIFY2(!pending.isError(), qPrintable(pending.error().message()));
        // takeFirst pops the signals in order, so a missing or out-of-order action fails here.
        QCOMPARE(actions.takeFirst().at(0).toString(), action);
    }
}

void TestProgramIdentity::runsWithoutTheCheck()
{
    // No session bus at all.
    {
        // A bus path that does not exist gives a connection that never connects; check must then
        // report NoCheck, with a Chinese problem text.
        SingleInstance single(
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nowhere")));
        QCOMPARE(single.check({}), SingleInstance::Outcome::NoCheck);
        QVERIFY2(single.problem().contains(QStringLiteral("找不到会话总线")), qPrintable(single.problem()));
        // Frees the connection name "nowhere".
        QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
    }
    // The name held by a program that is not this one: it answers no Activate.
    const QString name = QStringLiteral("test.vantrel.Taken");
    QDBusConnection stranger = connection();
    // stranger owns the name but exports no application object, so nothing there answers Activate.
    QCOMPARE(stranger.interface()->registerService(name).value(), QDBusConnectionInterface::ServiceRegistered);
    QDBusConnection mine = connection();
    SingleInstance::Outcome outcome = SingleInstance::Outcome::First;
    QString problem;
    // check runs on a thread of its own, as a second start would; it is joined before outcome and
    // problem are read.
    std::thread start([&] {
        SingleInstance single(mine, name);
        outcome = single.check("id_TIME1");
        problem = single.problem();
    });
    start.join();
    // The problem text must name the taken name as well as say it is held by another program.
    QCOMPARE(outcome, SingleInstance::Outcome::NoCheck);
    QVERIFY2(problem.contains(QStringLiteral("被另一个程序占用")) && problem.contains(name), qPrintable(problem));
}

void TestProgramIdentity::launchNoticeMessage()
{
    // A plain id goes out bare; a space forces quotes; inside quotes a quote and a backslash are
    // escaped, so q"\z becomes "q\"\\z".
    const struct {
        QByteArray id;
        QByteArray message;
    } cases[] = {
        {"host-42-0_TIME1234", "remove: ID=host-42-0_TIME1234"},
        {"a b", R"(remove: ID="a b")"},
        {R"(q"\z)", R"(remove: ID="q\"\\z")"},
    };
    for (const auto &c : cases)
        QCOMPARE(launchNoticeRemoveMessage(c.id), c.message);
    QVERIFY(isPlausibleLaunchId("7f0c-uuid-like"));
    // Rejected: empty, a newline, the DEL byte 0x7f, and an id 1025 bytes long.
    for (const QByteArray &bad : {QByteArray(), QByteArray("a\nb"), QByteArray("a\x7f"), QByteArray(1025, 'x')})
        QVERIFY2(!isPlausibleLaunchId(bad), bad.constData());
}

void TestProgramIdentity::iconAtEverySize()
{
    const QIcon icon = programIcon();
    QVERIFY(!icon.isNull());
    // Each size must be listed by the icon and come back at exactly that size.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        // Drawn at that size, not scaled from another one.
        QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
    }
    // On a screen scaled by 2 (QT_SCALE_FACTOR=2) a 32 px icon is drawn from the 64 px image.
    const QPixmap scaled = icon.pixmap(QSize(32, 32), 2.0);
    QCOMPARE(scaled.deviceIndependentSize().toSize(), QSize(32, 32));
    // (Pixmaps hold premultiplied colours: compare in that form.)
    QImage drawn = scaled.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(1);
    QCOMPARE(drawn, QImage(QStringLiteral(":/appicon/64x64/apps/example.vantrel.Effects.png"))
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // A tray 22 px high paints it from the 24 px image, as a window asks for that size; a
    // disabled one is drawn greyed.
    QImage tray(22, 22, QImage::Format_ARGB32_Premultiplied);
    // Painting into a transparent 22 px image must give exactly the 22 px pixmap the icon picks
    // for a window.
    tray.fill(Qt::transparent);
    QPainter painter(&tray);
    icon.paint(&painter, tray.rect());
    painter.end();
    QCOMPARE(tray, icon.pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    QImage empty(22, 22, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    // Guards against both images being empty, which would also compare equal.
    QVERIFY(tray != empty);
    // The disabled mode must give a different image from the normal one at the same size.
    QVERIFY(icon.pixmap(QSize(24, 24), QIcon::Disabled).toImage() != icon.pixmap(QSize(24, 24)).toImage());
    // The 32 px image is the window icon the program has always had.

    QCOMPARE(
        icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
        QIcon(QStringLiteral(":/art/icon.ico")).pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32));
}

void TestProgramIdentity::qtTextsInChinese()
{
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Skipped, not failed, when Qt's Chinese translation file is not installed.
    if (!QFileInfo::exists(translations + QStringLiteral("/qtbase_zh_CN.qm")))
        QSKIP("Qt's Chinese translation (qt6-translations-l10n) is not installed");
    QVERIFY(loadQtChineseTexts(*qApp));

    // The program's own message box, through the real desktop services.
    QString button;
    // ShowMessage blocks in the box's own event loop, so this zero-delay timer runs inside it. It
    // reads the Ok button's text, then clicks Ok to close the box. With no modal box, button stays
    // empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        button = box->button(QMessageBox::Ok)->text();
        box->button(QMessageBox::Ok)->click();
    });
    QtDesktopServices desktop;
    desktop.ShowMessage(nullptr, QStringLiteral("测试"));
    QCOMPARE(button, QStringLiteral("确定"));

    // The code view's context menu.
    QPlainTextEdit edit;
    edit.setPlainText(QStringLiteral("<p>"));
    // Selecting the text gives the menu a selection for its copy action to work on.
    edit.selectAll();
    // createStandardContextMenu hands the menu to the caller, so unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << a->text();
    // The Chinese copy text must be present and the English one absent, so a menu holding both
    // still fails.
    QVERIFY2(texts.join(' ').contains(QStringLiteral("复制")), qPrintable(texts.join(' ')));
    QVERIFY2(!texts.join(' ').contains(QStringLiteral("Copy")), qPrintable(texts.join(' ')));
}

QTEST_MAIN(TestProgramIdentity)
#include "tst_program_identity.moc"
