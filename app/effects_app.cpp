#include "app/effects_app.h"

#include "catalog/effect_catalog.h"
#include "desktop/desktop_services.h"
#include "picker/colour_picker_controller.h"
#include "app/about_window.h"
#include "app/launcher_window.h"
#include "app/main_window.h"
#include "desktop/program_identity.h"
#include "app/splash_window.h"
#include "app/start_phases.h"
#include "widgets/window_front.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QMenu>
#include <QSystemTrayIcon>

#include <utility>

namespace vantrel {

const QString EffectsApp::NoChineseFontMessage =
    QStringLiteral("No font that can show Chinese is installed, so the program's Chinese text shows as empty boxes. "
                   "Install a Chinese font (for example the package fonts-noto-cjk or fonts-wqy-microhei) and start "
                   "the program again.\n\n"
                   "系统中没有能显示中文的字体，程序中的中文会显示成空方框。"
                   "请安装中文字体（例如软件包 fonts-noto-cjk 或 fonts-wqy-microhei）后重新启动程序。");

const QString EffectsApp::NoFontPicture = QStringLiteral(":/art/no_font_notice.png");

QString EffectsApp::noFontBox()
{
    // Drawn from a picture (tools/make_notice_picture.cpp), since no text can be drawn at all.
    return QStringLiteral("<img src=\"%1\" alt=\"%2\">").arg(NoFontPicture, NoChineseFontMessage.toHtmlEscaped());
}

EffectsApp::EffectsApp(DesktopServices &desktop, ScreenSampler &sampler)
    : m_desktop(desktop), m_picker(std::make_unique<ColourPickerController>(desktop, sampler))
{
    m_release.setObjectName(QStringLiteral("Timer1"));
    m_release.setInterval(50);
    connect(&m_release, &ClockTimer::timeout, this, &EffectsApp::releaseStores);
    // The release timer only runs while a store is loaded, so an idle program sleeps.
    EffectCatalog::instance().setOnLoad([this] {
        if (m_main && !m_release.isActive())
            m_release.start();
    });
    m_trayWatch.setInterval(2000);
    connect(&m_trayWatch, &QTimer::timeout, this, &EffectsApp::showTrayIconWhenATrayIsThere);
}

EffectsApp::~EffectsApp()
{
    EffectCatalog::instance().setOnLoad(nullptr);
    delete m_launcher;
    delete m_about;
    delete m_splash;
}

void EffectsApp::start()
{
    m_splash = new SplashWindow;
    connect(m_splash, &SplashWindow::timeUp, this, &EffectsApp::showMainAndLauncher);
    startPhases::note("splashBuilt");
    // Reading every font on the system takes longer than all the rest of the splash: it
    // waits until the splash is on the screen.
    startPhases::afterFirstExpose(m_splash, [this] { checkChineseFont(); });
    m_splash->show();
}

void EffectsApp::checkChineseFont()
{
    if (std::exchange(m_fontChecked, true))
        return;
    // Without a font that writes Chinese every caption and control is a row of empty boxes:
    // say so once, on standard error and in a box, first in English, which any font draws.
    // With no font at all not even that can be drawn: the box shows the notice as a picture.
    if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty()) {
        qWarning("%s", qUtf8Printable(NoChineseFontMessage));
        if (QGuiApplication::windowIcon().isNull())
            QGuiApplication::setWindowIcon(programIcon());
        m_desktop.ShowMessage(nullptr, QFontDatabase::families().isEmpty() ? noFontBox() : NoChineseFontMessage);
    }
    startPhases::note("fontCheck");
}

void EffectsApp::showMainAndLauncher()
{
    checkChineseFont(); // in case the splash never came on the screen
    m_main = std::make_unique<MainWindow>(m_desktop);
    connect(m_main.get(), &MainWindow::aboutRequested, this, &EffectsApp::showAbout);
    connect(m_main.get(), &MainWindow::colourPickerRequested, m_picker.get(), &ColourPickerController::open);
    connect(m_main.get(), &MainWindow::exitRequested, this, &EffectsApp::exit);
    m_main->showMainWindow();

    m_tray = new QSystemTrayIcon(m_main->windowIcon(), m_main.get());
    m_tray->setObjectName(QStringLiteral("cSysTray1"));
    m_tray->setToolTip(QStringLiteral("Vantrel精品网页特效V1.0版"));
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // One gesture shows the window: a click.
        if (reason == QSystemTrayIcon::Trigger)
            showMainWindow();
    });
    buildTrayMenu();
    m_tray->setContextMenu(m_trayMenu.get());
    showTrayIconWhenATrayIsThere();

    m_launcher = new LauncherWindow(m_desktop);
    connect(m_launcher, &LauncherWindow::clicked, this, &EffectsApp::showMainWindow);
    m_launcher->show();
    // The font notice may still wait for its OK over the splash: it stays in front.
    if (QWidget *modal = QApplication::activeModalWidget())
        bringToFront(modal);

    if (m_splash) {
        m_splash->close();
        m_splash->deleteLater();
    }
    if (EffectCatalog::instance().anyReleasableLoaded())
        m_release.start();
}

void EffectsApp::buildTrayMenu()
{
    if (m_trayMenu)
        return;
    m_trayMenu = std::make_unique<QMenu>();
    QAction *show = m_trayMenu->addAction(QStringLiteral("显示主窗口"), this, &EffectsApp::showMainWindow);
    show->setObjectName(QStringLiteral("trayShowMain"));
    // Entries that open a window of their own go here, between showing the main window and
    // the about window.
    // The key after a tab, as menus show keys; the key itself belongs to the main window.
    const auto withKey = [](const char *text, const QKeySequence &key) {
        return QString::fromUtf8(text) + QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
    };
    m_trayMenu->addAction(withKey("搜索特效", MainWindow::searchKey()), this, &EffectsApp::showSearch)
        ->setObjectName(QStringLiteral("traySearch"));
    m_trayMenu->addAction(withKey("特效画廊", MainWindow::galleryKey()), this, &EffectsApp::showGallery)
        ->setObjectName(QStringLiteral("trayGallery"));
    m_trayMenu->addSeparator()->setObjectName(QStringLiteral("trayWindowsEnd"));
    m_trayMenu->addAction(QStringLiteral("关于"), this, &EffectsApp::showAbout)
        ->setObjectName(QStringLiteral("trayAbout"));
    m_trayMenu->addSeparator();
    // The same exit as the exit label; queued, so the menu has closed before the windows go.
    m_trayMenu->addAction(withKey("退出", MainWindow::exitKey()), this, &EffectsApp::exit, Qt::QueuedConnection)
        ->setObjectName(QStringLiteral("trayExit"));
}

void EffectsApp::showTrayIconWhenATrayIsThere()
{
    if (!m_tray)
        return;
    // Without a notification area the program runs on; the launcher stays the way back.
    // Look again now and then, and show the icon once a tray turns up.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_trayWatch.stop();
        m_tray->show();
    } else if (!m_trayWatch.isActive()) {
        m_trayWatch.start();
    }
}

Q_LOGGING_CATEGORY(lcAppWindows, "vantrel.windows", QtWarningMsg)

void EffectsApp::showMainWindow()
{
    if (!m_main)
        return;
    qCDebug(lcAppWindows) << "show the main window; minimised" << m_main->isMinimized() << "active"
                          << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : QString());
    // The message boxes still waiting for their OK, the innermost last.
    QList<QWidget *> boxes;
    const auto topLevels = QApplication::topLevelWidgets();
    for (QWidget *w : topLevels)
        if (w->isModal() && w->isVisible() && w != QApplication::activeModalWidget())
            boxes << w;
    if (QWidget *modal = QApplication::activeModalWidget())
        boxes << modal;
    // A window manager brings a window back by way of its box: asked to restore a window that
    // has a box, it restores the box, and with it the window. A box that came up just as its
    // window was being minimised stays up on its own, and restoring it brings back nothing:
    // minimised along with the window, it brings both back.
    if (m_main->isMinimized()) {
        for (QWidget *box : std::as_const(boxes))
            if (!box->isMinimized())
                box->showMinimized();
    }
    m_main->showMainWindow();
    // A box minimised with its window goes in front again, or the window stays out of reach.
    for (QWidget *box : std::as_const(boxes))
        bringToFront(box);
}

void EffectsApp::showAbout()
{
    if (!m_about)
        m_about = new AboutWindow(m_desktop);
    // Raising a minimised window leaves it minimised: bring it back as the main window is.
    bringToFront(m_about);
}

void EffectsApp::showSearch()
{
    if (!m_main)
        return;
    showMainWindow();
    m_main->openSearch();
}

void EffectsApp::showGallery()
{
    if (!m_main)
        return;
    showMainWindow();
    m_main->openGallery();
}

void EffectsApp::releaseStores()
{
    const auto &catalog = EffectCatalog::instance();
    for (const auto store : EffectCatalog::releaseList())
        catalog.release(store);
    m_release.stop(); // until the next read loads a store
}

void EffectsApp::exit()
{
    const auto &catalog = EffectCatalog::instance();
    for (const auto store : EffectCatalog::releaseList())
        catalog.release(store);
    m_release.stop();
    delete m_launcher;
    if (m_about)
        m_about->close();
    m_picker->close();
    if (m_main)
        m_main->notices().closeAll();
    catalog.release("Form2");
    delete m_splash;
    m_trayWatch.stop();
    if (m_tray)
        m_tray->hide();
    if (m_main) {
        // Exit runs inside the main window's own event handler: let the handler finish
        // before the window goes, with its tray icon.
        m_main->hide();
        m_main.release()->deleteLater();
        m_tray = nullptr;
    }
    emit exited();
    QCoreApplication::quit();
}

} // namespace vantrel
