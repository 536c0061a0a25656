// How the program meets the desktop: its tray menu, one running copy per display, its icon at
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
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace vantrel;

namespace {

// What a run killed in the middle leaves behind: the socket file, with no one listening.
bool leaveStaleSocket(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.size() >= qsizetype(sizeof address.sun_path))
        return false;
    memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound && QFileInfo::exists(path);
}

bool makeFolder(const QString &path, mode_t mode)
{
    return ::mkdir(QFile::encodeName(path).constData(), mode) == 0 &&
           ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// A user other than the one running the tests, for files that only root can give away.
constexpr uid_t SomeoneElse = 65534;

} // namespace

class TestProgramIdentity : public QObject {
    Q_OBJECT

private slots:
    void trayMenu();
    void secondStartAsksTheFirstToShow_data();
    void secondStartAsksTheFirstToShow();
    void placeOfTheSocket_data();
    void placeOfTheSocket();
    void launchNoticeMessage();
    void iconAtEverySize();
    void qtTextsInChinese();
};

void TestProgramIdentity::trayMenu()
{
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(VANTREL_SOURCE_DIR));
    ManualClock clock;
    RecordingDesktopServices desktop;
    StillScreen screen;
    EffectsApp app(desktop, screen);
    app.start();
    clock.advance(SplashWindow::ShowMs);
    QVERIFY(app.mainWindow() && app.mainWindow()->isVisible());

    QMenu *menu = app.trayMenu();
    QVERIFY(menu);
    QCOMPARE(app.trayIcon()->contextMenu(), menu);
    QStringList texts;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    QCOMPARE(texts, (QStringList{"显示主窗口", "搜索特效", "特效画廊\tCtrl+G", "关于", "退出"}));

    app.mainWindow()->hide();
    menu->findChild<QAction *>(QStringLiteral("trayShowMain"))->trigger();
    QVERIFY(app.mainWindow()->isVisible());
    // Searching from the tray brings the main window back with the search window beside it.
    app.mainWindow()->hide();
    menu->findChild<QAction *>(QStringLiteral("traySearch"))->trigger();
    QVERIFY(app.mainWindow()->isVisible());
    QTRY_VERIFY(app.mainWindow()->searchPalette() && app.mainWindow()->searchPalette()->isVisible());
    app.mainWindow()->searchPalette()->hide();
    app.mainWindow()->hide();
    menu->findChild<QAction *>(QStringLiteral("trayGallery"))->trigger();
    QVERIFY(app.mainWindow()->isVisible());
    QTRY_VERIFY(app.mainWindow()->gallery() && app.mainWindow()->gallery()->isVisible());
    menu->findChild<QAction *>(QStringLiteral("trayAbout"))->trigger();
    QVERIFY(app.about() && app.about()->isVisible());

    QSignalSpy exited(&app, &EffectsApp::exited);
    menu->findChild<QAction *>(QStringLiteral("trayExit"))->trigger();
    QTRY_COMPARE(exited.count(), 1);
    QTRY_VERIFY(!app.mainWindow());
    QVERIFY(!app.launcher());
    QDir::setCurrent(oldCwd);
}

void TestProgramIdentity::secondStartAsksTheFirstToShow_data()
{
    QTest::addColumn<bool>("staleSocket");
    QTest::addColumn<QByteArray>("launchId");
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("clean start, no launch notice") << false << QByteArray() << QByteArray();
    QTest::newRow("socket left by a crashed run")
        << true << QByteArray("host-42-0_TIME1234") << QByteArray("host-42-0_TIME1234");
    QTest::newRow("id with a space and quotes") << false << QByteArray(R"(a "b" c\d)") << QByteArray(R"(a "b" c\d)");
    QTest::newRow("id that cannot be one") << false << QByteArray("x\ny") << QByteArray();
}

void TestProgramIdentity::secondStartAsksTheFirstToShow()
{
    QFETCH(bool, staleSocket);
    QFETCH(QByteArray, launchId);
    QFETCH(QByteArray, received);
    QTemporaryDir runtime;
    const SingleInstance::Places places{runtime.path(), runtime.filePath(QStringLiteral("unused")),
                                        QStringLiteral("app")};
    if (staleSocket)
        QVERIFY(leaveStaleSocket(runtime.filePath(places.name)));

    QString socketPath;
    {
        SingleInstance first(places);
        QCOMPARE(first.check({}), SingleInstance::Outcome::First);
        socketPath = first.socketPath();
        QCOMPARE(socketPath, runtime.filePath(places.name));
        QCOMPARE(modeOf(socketPath), mode_t(0600));
        QSignalSpy shows(&first, &SingleInstance::showRequested);

        // The second start blocks while it talks to the first, so it runs on a thread of its
        // own while this one answers.
        SingleInstance::Outcome second = SingleInstance::Outcome::First;
        std::thread other([&] { second = SingleInstance(places).check(launchId); });
        QTRY_COMPARE_WITH_TIMEOUT(shows.count(), 1, 10000);
        other.join();
        QCOMPARE(second, SingleInstance::Outcome::OtherShown);
        QCOMPARE(shows.at(0).at(0).toByteArray(), received);
        QVERIFY(!QFileInfo::exists(runtime.path() + QStringLiteral("/unused")));
    }
    // The first start takes its socket with it.
    QVERIFY(!QFileInfo::exists(socketPath));
}

void TestProgramIdentity::placeOfTheSocket_data()
{
    // How the folders are found, and where the socket goes: "runtime", "fallback", or empty
    // when the start must refuse; the problem then names the reason.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("socketIn");
    QTest::addColumn<QString>("reason");
    QTest::newRow("private runtime folder") << "runtime"
                                            << "runtime"
                                            << "";
    QTest::newRow("no runtime folder: own folder made") << ""
                                                        << "fallback"
                                                        << "";
    QTest::newRow("runtime folder relative") << "relative-runtime"
                                             << "fallback"
                                             << "";
    QTest::newRow("runtime folder others may enter") << "runtime-0755"
                                                     << "fallback"
                                                     << "";
    QTest::newRow("runtime folder another user's") << "runtime-foreign"
                                                   << "fallback"
                                                   << "";
    QTest::newRow("runtime folder a symlink") << "runtime-symlink"
                                              << "fallback"
                                              << "";
    QTest::newRow("own folder there already") << "fallback"
                                              << "fallback"
                                              << "";
    QTest::newRow("own folder others may enter") << "fallback-0755"
                                                 << ""
                                                 << "0755";
    QTest::newRow("own folder another user's") << "fallback-foreign"
                                               << ""
                                               << "另一个用户";
    QTest::newRow("own folder a symlink") << "fallback-symlink"
                                          << ""
                                          << "符号链接";
    QTest::newRow("own folder a file") << "fallback-file"
                                       << ""
                                       << "不是文件夹";
    QTest::newRow("socket name a plain file") << "runtime,socket-file"
                                              << ""
                                              << "不是本程序的套接字";
    QTest::newRow("socket another user's") << "runtime,socket-foreign"
                                           << ""
                                           << "另一个用户";
}

void TestProgramIdentity::placeOfTheSocket()
{
    QFETCH(QString, setup);
    QFETCH(QString, socketIn);
    QFETCH(QString, reason);
    if (setup.contains(QStringLiteral("foreign")) && ::getuid() != 0)
        QSKIP("giving a file to another user needs root");
    QTemporaryDir base;
    const QString runtime = base.filePath(QStringLiteral("runtime"));
    const QString fallback = base.filePath(QStringLiteral("fallback"));
    const QString elsewhere = base.filePath(QStringLiteral("elsewhere"));
    SingleInstance::Places places{{}, fallback, QStringLiteral("app")};
    const QStringList steps = setup.split(u',', Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        const QString folder = step.startsWith(QStringLiteral("fallback")) ? fallback : runtime;
        if (!step.startsWith(QStringLiteral("socket")) && folder == runtime)
            places.runtimeFolder = runtime;
        if (step == u"runtime" || step == u"fallback")
            QVERIFY(makeFolder(folder, 0700));
        else if (step.endsWith(QStringLiteral("-0755")))
            QVERIFY(makeFolder(folder, 0755));
        else if (step.endsWith(QStringLiteral("-foreign")) && !step.startsWith(QStringLiteral("socket")))
            QVERIFY(makeFolder(folder, 0700) &&
                    ::chown(QFile::encodeName(folder).constData(), SomeoneElse, SomeoneElse) == 0);
        else if (step.endsWith(QStringLiteral("-symlink")))
            QVERIFY(makeFolder(elsewhere, 0700) && QFile::link(elsewhere, folder));
        else if (step == u"fallback-file")
            QVERIFY(QFile(fallback).open(QIODevice::WriteOnly));
        else if (step == u"relative-runtime")
            places.runtimeFolder = QStringLiteral("runtime");
        else if (step == u"socket-file")
            QVERIFY(QFile(runtime + QStringLiteral("/app")).open(QIODevice::WriteOnly));
        else if (step == u"socket-foreign")
            QVERIFY(leaveStaleSocket(runtime + QStringLiteral("/app")) &&
                    ::lchown(QFile::encodeName(runtime + QStringLiteral("/app")).constData(), SomeoneElse,
                             SomeoneElse) == 0);
        else
            QFAIL(qPrintable(step));
    }

    SingleInstance single(places);
    const SingleInstance::Outcome outcome = single.check({});
    if (socketIn.isEmpty()) {
        QCOMPARE(outcome, SingleInstance::Outcome::PlaceTaken);
        QVERIFY2(single.problem().contains(reason), qPrintable(single.problem()));
        return;
    }
    QCOMPARE(outcome, SingleInstance::Outcome::First);
    QCOMPARE(single.socketPath(), (socketIn == u"runtime" ? runtime : fallback) + QStringLiteral("/app"));
    // A folder made here is the user's alone.
    QCOMPARE(modeOf(QFileInfo(single.socketPath()).path()), mode_t(0700));
    QVERIFY(QFileInfo(single.socketPath()).exists());
}

void TestProgramIdentity::launchNoticeMessage()
{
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
    for (const QByteArray &bad : {QByteArray(), QByteArray("a\nb"), QByteArray("a\x7f"), QByteArray(1025, 'x')})
        QVERIFY2(!isPlausibleLaunchId(bad), bad.constData());
}

void TestProgramIdentity::iconAtEverySize()
{
    const QIcon icon = programIcon();
    QVERIFY(!icon.isNull());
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
    tray.fill(Qt::transparent);
    QPainter painter(&tray);
    icon.paint(&painter, tray.rect());
    painter.end();
    QCOMPARE(tray, icon.pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    QImage empty(22, 22, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    QVERIFY(tray != empty);
    QVERIFY(icon.pixmap(QSize(24, 24), QIcon::Disabled).toImage() != icon.pixmap(QSize(24, 24)).toImage());
    // The 32 px image is the window icon the program has always had.

    QCOMPARE(
        icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
        QIcon(QStringLiteral(":/art/icon.ico")).pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32));
}

void TestProgramIdentity::qtTextsInChinese()
{
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(translations + QStringLiteral("/qtbase_zh_CN.qm")))
        QSKIP("Qt's Chinese translation (qt6-translations-l10n) is not installed");
    QVERIFY(loadQtChineseTexts(*qApp));

    // The program's own message box, through the real desktop services.
    QString button;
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
    edit.selectAll();
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << a->text();
    QVERIFY2(texts.join(' ').contains(QStringLiteral("复制")), qPrintable(texts.join(' ')));
    QVERIFY2(!texts.join(' ').contains(QStringLiteral("Copy")), qPrintable(texts.join(' ')));
}

QTEST_MAIN(TestProgramIdentity)
#include "tst_program_identity.moc"
