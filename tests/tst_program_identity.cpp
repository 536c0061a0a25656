// How the program meets the desktop: its tray menu, one running copy per display, its icon at
// every size, and Qt's own texts in Chinese.

#include "desktop/manual_clock.h"
#include "desktop/qt_desktop_services.h"
#include "desktop/recording_desktop_services.h"
#include "shell/effects_app.h"
#include "shell/program_identity.h"
#include "shell/search_palette.h"
#include "shell/single_instance.h"
#include "still_screen.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace vantrel;

namespace {

QString uniqueName()
{
    return QStringLiteral("vantrel-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
}

// What a run killed in the middle leaves behind: the socket file, with no one listening.
bool leaveStaleSocket(const QString &name)
{
    const QByteArray path = QDir::temp().filePath(name).toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound && QFileInfo::exists(QString::fromLocal8Bit(path));
}

} // namespace

class TestProgramIdentity : public QObject {
    Q_OBJECT

private slots:
    void trayMenu();
    void secondStartAsksTheFirstToShow_data();
    void secondStartAsksTheFirstToShow();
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
    QCOMPARE(texts, (QStringList{"显示主窗口", "搜索特效", "关于", "退出"}));

    app.mainWindow()->hide();
    menu->findChild<QAction *>(QStringLiteral("trayShowMain"))->trigger();
    QVERIFY(app.mainWindow()->isVisible());
    // Searching from the tray brings the main window back with the search window beside it.
    app.mainWindow()->hide();
    menu->findChild<QAction *>(QStringLiteral("traySearch"))->trigger();
    QVERIFY(app.mainWindow()->isVisible());
    QTRY_VERIFY(app.mainWindow()->searchPalette() && app.mainWindow()->searchPalette()->isVisible());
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
    QTest::newRow("clean start") << false;
    QTest::newRow("socket left by a crashed run") << true;
}

void TestProgramIdentity::secondStartAsksTheFirstToShow()
{
    QFETCH(bool, staleSocket);
    const QString name = uniqueName();
    if (staleSocket)
        QVERIFY(leaveStaleSocket(name));

    SingleInstance first(name);
    QVERIFY(first.claim());
    QSignalSpy shows(&first, &SingleInstance::showRequested);

    // The second start blocks while it talks to the first, so it runs on a thread of its own
    // while this one answers.
    bool secondRuns = true;
    std::thread second([&] {
        SingleInstance other(name);
        secondRuns = other.claim();
    });
    QTRY_COMPARE_WITH_TIMEOUT(shows.count(), 1, 10000);
    second.join();
    QVERIFY(!secondRuns);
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
