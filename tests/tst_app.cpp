// The program's life under the offscreen platform: splash, main window and launcher,
// the tray icon, the store release, the about window and exit.

#include "catalog/selection.h"
#include "catalog/effect_catalog.h"
#include "support/manual_clock.h"
#include "support/recording_desktop_services.h"
#include "picker/colour_picker_controller.h"
#include "app/effects_app.h"
#include "widgets/picture_box.h"
#include "find/search_palette.h"
#include "app/start_phases.h"
#include "support/still_screen.h"
#include "support/test_util.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QExposeEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

namespace {

QStringList topLevelNames()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            names << w->objectName();
    names.sort();
    return names;
}

QColor textColour(QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

} // namespace

class TestApp : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startUpOrderAndTiming();
    void splashWithoutTheBannerFile();
    void workAfterTheFirstExposeRunsOnce();
    void startWithoutAChineseFontSaysSoOnce();
    void launcherClickAndDrag();
    void launcherIgnoresOtherEvents();
    void trayIcon();
    void showingBringsBackAMinimisedWindowAndItsBox();
    void storesAreReleasedAfterAChoice();
    void exitFromSeveralStates_data();
    void exitFromSeveralStates();
    void aboutWindow();
    void aboutWindowLinksAndHover();

private:
    void startAndWaitForMain();

    ManualClock m_clock; // the splash's, the notices' and the store release's
    QString m_oldCwd;
    RecordingDesktopServices m_desktop;
    StillScreen m_screen;
    std::unique_ptr<EffectsApp> m_app;
};

void TestApp::init()
{
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(VANTREL_SOURCE_DIR)); // the folder that holds by
    m_desktop.calls.clear();
    m_desktop.openSucceeds = true;
    m_app = std::make_unique<EffectsApp>(m_desktop, m_screen);
}

void TestApp::cleanup()
{
    m_app.reset();
    QDir::setCurrent(m_oldCwd);
    for (QWidget *w : QApplication::topLevelWidgets())
        w->deleteLater();
    QTest::qWait(1);
}

void TestApp::startAndWaitForMain()
{
    m_app->start();
    m_clock.advance(SplashWindow::ShowMs);
    QVERIFY(m_app->mainWindow() && m_app->mainWindow()->isVisible());
}

void TestApp::startUpOrderAndTiming()
{
    m_app->start();
    QVERIFY(m_app->splash()->isVisible());
    QVERIFY(m_app->splash()->bannerFromDataFolder());
    QCOMPARE(m_app->splash()->geometry(), QRect(213, 18, 365, 328));
    QCOMPARE(m_app->splash()->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(m_app->splash()->findChild<QLabel *>(QStringLiteral("Image1"))->geometry(), QRect(-1, -1, 366, 331));
    QCOMPARE(m_app->splash()->findChild<QLabel *>(QStringLiteral("AniGif1"))->geometry(), QRect(142, 221, 88, 31));
    // The splash alone until 3000 ms, then the main window and the launcher at once.
    m_clock.advance(SplashWindow::ShowMs - 1);
    QVERIFY(!m_app->mainWindow());
    QCOMPARE(topLevelNames(), QStringList{QStringLiteral("indexForm")});
    m_clock.advance(1);
    QVERIFY(m_app->mainWindow() && m_app->mainWindow()->isVisible());
    QVERIFY(m_app->launcher() && m_app->launcher()->isVisible());
    QTRY_VERIFY(!m_app->splash());
    QCOMPARE(topLevelNames(), (QStringList{"Form1", "Form42"}));
    QCOMPARE(m_app->launcher()->geometry(), QRect(18, 23, 41, 39));
    QCOMPARE(m_desktop.calls, QStringList{QStringLiteral("top Form42")}); // kept on top from its creation
    QCOMPARE(m_app->launcher()->findChild<QWidget *>(QStringLiteral("Picture1"))->toolTip(),
             QStringLiteral("可以拖动>点击显示主界面"));
}

void TestApp::splashWithoutTheBannerFile()
{
    QTemporaryDir empty; // no data folder at all
    QDir::setCurrent(empty.path());
    SplashWindow splash;
    QVERIFY(!splash.bannerFromDataFolder());
    QVERIFY(!splash.findChild<QLabel *>(QStringLiteral("AniGif1"))->pixmap().isNull()); // the built-in stand-in
    QDir::setCurrent(QStringLiteral(VANTREL_SOURCE_DIR));
}

void TestApp::workAfterTheFirstExposeRunsOnce()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int runs = 0;
    startPhases::afterFirstExpose(&window, [&runs] { ++runs; });
    // Two exposes before the event loop turns, and one after.
    QExposeEvent expose(QRegion(0, 0, 10, 10));
    QCoreApplication::sendEvent(window.windowHandle(), &expose);
    QCoreApplication::sendEvent(window.windowHandle(), &expose);
    QTRY_COMPARE(runs, 1);
    QCoreApplication::sendEvent(window.windowHandle(), &expose);
    QCoreApplication::processEvents();
    QCOMPARE(runs, 1);

    // The work may end the window, and the watch with it, while it runs (a message box
    // turns the event loop, in which the window can go).
    auto *closing = new QWidget;
    closing->show();
    QVERIFY(QTest::qWaitForWindowExposed(closing));
    bool ran = false;
    startPhases::afterFirstExpose(closing, [&ran, closing] {
        ran = true;
        delete closing;
    });
    QCoreApplication::sendEvent(closing->windowHandle(), &expose);
    QTRY_VERIFY(ran);
    QCoreApplication::processEvents();
}

void TestApp::startWithoutAChineseFontSaysSoOnce()
{
    // Run by the test set with a font set that has no Chinese (tests/fonts/no_chinese.conf),
    // and with none at all (tests/fonts/no_fonts.conf), where the box shows a picture.
    if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        QSKIP("a font that writes Chinese is installed");
    const bool noFontAtAll = QFontDatabase::families().isEmpty();
    const QString box = noFontAtAll ? EffectsApp::noFontBox() : EffectsApp::NoChineseFontMessage;
    QTest::ignoreMessage(QtWarningMsg, qPrintable(EffectsApp::NoChineseFontMessage)); // on standard error
    const QStringList said{QStringLiteral("message ") + box};
    const auto messages = [this] { return m_desktop.calls.filter(QRegularExpression(QStringLiteral("^message "))); };
    // Once the splash is on the screen, well within its time.
    m_app->start();
    QTRY_COMPARE(messages(), said);
    QVERIFY(m_app->splash()->isVisible());
    QVERIFY(!m_app->mainWindow());
    m_clock.advance(SplashWindow::ShowMs);
    QVERIFY(m_app->mainWindow() && m_app->mainWindow()->isVisible());
    QTest::mouseClick(m_app->launcher()->findChild<QWidget *>(QStringLiteral("Picture1")), Qt::LeftButton, {},
                      QPoint(5, 5));
    QCOMPARE(messages(), said);
    QCOMPARE(m_desktop.calls.first(), said.first());
    QVERIFY(EffectsApp::NoChineseFontMessage.startsWith(QLatin1String("No font that can show Chinese")));
    if (noFontAtAll) {
        // The box takes its text for rich text, so it draws the picture, which is there.
        QVERIFY(Qt::mightBeRichText(box));
        const QImage picture(EffectsApp::NoFontPicture);
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() >= 300 && picture.height() >= 60);
    }
}

void TestApp::launcherClickAndDrag()
{
    startAndWaitForMain();
    QWidget *picture = m_app->launcher()->findChild<QWidget *>(QStringLiteral("Picture1"));
    MainWindow *main = m_app->mainWindow();
    main->hide();
    // Any button pressed and moved starts a move.
    for (const auto button : {Qt::LeftButton, Qt::RightButton}) {
        m_desktop.calls.clear();
        QTest::mousePress(picture, button, {}, QPoint(5, 5));
        QTest::mouseMove(picture, QPoint(25, 20));
        QTest::mouseRelease(picture, button, {}, QPoint(25, 20));
        QCOMPARE(m_desktop.calls, QStringList{QStringLiteral("move Form42")});
        QVERIFY(!main->isVisible());
    }
    // A click that did not move it brings the main window back, unchanged.
    main->setCodeText(QStringLiteral("kept"));
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(main->isVisible());
    QCOMPARE(main->codeText(), QStringLiteral("kept"));
    // It takes the keyboard, where Space or Enter is the click.
    QVERIFY(picture->focusPolicy() & Qt::TabFocus);
    for (const auto key : {Qt::Key_Space, Qt::Key_Return}) {
        main->hide();
        QTest::keyClick(picture, key);
        QVERIFY(main->isVisible());
    }
}

void TestApp::launcherIgnoresOtherEvents()
{
    // The launcher's picture sees far more than mouse events; the sanitizer build catches any
    // of them being read as one.
    startAndWaitForMain();
    QWidget *picture = m_app->launcher()->findChild<QWidget *>(QStringLiteral("Picture1"));
    MainWindow *main = m_app->mainWindow();
    main->hide();
    m_desktop.calls.clear();
    QHelpEvent toolTip(QEvent::ToolTip, QPoint(5, 5), picture->mapToGlobal(QPoint(5, 5)));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)));
    QEvent leave(QEvent::Leave);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QWheelEvent wheel(QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    for (QEvent *e : std::initializer_list<QEvent *>{&toolTip, &enter, &leave, &key, &wheel, &doubleClick})
        QApplication::sendEvent(picture, e);
    picture->repaint(); // a paint event
    QVERIFY(m_desktop.calls.isEmpty());
    QVERIFY(!main->isVisible());
}

void TestApp::trayIcon()
{
    startAndWaitForMain();
    QSystemTrayIcon *tray = m_app->trayIcon();
    QVERIFY(tray);
    QCOMPARE(tray->toolTip(), QStringLiteral("Vantrel精品网页特效V1.0版"));
    QCOMPARE(tray->icon().cacheKey() != 0, true);
    // The offscreen platform has no notification area: the program runs on without it.
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    QVERIFY(!tray->isVisible());
    m_app->mainWindow()->hide();
    emit tray->activated(QSystemTrayIcon::Context); // not the handled gesture
    QVERIFY(!m_app->mainWindow()->isVisible());
    emit tray->activated(QSystemTrayIcon::Trigger);
    QVERIFY(m_app->mainWindow()->isVisible());
}

void TestApp::showingBringsBackAMinimisedWindowAndItsBox()
{
    startAndWaitForMain();
    MainWindow *main = m_app->mainWindow();
    QWidget *launcherPicture = m_app->launcher()->findChild<QWidget *>(QStringLiteral("Picture1"));
    // Minimised as a window manager does it, then the launcher and the tray icon.
    for (int way = 0; way < 2; ++way) {
        main->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(main->isMinimized());
        if (way == 0)
            QTest::mouseClick(launcherPicture, Qt::LeftButton, {}, QPoint(5, 5));
        else
            emit m_app->trayIcon()->activated(QSystemTrayIcon::Trigger);
        QVERIFY2(!main->isMinimized() && main->isVisible(), way == 0 ? "launcher" : "tray icon");
    }
    // A message box waiting for its OK comes back too, in front.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("text"), QMessageBox::Ok, main);
    box.setWindowModality(Qt::WindowModal);
    box.show();
    QTRY_COMPARE(QApplication::activeModalWidget(), &box);
    box.setWindowState(Qt::WindowMinimized);
    main->setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(box.isMinimized() && main->isMinimized());
    // The box is modal to the main window alone: the launcher still answers.
    QTest::mouseClick(launcherPicture, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!main->isMinimized());
    QVERIFY(!box.isMinimized() && box.isVisible());
}

void TestApp::storesAreReleasedAfterAChoice()
{
    const auto &catalog = EffectCatalog::instance();
    startAndWaitForMain();
    m_clock.advance(50);
    QVERIFY(!catalog.anyReleasableLoaded());
    QVERIFY(!m_app->storeReleaseTimer().isActive()); // nothing loaded: no timer

    QCOMPARE(EffectCatalog::releaseList().size(), std::size_t(39));
    QCOMPARE(EffectCatalog::releaseList().front(), std::string_view("Form50"));
    QCOMPARE(EffectCatalog::releaseList()[7], std::string_view("Form57"));
    QCOMPARE(EffectCatalog::releaseList()[8], std::string_view("Form3"));
    QCOMPARE(EffectCatalog::releaseList().back(), std::string_view("Form33"));

    QComboBox *box = m_app->mainWindow()->findChild<QComboBox *>(QStringLiteral("Combo5"));
    const QString before = qs(*selectEffect("Combo5", 0).codeText);
    QTest::keyClick(box, Qt::Key_Down); // Combo5 0 reads Form55 and Form2
    QVERIFY(catalog.isLoaded("Form55") && catalog.isLoaded("Form2"));
    // The release rides on the 50 ms timer's next tick.
    QVERIFY(m_app->storeReleaseTimer().isActive());
    QCOMPARE(m_app->storeReleaseTimer().interval(), 50);
    m_clock.advance(49);
    QVERIFY(catalog.isLoaded("Form55"));
    m_clock.advance(1);
    QVERIFY(!catalog.isLoaded("Form55"));
    QVERIFY(catalog.isLoaded("Form2")); // stays loaded once read
    QVERIFY(!m_app->storeReleaseTimer().isActive());
    QCOMPARE(m_app->mainWindow()->codeText(), before);
    QCOMPARE(qs(*selectEffect("Combo5", 0).codeText), before); // release changes no text
}

void TestApp::exitFromSeveralStates_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("a notice visible") << "notice";
    QTest::newRow("after Combo5 0 (reads Form2)") << "banner";
    QTest::newRow("about, picker and search open") << "open";
    QTest::newRow("about and picker never opened") << "bare";
}

void TestApp::exitFromSeveralStates()
{
    QFETCH(QString, state);
    startAndWaitForMain();
    MainWindow *main = m_app->mainWindow();
    if (state == QLatin1String("notice"))
        QTest::mouseClick(main->findChild<QWidget *>(QStringLiteral("Picture1")), Qt::LeftButton, {}, QPoint(5, 5));
    if (state == QLatin1String("banner"))
        QTest::keyClick(main->findChild<QComboBox *>(QStringLiteral("Combo5")), Qt::Key_Down);
    if (state == QLatin1String("open")) {
        QTest::mouseClick(main->findChild<QWidget *>(QStringLiteral("Picture3")), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(main->findChild<QWidget *>(QStringLiteral("Label2")), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(m_app->about() && m_app->picker().window());
        main->hide();
        m_app->showSearch(); // as the tray menu does: the main window, with search beside it
        QVERIFY(main->isVisible() && main->searchPalette() && main->searchPalette()->isVisible());
    }
    QSignalSpy exited(m_app.get(), &EffectsApp::exited);
    QTest::mouseClick(main->findChild<QWidget *>(QStringLiteral("Label1")), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(exited.count(), 1);
    QTRY_COMPARE(topLevelNames(), QStringList());
    QVERIFY(!m_app->mainWindow());
    QVERIFY(!m_app->storeReleaseTimer().isActive());
    QVERIFY(!EffectCatalog::instance().anyReleasableLoaded() && !EffectCatalog::instance().isLoaded("Form2"));
}

void TestApp::aboutWindow()
{
    startAndWaitForMain();
    QWidget *more = m_app->mainWindow()->findChild<QWidget *>(QStringLiteral("Picture3"));
    QTest::mouseClick(more, Qt::LeftButton, {}, QPoint(5, 5));
    AboutWindow *about = m_app->about();
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->windowTitle(), QStringLiteral("Vantrel简介"));
    QCOMPARE(about->geometry(), QRect(81, 65, 360, 378));
    QVERIFY(!(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QCOMPARE(about->palette().color(QPalette::Window), QColor(Qt::black));
    const QMap<QString, QRect> places = {{"AniGif1", {240, 256, 89, 33}},
                                         {"Image2", {4, 8, 32, 32}},
                                         {"Label1", {16, 152, 329, 217}},
                                         {"Image1", {113, 9, 117, 110}}};
    for (auto it = places.begin(); it != places.end(); ++it)
        QCOMPARE(about->findChild<QWidget *>(it.key())->geometry(), it.value());
    for (const auto &[name, at] : {std::pair{"Label4", QPoint(268, 29)},
                                   {"Label2", QPoint(268, 69)},
                                   {"Label3", QPoint(268, 108)},
                                   {"Label5", QPoint(27, 351)}})
        QCOMPARE(about->findChild<QWidget *>(QString::fromLatin1(name))->pos(), at);
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label5"))->text(),
             QStringLiteral("Vantrel在线服务：   http://www.vantrel.example"));

    // A second click brings the same window forward; closed and reopened, it starts anew.
    QTest::mouseClick(more, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m_app->about(), about);
    // Minimised, it comes back.
    about->showMinimized();
    QTest::mouseClick(more, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!about->isMinimized() && about->isVisible());
    QTest::mouseMove(about->findChild<QWidget *>(QStringLiteral("Label2")), QPoint(2, 2));
    about->close();
    QTRY_VERIFY(!m_app->about());
    QTest::mouseClick(more, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(m_app->about());
    QCOMPARE(textColour(m_app->about()->findChild<QWidget *>(QStringLiteral("Label2"))), QColor(Qt::white));
}

void TestApp::aboutWindowLinksAndHover()
{
    startAndWaitForMain();
    m_app->mainWindow()->hide(); // it overlaps the about window, and pointer moves go by place
    m_app->showAbout();
    AboutWindow *about = m_app->about();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    auto label = [&](const char *name) { return about->findChild<QWidget *>(QString::fromLatin1(name)); };
    m_desktop.calls.clear();
    for (const char *name : {"Label4", "Label2", "Label3", "AniGif1"})
        QTest::mouseClick(label(name), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(m_desktop.calls, (QStringList{"open http://www.vantrel.example",
                                           "open http://www.vantrel.example/cgi-bin/lb5000/leoboard.cgi",
                                           "open http://www.vantrel.example/cgi-bin/aj/gbook.cgi?user=vantrel",
                                           "open http://www.vantrel.example"}));
    // With no browser the address is shown, to be copied by hand.
    m_desktop.openSucceeds = false;
    m_desktop.calls.clear();
    QTest::mouseClick(label("Label2"), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(m_desktop.calls.size(), 2);
    QVERIFY2(m_desktop.calls[1].startsWith(QStringLiteral("message 无法打开网址")) &&
                 m_desktop.calls[1].contains(AboutWindow::Forum),
             qPrintable(m_desktop.calls[1]));

    for (const char *name : {"Label2", "Label3", "Label4"})
        QCOMPARE(textColour(label(name)), QColor(Qt::white));
    QTest::mouseMove(label("Label3"), QPoint(2, 2));
    QCOMPARE(textColour(label("Label3")), AboutWindow::LinkRed);
    // Onto the introduction or a picture: the link stays red.
    QTest::mouseMove(label("Label1"), QPoint(5, 5));
    QTest::mouseMove(label("Image1"), QPoint(5, 5));
    QCOMPARE(textColour(label("Label3")), AboutWindow::LinkRed);
    QCOMPARE(textColour(label("Label2")), QColor(Qt::white));
    // Over the background all three turn pale yellow, never white again.
    QTest::mouseMove(about, QPoint(60, 60));
    for (const char *name : {"Label2", "Label3", "Label4"})
        QCOMPARE(textColour(label(name)), AboutWindow::PaleYellow);
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
